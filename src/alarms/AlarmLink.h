#pragma once

#include "alarms/AlarmLinkPacing.h"
#include "alarms/AlarmReceiver.h"
#include "alarms/AlarmSettings.h"
#include "platform/StreamSocket.h"

#include <QObject>
#include <QTimer>

namespace qarn {

class AlarmTable;

// The alarm monitor's own link to the alarm server: connects and reconnects
// at the pace of its settings, applies what the server sends to the alarm
// table for the logged-in user and sends acknowledgements. Plain logic over an
// StreamSocket: the alarm window shows its caption and its notices.
class AlarmLink : public QObject {
    Q_OBJECT
public:
    // The caption timer's interval (Timer1).
    static constexpr int kCaptionIntervalMs = 500;
    // The title of the two refusals. "Error al enviar Reconocimiento" has no
    // title of its own: the window puts the application's name on it.
    static constexpr auto kNoticeTitle = "Atencion";

    // `socket` and `table` must outlive the link.
    AlarmLink(StreamSocket* socket, AlarmTable& table, const AlarmLinkSettings& settings,
              QObject* parent = nullptr);

    // What the window's start does after loading the settings: the connection
    // tick takes its interval from them and starts; the caption tick starts
    // beside it. Tests pass false and drive the ticks themselves.
    void load(bool runTimers = true);
    void stopTimers();
    // The window unloads: the ticks stop and the connection is closed.
    void unload();

    // New host, port or pacing. A new server address applies to the running
    // link at once: it drops the connection it has and connects to the new
    // one, instead of staying on the old server until the socket fails.
    void setSettings(const AlarmLinkSettings& settings);
    const AlarmLinkSettings& settings() const { return settings_; }

    // Closes the connection and opens a new one at once, so that the server
    // sends every alarm again (the user changed).
    void reconnect();

    // The timer handlers (TimerDeConeccion, Timer1).
    void connectionTick();
    void captionTick();

    // The user name of the main server's session: it selects the records
    // meant for this station and signs acknowledgements.
    void setUser(const QString& user);
    const QString& user() const { return user_; }

    // Acknowledges the alarm in row `id` of the table for the logged-in user.
    // An inactive alarm, or one this user already acknowledged, is refused
    // with a notice; so is a row that does not exist or a link that is down,
    // which cannot carry the frame. Returns whether the frame went out.
    bool Enviar_Trama_Reconocimiento(int id);

    const QString& caption() const { return caption_; }
    bool connected() const { return socket_->state() == StreamSocket::State::Connected; }
    bool timersRunning() const { return timerDeConeccion_.isActive(); }
    // Between load() and unload().
    bool loaded() const { return loaded_; }
    int connectionInterval() const { return timerDeConeccion_.interval(); }
    AlarmReceiver& receiver() { return receiver_; }

signals:
    // The window's title changed ("Visor de Alarmas - ...").
    void captionChanged(const QString& caption);
    // A message box for the operator, modal to the application; an empty
    // title means the application's name.
    void noticeRequested(const QString& text, const QString& title);

private:
    void onDataArrived();
    void setCaption(const QString& caption);
    void notice(const char* text, const QString& title);

    StreamSocket* socket_;
    AlarmTable& table_;
    AlarmLinkSettings settings_;
    AlarmLinkPacing pacing_;
    AlarmReceiver receiver_;
    QString user_;
    QString caption_;
    bool loaded_ = false;
    bool receiving_ = false;
    QTimer timerDeConeccion_;
    QTimer timer1_;
};

} // namespace qarn
