#pragma once

#include "core/ConnectionSettings.h"
#include "link/ConnectionLabels.h"
#include "link/DotFields.h"
#include "link/LinkState.h"
#include "platform/StreamSocket.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace qarn {

// The link to the main server: connects and reconnects on a fixed rhythm,
// keeps the link alive, asks for the variable table and cuts the frames the
// server sends out of one receive buffer. Plain logic over a StreamSocket: the
// connection window shows its labels and the login window listens to its
// signals.
//
// Everything runs on the GUI thread. The message loop is pumped at the points
// where the system always has, so a handler may run while another is halfway;
// every tick checks the flags before it acts, and a data arrival during a
// pump only appends to the buffer for the running pass to take.
class ConnectionManager : public QObject {
    Q_OBJECT
public:
    // Above this many characters the receive buffer is trimmed ("Limite_Buffer_Recepcion").
    static constexpr qsizetype kDefaultBufferLimit = 16 * 1024 * 1024;

    ConnectionManager(StreamSocket* socket, FrameSeparators separators,
                      const ConnectionSettings& settings, QObject* parent = nullptr);

    // What the connection window's load does: clear the table, connect.
    // Starts the three timers when `runTimers` (tests drive the ticks themselves).
    void load(bool runTimers = true);

    // The timer handlers.
    void connectionTick();
    void keepAliveTick();
    void syncWatchdogTick();

    void conectar();
    void restablecerVariablesPorCorte();

    // Senders: nothing is sent unless the socket is connected.
    void soicitarLogin(const QString& usuario, const QString& password);
    void soicitarCambioContrasena(const QString& usuario, const QString& actual,
                                  const QString& nueva);
    void enviarTramaEscritura(const QString& variable, const QString& valor);
    void enviarTramaDeEjecutarFuncion(const QString& funcion);
    // An order asked while the link is down: logged and told to the operator
    // (orderRefused); it is not sent, now or later.
    void refuseOrder(const QString& order);

    // The login window clears the answer flags before it asks.
    void noteLoginAnswerPending() { state_.respuestaLoginRecibida = false; }
    void noteChangeAnswerPending() { state_.respuestaCambioPassRecibida = false; }

    // The main window's log-off: the user name and the zones are forgotten;
    // the link and the logged-in flag stay as they are.
    void clearUser();

    // How the message loop is pumped; tests plug in nothing.
    void setPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // The text of the login window's user box, named in the refusal's log line.
    void setUserBoxText(std::function<QString()> text) { userBoxText_ = std::move(text); }
    void setBufferLimit(qsizetype characters) { bufferLimit_ = characters; }

    const LinkState& state() const { return state_; }
    const ConnectionLabels& labels() const { return labels_; }
    const FrameSeparators& separators() const { return separators_; }
    DotFields& table() { return table_; }
    const DotFields& table() const { return table_; }
    const QString& receiveBuffer() const { return buffer_; }
    bool syncWatchdogEnabled() const { return watchdogEnabled_; }
    int connectionInterval() const { return connectionIntervalMs_; }
    bool socketConnected() const { return socket_->state() == StreamSocket::State::Connected; }

signals:
    // To the login window.
    void mostrarEvento(const QString& text);
    void recibiConfirmacionDeOK();
    void recibi_UnaRespuestaBAD();
    void loginWindowShowRequested();
    void loginWindowHideRequested();
    // To the main window.
    void loginOptionsVisible(bool visible); // MnuOpcionesLogin
    void loggedInUserChanged();             // RefrescarUsers_logueado
    void synchronisationCompleted();        // Inciar_Aplicacion_Predeterminada
    void reconnecting();                    // unload the open project's displays
    // The link was cut: what the station shows is frozen from `since` on.
    void linkLost(const QDateTime& since);
    // The link is up again after a cut.
    void linkRestored();
    // An order that was not sent, for the operator's notice.
    void orderRefused(const QString& order);
    // To the connection window.
    void labelsChanged();
    void bufferShown(const QString& buffer);

private:
    void onDataArrived();
    void appendPending();
    void processBuffer();
    void recepcionDeDatos();
    void recepcionDeRespuestaLogin();
    void recepcionDeRespuestaCambiarPass();
    void synchronisationComplete();
    bool handleSyncRecord(const QString& record);
    void send(const QString& frame);
    void setWatchdogEnabled(bool enabled);
    void restartWatchdog();
    void pump(int times = 1);
    void showCountdown();
    void noteLinkLost();

    StreamSocket* socket_;
    FrameSeparators separators_;
    LinkState state_;
    ConnectionLabels labels_;
    DotFields table_;
    QString buffer_;
    qsizetype bufferLimit_ = kDefaultBufferLimit;

    QString serverAddress_;
    QString serverPort_;
    QString requestedUser_;
    QString requestedPassword_;
    QString requestedNewPassword_;

    QTimer timerConexion_;
    QTimer timerKeepAlive_;
    QTimer timerSiNoSincronizo_;
    bool timersRunning_ = false;
    bool watchdogEnabled_ = true;
    int connectionIntervalMs_ = 1000;

    bool receiving_ = false;
    bool moreToProcess_ = false;
    std::function<void()> pump_;
    std::function<QString()> userBoxText_;
};

} // namespace qarn
