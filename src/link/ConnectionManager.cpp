/*
 * Runs the client side of the link to the server on three timers. The connection timer paces
 * connect attempts and refreshes the status labels. The keep-alive timer counts silent seconds,
 * sends keep-alives and cuts the link after too many go unanswered. The watchdog timer repeats the
 * synchronisation request while no synchronisation data arrive. Incoming bytes are decoded from
 * Windows-1252 into one text buffer with a size cap. processBuffer then strips the control frames
 * and hands what is left to the synchronisation, variable-record, login or password-change
 * handling. The session state in state_ is shared by all these paths, and
 * restablecerVariablesPorCorte clears it on each new connection or keep-alive cut.
 */
#include "link/ConnectionManager.h"

#include "core/AuditTrail.h"
#include "core/Configuracion.h"
#include "core/EventLog.h"
#include "core/Windows1252.h"
#include "link/Frames.h"
#include "link/RecordCutter.h"

#include <QCoreApplication>

namespace qarn {

namespace {
// Records applied between two pumps of the message loop: often enough to keep
// the windows alive during a burst, rarely enough not to slow the burst down.
constexpr int kRecordsPerPump = 256;

// The default is given as Latin-1 text and is used when the setting does not supply a value.
QString setting(const char* key, const char* defaultValue) {
    return Configuracion::ReadDisplaySetting(QString::fromLatin1(key),
                                             QString::fromLatin1(defaultValue));
}

// out is left unchanged when the text is not a number, so the caller's earlier value survives: " 5
// " gives 5, while "abc" changes nothing.
bool toNumber(const QString& text, double& out) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok) out = v;
    return ok;
}

// QString::number drops a zero fraction, so 3.0 shows as "3" and 2.5 as "2.5".
QString counterText(double value) {
    return QString::number(value);
}
} // namespace

ConnectionManager::ConnectionManager(StreamSocket* socket, FrameSeparators separators,
                                     const ConnectionSettings& settings, QObject* parent)
    : QObject(parent), socket_(socket), separators_(std::move(separators)) {
    table_.setSeparator(separators_.field);
    serverAddress_ =
        settings.serverAddress.isEmpty() ? QStringLiteral("127.0.0.1") : settings.serverAddress;
    serverPort_ = settings.serverPort.isEmpty() ? QStringLiteral("1300") : settings.serverPort;
    state_.segundosKeepAlive = settings.keepAliveSeconds;
    state_.reintentosKeepAlive = settings.keepAliveRetries;
    // By default the pump runs the Qt event loop once per call, which keeps windows responsive
    // during long work.
    pump_ = [] { QCoreApplication::processEvents(); };

    connect(socket_, &StreamSocket::dataArrived, this, &ConnectionManager::onDataArrived);
    connect(socket_, &StreamSocket::errorOccurred, this, [](const QString& description) {
        WriteEventLog(QStringLiteral("Qarn Error en socket de conexion: ") + description);
    });

    timerConexion_.setInterval(connectionIntervalMs_);
    timerKeepAlive_.setInterval(1000);
    timerSiNoSincronizo_.setInterval(5000);
    connect(&timerConexion_, &QTimer::timeout, this, &ConnectionManager::connectionTick);
    connect(&timerKeepAlive_, &QTimer::timeout, this, &ConnectionManager::keepAliveTick);
    connect(&timerSiNoSincronizo_, &QTimer::timeout, this, &ConnectionManager::syncWatchdogTick);
}

void ConnectionManager::load(bool runTimers) {
    double limit = double(kDefaultBufferLimit);
    // A value that is not a number, or is below 1024, keeps kDefaultBufferLimit.
    if (toNumber(setting("Limite_Buffer_Recepcion", "16777216"), limit) && limit >= 1024)
        bufferLimit_ = qsizetype(limit);
    table_.reset();
    // The first connect attempt is made at once, without waiting for the first timer tick.
    conectar();
    timersRunning_ = runTimers;
    if (runTimers) {
        timerConexion_.start();
        timerKeepAlive_.start();
        if (watchdogEnabled_) timerSiNoSincronizo_.start();
    }
}

void ConnectionManager::pump(int times) {
    // An empty pump_ makes the loop do nothing.
    for (int i = 0; i < times && pump_; ++i)
        pump_();
}

void ConnectionManager::setWatchdogEnabled(bool enabled) {
    // The flag is stored even while the timers are stopped, so load() still honours it later.
    watchdogEnabled_ = enabled;
    if (!timersRunning_) return;
    if (enabled && !timerSiNoSincronizo_.isActive())
        timerSiNoSincronizo_.start();
    else if (!enabled)
        timerSiNoSincronizo_.stop();
}

void ConnectionManager::restartWatchdog() {
    watchdogEnabled_ = true;
    // This also re-enables a watchdog that synchronisationComplete had turned off.
    if (timersRunning_) timerSiNoSincronizo_.start(); // starting a running timer starts it afresh
}

void ConnectionManager::send(const QString& frame) {
    // A frame sent while the socket is not connected is dropped without notice.
    if (socket_->state() == StreamSocket::State::Connected)
        socket_->send(Windows1252::encode(frame));
}

// lastUser is kept across a cut; only clearUser clears it.
void ConnectionManager::restablecerVariablesPorCorte() {
    state_.sincronizacionSolicitada = false;
    state_.sincronizado = false;
    state_.llegaronDatosDeSincronizacion = false;
    state_.contadorSegundosKeepAlive = 0;
    state_.contadorReintentosKeepAlive = 0;
    state_.logueado = false;
    state_.User_Logueado.clear();
    state_.sessionPassword.clear();
    state_.Zonas_Habilitadas.clear();
}

void ConnectionManager::conectar() {
    // Orders asked on the old link go on it, or are refused, before it closes.
    DrainAudit();
    restablecerVariablesPorCorte();
    buffer_.clear(); // what was half received belongs to the old link
    socket_->close();
    bool ok = false;
    const uint port = serverPort_.trimmed().toUInt(&ok);
    // A port that is not a number, or is outside 1..65535, makes no attempt, but reconnecting is
    // still emitted with the socket closed.
    if (ok && port > 0 && port <= 65535) socket_->connectTo(serverAddress_, quint16(port));
    emit reconnecting();
}

void ConnectionManager::clearUser() {
    DrainAudit(); // the user's orders go before the log-off
    // A log-off is audited only when a user was logged in.
    if (!state_.User_Logueado.isEmpty())
        WriteAudit({.event = AuditEvent::Logoff, .user = state_.User_Logueado});
    state_.User_Logueado.clear();
    state_.lastUser.clear();
    state_.Zonas_Habilitadas.clear();
}

void ConnectionManager::showCountdown() {
    // The countdown is empty while connected. With counter 1 and 2 intervals it reads "Intentar
    // en: 1/2".
    labels_.lblTiempoParaConectar =
        socketConnected()
            ? QString()
            : QStringLiteral("Intentar en: ") + counterText(state_.contadorIntervalosConexion) +
                  u'/' + counterText(state_.cantIntervalosParaPedirConexion);
}

void ConnectionManager::connectionTick() {
    // 1. Settings are read afresh: a changed address or port applies to the next attempt.
    serverAddress_ = setting("IP_Del_Servidor", "127.0.0.1");
    serverPort_ = setting("Puerto_del_Servidor", "1300");
    double seconds = 0;
    // A value that is not a number, or is not positive, keeps the previous interval; "1.5" gives
    // 1500 ms.
    if (toNumber(setting("Base_Tiempo_Conexion_Segundos", "3"), seconds) && seconds > 0) {
        connectionIntervalMs_ = int(seconds * 1000);
        timerConexion_.setInterval(connectionIntervalMs_);
    }
    toNumber(setting("Cant_Intervalos_Para_Pedir_Conexion", "2"),
             state_.cantIntervalosParaPedirConexion);
    labels_.lblIP = serverAddress_ + u'/' + serverPort_;

    // 2.
    const bool wasConnected = state_.conectadoAlServidor;
    switch (socket_->state()) {
    case StreamSocket::State::Connected:
        labels_.lblConexion = QStringLiteral("Conectado OK");
        emit loginOptionsVisible(true);
        if (!wasConnected) {
            emit mostrarEvento(QStringLiteral("--> Servidor Encontrado"));
            WriteEventLog(QStringLiteral("Enlace Establecido con Servidor Principal"));
        }
        if (state_.linkLostAt.isValid()) {
            state_.linkLostAt = QDateTime();
            emit linkRestored();
        }
        state_.conectadoAlServidor = true;
        // Synchronisation is requested once per connection. The flag is cleared on disconnect or
        // by synchronisationComplete.
        if (!state_.sincronizado && !state_.sincronizacionSolicitada) {
            send(Frames::synchronisationRequest(separators_));
            state_.sincronizacionSolicitada = true;
        }
        break;
    case StreamSocket::State::Connecting:
        labels_.lblConexion = QStringLiteral("Conectando...");
        emit loginOptionsVisible(false);
        if (wasConnected) {
            noteLinkLost();
            WriteEventLog(QStringLiteral("Intentando conectar con Servidor Principal"));
            emit mostrarEvento(QStringLiteral("--> Desconectado, buscando servidor..."));
            emit loginWindowShowRequested();
        }
        state_.conectadoAlServidor = false;
        state_.sincronizado = false;
        state_.sincronizacionSolicitada = false;
        // The watchdog is re-enabled so that, after reconnecting, an unanswered synchronisation
        // request is repeated.
        setWatchdogEnabled(true);
        state_.logueado = false;
        break;
    default:
        if (wasConnected) {
            noteLinkLost();
            WriteEventLog(QStringLiteral("Desconexion con Servidor Principal"));
            emit mostrarEvento(QStringLiteral("--> Desconectado, buscando servidor..."));
            emit loginWindowShowRequested();
        }
        emit loginOptionsVisible(false);
        state_.conectadoAlServidor = false;
        labels_.lblConexion = QStringLiteral("No conectado");
        state_.sincronizado = false;
        state_.sincronizacionSolicitada = false;
        setWatchdogEnabled(true);
        state_.logueado = false;
        break;
    }

    // 3.
    labels_.sincronizando = state_.sincronizacionSolicitada;
    emit labelsChanged();
    pump();
    labels_.sincronizado = state_.sincronizado;
    emit labelsChanged();
    pump();

    // 4. Pacing: attempt, wait, wait.
    if (!state_.conectadoAlServidor) {
        if (state_.contadorIntervalosConexion == 0) {
            conectar();
            state_.contadorIntervalosConexion += 1;
        } else if (state_.contadorIntervalosConexion >= state_.cantIntervalosParaPedirConexion) {
            state_.contadorIntervalosConexion = 0;
        } else {
            state_.contadorIntervalosConexion += 1;
        }
    }

    // 5.
    showCountdown();
    emit labelsChanged();
    pump();
}

void ConnectionManager::keepAliveTick() {
    // processBuffer resets both counters whenever anything arrives. With 5 seconds and 3 retries,
    // a keep-alive goes out on every sixth silent tick, and the fourth unanswered one cuts the
    // link.
    if (socketConnected()) {
        if (state_.contadorSegundosKeepAlive < state_.segundosKeepAlive) {
            state_.contadorSegundosKeepAlive += 1;
        } else {
            send(Frames::clientKeepAlive(separators_));
            state_.contadorSegundosKeepAlive = 0;
            state_.contadorReintentosKeepAlive += 1;
            if (state_.contadorReintentosKeepAlive > state_.reintentosKeepAlive) {
                // Pending audit orders are drained before the close, as conectar does.
                DrainAudit();
                socket_->close();
                noteLinkLost();
                WriteEventLog(QStringLiteral("Corte de conexion por TimeOut de keepalive"));
                restablecerVariablesPorCorte();
            }
        }
    }
    labels_.lblSegundosKeepALive =
        QStringLiteral("Segundos: ") + counterText(state_.contadorSegundosKeepAlive);
    labels_.lblReintentosKeepALive =
        QStringLiteral("Reintentos: ") + counterText(state_.contadorReintentosKeepAlive);
    emit labelsChanged();
}

void ConnectionManager::syncWatchdogTick() {
    // The watchdog does nothing unless it is enabled, the socket is connected and a
    // synchronisation is under way.
    if (!watchdogEnabled_ || !socketConnected() || !state_.sincronizacionSolicitada) return;
    // A request is resent only after a whole interval with no synchronisation data; data arriving
    // just clears the flag for the next interval.
    if (!state_.llegaronDatosDeSincronizacion)
        send(Frames::synchronisationRequest(separators_));
    else
        state_.llegaronDatosDeSincronizacion = false;
}

void ConnectionManager::soicitarLogin(const QString& usuario, const QString& password) {
    if (!socketConnected()) return;
    // The requested user and password are kept so the answer can be matched to this request and
    // the session password set from it.
    requestedUser_ = usuario;
    requestedPassword_ = password;
    send(Frames::loginRequest(separators_, usuario, password));
    pump(2);
}

void ConnectionManager::soicitarCambioContrasena(const QString& usuario, const QString& actual,
                                                 const QString& nueva) {
    if (!socketConnected()) return;
    requestedUser_ = usuario;
    requestedPassword_ = actual;
    requestedNewPassword_ = nueva;
    send(Frames::passwordChangeRequest(separators_, usuario, actual, nueva));
    pump(2);
}

void ConnectionManager::enviarTramaEscritura(const QString& variable, const QString& valor) {
    // Without a connection the write is skipped and nothing is logged or emitted.
    if (!socketConnected()) return;
    send(Frames::writeVariable(separators_, variable, valor));
    pump(3);
}

void ConnectionManager::enviarTramaDeEjecutarFuncion(const QString& funcion) {
    if (!socketConnected()) return;
    send(Frames::executeFunction(funcion));
    pump(3);
}

void ConnectionManager::refuseOrder(const QString& order) {
    // The order is logged and announced so the windows can tell the operator it was not sent.
    WriteEventLog(QStringLiteral("Orden no enviada: sin conexión - ") + order);
    emit orderRefused(order);
}

void ConnectionManager::noteLinkLost() {
    if (state_.linkLostAt.isValid()) return; // the first sign of the cut dates it
    // linkLostAt stays set until connectionTick sees the socket connected again, clears it and
    // emits linkRestored.
    state_.linkLostAt = QDateTime::currentDateTime();
    emit linkLost(state_.linkLostAt);
}

// ---- receive ----

void ConnectionManager::appendPending() {
    // Every pending piece is read before the limit is checked, so the cut is made on the whole
    // arrival.
    for (;;) {
        const QByteArray piece = socket_->readPending();
        if (piece.isEmpty()) break;
        buffer_ += Windows1252::decode(piece);
    }
    if (buffer_.size() <= bufferLimit_) return;
    // Keep the records at the end, from the first variable separator whose
    // rest fits: complete records that came behind a flood in the same
    // arrival are still applied, and the last one may still be completing.
    qsizetype keepFrom =
        buffer_.indexOf(separators_.variables, buffer_.size() - bufferLimit_, Qt::CaseInsensitive);
    if (keepFrom < 0) keepFrom = buffer_.size();
    WriteEventLog(QStringLiteral("Buffer de recepcion excedido, caracteres descartados: ") +
                  QString::number(keepFrom));
    buffer_.remove(0, keepFrom);
}

void ConnectionManager::onDataArrived() {
    appendPending();
    // Pumping inside processBuffer can deliver dataArrived again. The new bytes are still
    // appended, and the outer loop runs another pass instead of nesting one.
    if (receiving_) {
        moreToProcess_ = true; // the pass under way takes it when it is done
        return;
    }
    receiving_ = true;
    do {
        moreToProcess_ = false;
        processBuffer();
    } while (moreToProcess_);
    receiving_ = false;
}

void ConnectionManager::processBuffer() {
    const FrameSeparators& s = separators_;
    emit bufferShown(buffer_);

    // The completion marker is handled first, so synchronisation state is final before any records
    // are read.
    if (Frames::removeEvery(buffer_, Frames::synchronisationComplete(s))) synchronisationComplete();

    // Any remaining text counts as a sign of life and resets the keep-alive counters.
    if (!buffer_.isEmpty()) {
        Frames::removeEvery(buffer_, Frames::serverIdle(s));
        state_.contadorSegundosKeepAlive = 0;
        state_.contadorReintentosKeepAlive = 0;
    }
    // Every echo from the server is removed, and one echo is sent back in answer.
    if (Frames::removeEvery(buffer_, Frames::keepAliveEcho(s))) send(Frames::keepAliveEcho(s));
    Frames::removeEvery(buffer_, Frames::clientKeepAlive(s));

    if (buffer_.isEmpty()) return;
    // Until a login is accepted, the whole buffer goes to the login answer handling only.
    if (state_.logueado) {
        // Text before the first variable separator is discarded; when there is no separator the
        // buffer is left as it is.
        const qsizetype first = buffer_.indexOf(s.variables, 0, Qt::CaseInsensitive);
        if (first >= 0) {
            buffer_.remove(0, first);
            recepcionDeDatos();
        }
        if (Frames::containsText(buffer_, s.field + QStringLiteral("[CambioPass]")) &&
            Frames::containsText(buffer_, QStringLiteral("[FinCambioPass]") + s.field))
            recepcionDeRespuestaCambiarPass();
        if ((Frames::containsText(buffer_, s.field + QStringLiteral("[LoginOK]")) &&
             Frames::containsText(buffer_, QStringLiteral("[FinZonas]") + s.field)) ||
            Frames::containsText(buffer_, s.field + QStringLiteral("Acceso Denegado")))
            recepcionDeRespuestaLogin();
    } else {
        recepcionDeRespuestaLogin();
    }
}

bool ConnectionManager::handleSyncRecord(const QString& record) {
    table_.desglozarVariable_ModoSincronizar(record);
    state_.llegaronDatosDeSincronizacion = true;
    restartWatchdog();
    // The answer reports whether the record has the full number of fields.
    return record.split(separators_.field).size() == VariableFields::kFullRecordElements;
}

void ConnectionManager::recepcionDeDatos() {
    const FrameSeparators& s = separators_;
    // While synchronisation is requested and not finished, the buffer is read as synchronisation
    // data. The server is answered with a step acknowledgement or a fresh request, depending on
    // the cutter's result.
    if (state_.sincronizacionSolicitada && !state_.sincronizado) {
        const auto answer =
            RecordCutter::cutSynchronisation(buffer_, s.variables, [this](const QString& record) {
                return handleSyncRecord(record);
            });
        send(answer == RecordCutter::SyncAnswer::StepAcknowledged
                 ? Frames::synchronisationStepAck(s)
                 : Frames::synchronisationRequest(s));
        return;
    }
    // With 600 records the pump runs after the 256th and the 512th, and once more for the last 88.
    const QStringList records = RecordCutter::cutNormal(buffer_, s.variables);
    int sincePump = 0;
    for (const QString& record : records) {
        table_.desglozarVariable_ModoNormal(record);
        if (++sincePump == kRecordsPerPump) {
            sincePump = 0;
            pump();
        }
    }
    if (sincePump > 0) pump();
}

void ConnectionManager::synchronisationComplete() {
    // The watchdog stops once synchronisation is done, so no further requests are sent.
    setWatchdogEnabled(false);
    state_.sincronizacionSolicitada = false;
    state_.sincronizado = true;
    emit recibiConfirmacionDeOK();
    emit mostrarEvento(QStringLiteral("Sincronizacion OK"));
    emit mostrarEvento(QStringLiteral("Iniciando aplicacion..."));
    WriteEventLog(QStringLiteral("Sincronizacion de variables OK"));
    emit synchronisationCompleted();
}

void ConnectionManager::recepcionDeRespuestaLogin() {
    const FrameSeparators& s = separators_;
    if (Frames::containsText(buffer_, s.field + QStringLiteral("[loginOK]")) &&
        Frames::containsText(buffer_, QStringLiteral("[FinZonas]") + s.field)) {
        // The answer counts as received and its login part is taken out of the buffer even when it
        // turns out to be meant for another user.
        state_.respuestaLoginRecibida = true;
        const QString user =
            Frames::obtener_y_remplazarPorVacio(buffer_, QStringLiteral("LoginOK"));
        if (Frames::isEmptyAfterRemovingDoubleSeparators(buffer_)) buffer_.clear();
        if (user.compare(requestedUser_, Qt::CaseInsensitive) != 0)
            return; // an answer meant for another request
        const QString zones = Frames::obtener_y_remplazarPorVacio(buffer_, QStringLiteral("Zonas"));
        state_.User_Logueado = user;
        state_.lastUser = user;
        state_.sessionPassword = requestedPassword_;
        state_.Zonas_Habilitadas = zones;
        // A login while already logged in is audited as a reconfirmation.
        WriteAudit({.event = AuditEvent::Login,
                    .user = user,
                    .detail = state_.logueado ? QStringLiteral("reconfirmacion") : QString()});
        if (state_.logueado) {
            WriteEventLog(QStringLiteral("Reconfirmacion de Login OK User:") + user +
                          QStringLiteral(" Zonas: ") + zones);
            emit mostrarEvento(QStringLiteral("Reconfirmacion Login OK"));
        } else {
            WriteEventLog(QStringLiteral("Login OK User:") + user + QStringLiteral(" Zonas: ") +
                          zones);
            emit mostrarEvento(QStringLiteral("Login OK"));
        }
        emit recibiConfirmacionDeOK();
        state_.logueado = true;
        emit loggedInUserChanged();
        // An already synchronised session just hides the login window; otherwise the first login
        // triggers the synchronisation request.
        if (state_.sincronizado) {
            emit loginWindowHideRequested();
        } else {
            emit mostrarEvento(QStringLiteral("Enviando solicitud de sincronizacion..."));
            send(Frames::synchronisationRequest(s));
        }
        if (Frames::isEmptyAfterRemovingDoubleSeparators(buffer_)) buffer_.clear();
    } else if (Frames::containsText(buffer_, Frames::loginRefused(s))) {
        state_.respuestaLoginRecibida = true;
        emit mostrarEvento(QStringLiteral("Acceso Denegado"));
        emit recibi_UnaRespuestaBAD();
        Frames::removeEvery(buffer_, Frames::loginRefused(s));
        pump();
        // The audited user comes from the login box when a reader is set, and otherwise from the
        // last request.
        const QString tried = userBoxText_ ? userBoxText_() : requestedUser_;
        WriteAudit({.event = AuditEvent::LoginFailed, .user = tried});
        WriteEventLog(QStringLiteral("Acceso Denegado User:") + tried);
    }
}

void ConnectionManager::recepcionDeRespuestaCambiarPass() {
    state_.respuestaCambioPassRecibida = true;
    const QString result =
        Frames::obtener_y_remplazarPorVacio(buffer_, QStringLiteral("CambioPass"));
    // Both outcomes are audited against the user named in the last password-change request.
    const auto audit = [&](const char* outcome) {
        WriteAudit({.event = AuditEvent::PasswordChange,
                    .user = requestedUser_,
                    .detail = QLatin1String(outcome)});
    };
    // A result other than OK or DENEGADO sets the received flag and removes the text, but emits
    // nothing.
    if (result.compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0) {
        audit("OK");
        WriteEventLog(QStringLiteral("Cambio de Contraseña OK"));
        emit mostrarEvento(QStringLiteral("Cambio de Contraseña OK"));
        // The session password changes before the login window hears of the
        // OK, so that what it remembers for the automatic login is the new one.
        state_.sessionPassword = requestedNewPassword_;
        emit recibiConfirmacionDeOK();
    } else if (result.compare(QStringLiteral("DENEGADO"), Qt::CaseInsensitive) == 0) {
        audit("DENEGADO");
        WriteEventLog(QStringLiteral("Cambio de Contraseña Rechazado"));
        emit mostrarEvento(QStringLiteral("Cambio de Contraseña Rechazado"));
        emit recibi_UnaRespuestaBAD();
    }
    // The buffer is cleared when only doubled separators remain.
    if (Frames::isEmptyAfterRemovingDoubleSeparators(buffer_)) buffer_.clear();
}

} // namespace qarn
