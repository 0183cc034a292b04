#include "alarms/AlarmHorn.h"

#include "core/EventLog.h"
#include "platform/MediaPlayer.h"

namespace qarn {

AlarmHorn::AlarmHorn(std::unique_ptr<MediaPlayer> player, QObject* parent)
    : QObject(parent), player_(std::move(player)) {
    repeat_.setInterval(kRepeatIntervalMs);
    connect(&repeat_, &QTimer::timeout, this, &AlarmHorn::repeatTick);
}

AlarmHorn::~AlarmHorn() = default;

void AlarmHorn::setSoundFile(const QString& path) {
    if (path == soundFile_) return;
    stop();
    soundFile_ = path;
    failureLogged_ = false;
    update();
}

void AlarmHorn::setAlerting(bool alerting, bool newAlarm) {
    alerting_ = alerting;
    if (newAlarm && alerting) silenced_ = false;
    update();
}

void AlarmHorn::silence() {
    silenced_ = true;
    update();
}

void AlarmHorn::update() {
    const bool wanted = alerting_ && !silenced_ && !soundFile_.isEmpty();
    if (wanted && !sounding_)
        start();
    else if (!wanted && sounding_)
        stop();
}

bool AlarmHorn::play() {
    player_->command(QStringLiteral("close"));
    if (player_->setFileName(soundFile_) && player_->command(QStringLiteral("open")) &&
        player_->command(QStringLiteral("play")))
        return true;
    if (!failureLogged_) {
        failureLogged_ = true;
        WriteEventLog(QStringLiteral("No se puede reproducir el sonido de alarma: ") + soundFile_);
    }
    return false;
}

void AlarmHorn::start() {
    // A sound that cannot be played is not tried again on every turn.
    if (!play()) return;
    sounding_ = true;
    repeat_.start();
    emit soundingChanged(true);
}

void AlarmHorn::stop() {
    if (!sounding_) return;
    sounding_ = false;
    repeat_.stop();
    player_->command(QStringLiteral("close"));
    emit soundingChanged(false);
}

void AlarmHorn::repeatTick() {
    if (!sounding_ || player_->playing()) return;
    if (!play()) stop();
}

} // namespace qarn
