/*
 * Plays a display's sound through the MediaPlayer's text commands (close, open, play) and keeps a
 * looping sound going with a timer that calls RePlaySound. A replay happens only when looping is
 * on, the display is not silenced, no restart is running and the player has stopped. Failures
 * become descriptions for the reportError callback.
 */
#include "script/DisplaySound.h"

#include "platform/MediaPlayer.h"

namespace qarn {

DisplaySound::DisplaySound(std::unique_ptr<MediaPlayer> player,
                           std::function<void(const QString&)> reportError, QObject* parent)
    : QObject(parent), player_(std::move(player)), reportError_(std::move(reportError)) {
    // The starting interval before any sound plays; PlaySound replaces it with one based on the
    // sound's length.
    Timer_Loop_.setInterval(1000);
    connect(&Timer_Loop_, &QTimer::timeout, this, [this] {
        if (!silenced_) RePlaySound();
    });
}

DisplaySound::~DisplaySound() = default;

int DisplaySound::loopInterval(qint64 lengthMs) {
    // A 2500 ms sound gives 2500 and a 90000 ms one gives 60000; a length of 0, a negative length
    // or exactly 60000 gives 1000.
    if (lengthMs > 0 && lengthMs < 60000) return int(lengthMs);
    if (lengthMs > 60000) return 60000;
    return 1000;
}

void DisplaySound::report(const QString& description) {
    if (reportError_) reportError_(description);
}

bool DisplaySound::restart(QString& why) {
    // The flag stays set around the whole sequence, so a RePlaySound reached while opening returns
    // at once.
    restarting_ = true;
    const bool ok = closeOpenPlay(why);
    restarting_ = false;
    return ok;
}

bool DisplaySound::closeOpenPlay(QString& why) {
    // The result of close is not checked, so that a replay always starts from a fresh open.
    player_->command(QStringLiteral("close"));
    if (!player_->command(QStringLiteral("open"))) {
        why = QStringLiteral("No se puede abrir el sonido: ") + player_->fileName();
        return false;
    }
    if (!player_->command(QStringLiteral("play"))) {
        why = QStringLiteral("No se puede reproducir el sonido: ") + player_->fileName();
        return false;
    }
    return true;
}

void DisplaySound::PlaySound(const QString& RutaAlSonido, bool LoopS) {
    // While silenced, a new sound is ignored and loop_ keeps its old value.
    if (silenced_) return;
    loop_ = LoopS;
    if (!player_->setFileName(RutaAlSonido)) {
        Timer_Loop_.stop();
        report(QStringLiteral("No existe el archivo de sonido: ") + RutaAlSonido);
        return;
    }
    QString why;
    if (!restart(why)) {
        // An unplayable file leaves the loop off, as a missing one does.
        Timer_Loop_.stop();
        report(why);
        return;
    }
    // Starting the timer again applies an interval computed from the length of the file just
    // opened.
    Timer_Loop_.start(loopInterval(player_->length()));
}

void DisplaySound::StopSound() {
    Timer_Loop_.stop();
    if (!player_->command(QStringLiteral("close")))
        report(QStringLiteral("No se puede detener el sonido: ") + player_->fileName());
}

void DisplaySound::RePlaySound() {
    if (silenced_ || !loop_ || restarting_ || player_->playing()) return;
    QString why;
    if (!restart(why)) {
        // Runs after every event of the display: a sound that went away is
        // reported once and the loop ends, instead of an entry per event.
        loop_ = false;
        Timer_Loop_.stop();
        report(why);
        return;
    }
    // StopSound leaves loop_ set, so a later call from a display event can resume the loop with
    // the last interval.
    if (!Timer_Loop_.isActive()) Timer_Loop_.start();
}

void DisplaySound::SilentSound(bool Act) {
    silenced_ = Act;
    // Turning silence off does not resume the sound; the next PlaySound does.
    if (Act) StopSound();
}

bool DisplaySound::silenced() const {
    return silenced_;
}

bool DisplaySound::looping() const {
    return loop_;
}

const QTimer& DisplaySound::loopTimer() const {
    return Timer_Loop_;
}

} // namespace qarn
