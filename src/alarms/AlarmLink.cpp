#include "alarms/AlarmLink.h"

#include "alarms/AlarmAcknowledgement.h"
#include "alarms/AlarmTable.h"
#include "core/AuditTrail.h"
#include "core/Configuracion.h"
#include "core/Windows1252.h"

namespace qarn {

AlarmLink::AlarmLink(StreamSocket* socket, AlarmTable& table, const AlarmLinkSettings& settings,
                     QObject* parent)
    : QObject(parent), socket_(socket), table_(table), settings_(settings),
      pacing_(settings.connectionIntervals), receiver_(table),
      caption_(AlarmLinkPacing::caption(false, QString())) {
    // A socket error needs no handler: it ends only what was under way, and
    // the next due connection tick closes the socket and tries again.
    connect(socket_, &StreamSocket::dataArrived, this, &AlarmLink::onDataArrived);
    timerDeConeccion_.setInterval(settings_.baseIntervalMilliseconds);
    timer1_.setInterval(kCaptionIntervalMs);
    connect(&timerDeConeccion_, &QTimer::timeout, this, &AlarmLink::connectionTick);
    connect(&timer1_, &QTimer::timeout, this, &AlarmLink::captionTick);
}

void AlarmLink::load(bool runTimers) {
    pacing_ = AlarmLinkPacing(settings_.connectionIntervals);
    timerDeConeccion_.setInterval(settings_.baseIntervalMilliseconds);
    loaded_ = true;
    captionTick();
    if (!runTimers) return;
    timerDeConeccion_.start();
    timer1_.start();
}

void AlarmLink::stopTimers() {
    timerDeConeccion_.stop();
    timer1_.stop();
}

void AlarmLink::unload() {
    loaded_ = false;
    stopTimers();
    DrainAudit(); // acknowledgements asked go before the link closes
    socket_->close();
    receiver_.connectionOpened();
    captionTick();
}

void AlarmLink::setSettings(const AlarmLinkSettings& settings) {
    const auto before = AlarmLinkPacing::target(settings_);
    const auto after = AlarmLinkPacing::target(settings);
    const bool moved = before.has_value() != after.has_value() ||
                       (before && (before->host != after->host || before->port != after->port));
    const bool paced = settings.connectionIntervals != settings_.connectionIntervals;
    settings_ = settings;
    if (paced) pacing_ = AlarmLinkPacing(settings_.connectionIntervals);
    timerDeConeccion_.setInterval(settings_.baseIntervalMilliseconds);
    if (moved && loaded_) reconnect();
}

void AlarmLink::reconnect() {
    setCaption(AlarmLinkPacing::caption(false, user_));
    DrainAudit(); // acknowledgements asked go on the old link
    socket_->close();
    // What was half received belongs to the closed connection.
    receiver_.connectionOpened();
    if (const auto target = AlarmLinkPacing::target(settings_))
        socket_->connectTo(target->host, target->port);
}

void AlarmLink::connectionTick() {
    if (!pacing_.tick(connected())) {
        captionTick();
        return;
    }
    reconnect();
}

void AlarmLink::captionTick() {
    setCaption(AlarmLinkPacing::caption(connected(), user_));
}

void AlarmLink::setUser(const QString& user) {
    user_ = user;
    captionTick();
}

void AlarmLink::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    emit captionChanged(caption_);
}

void AlarmLink::onDataArrived() {
    // Applying a record may let events run (a message box, the alarm sound
    // opening its file); an arrival then is left to this pass, which reads it
    // after the records before it, so alarms are applied in the order sent.
    if (receiving_) return;
    receiving_ = true;
    for (;;) {
        const QByteArray piece = socket_->readPending();
        if (piece.isEmpty()) break;
        receiver_.receive(Windows1252::decode(piece), user_);
    }
    receiving_ = false;
}

void AlarmLink::notice(const char* text, const QString& title) {
    emit noticeRequested(QString::fromLatin1(text), title);
}

bool AlarmLink::Enviar_Trama_Reconocimiento(int id) {
    const QString attention = QString::fromLatin1(kNoticeTitle);
    if (!table_.contains(id) || id == 0) {
        notice(AlarmAcknowledgement::kSendFailedMessage, QString());
        return false;
    }
    const AlarmRecord& alarm = table_.at(id);
    switch (AlarmAcknowledgement::check(alarm, user_)) {
    case AlarmAcknowledgement::Verdict::NotActive:
        notice(AlarmAcknowledgement::kNotActiveMessage, attention);
        return false;
    case AlarmAcknowledgement::Verdict::AlreadyByThisUser:
        notice(AlarmAcknowledgement::kAlreadyAcknowledgedMessage, attention);
        return false;
    case AlarmAcknowledgement::Verdict::Send:
        break;
    }
    // A socket that is not connected cannot take the frame: that is the
    // sending error, and the alarm stays as it is.
    AuditEntry entry{.event = AuditEvent::Acknowledge,
                     .user = user_,
                     .display = AuditOrigin::current(),
                     .target = alarm.Variable};
    if (!connected()) {
        entry.detail = entry.event + QStringLiteral(": sin conexion");
        entry.event = AuditEvent::Refused;
        WriteAudit(entry);
        notice(AlarmAcknowledgement::kSendFailedMessage, QString());
        return false;
    }
    // On disk before the frame is on the wire: it goes once the entry is synced.
    WriteAuditThenSend(
        entry, this,
        [this, frame = Windows1252::encode(AlarmAcknowledgement::frame(alarm.Variable, user_))] {
            if (connected()) socket_->send(frame);
        });
    // Listing inactive alarms too, the row shows the acknowledgement at once;
    // otherwise it waits for the server's record.
    if (Configuracion::ReadDisplaySetting(QStringLiteral("VER_SOLO_ACTIVAS"),
                                          QStringLiteral("1")) != QLatin1String("1"))
        table_.markAcknowledged(id);
    return true;
}

} // namespace qarn
