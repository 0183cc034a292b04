#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace qarn {

class MediaPlayer;

// One display's sounds: a player and the loop timer that restarts a looping
// sound once it ended. Failures are handed to `reportError` (origin
// "PlaySound"), never raised.
class DisplaySound : public QObject {
    Q_OBJECT
public:
    // `reportError(description)`: the display reports it with origin "PlaySound".
    DisplaySound(std::unique_ptr<MediaPlayer> player,
                 std::function<void(const QString&)> reportError, QObject* parent = nullptr);
    ~DisplaySound() override;

    void PlaySound(const QString& RutaAlSonido, bool LoopS = false);
    void StopSound();
    void RePlaySound();
    void SilentSound(bool Act);

    bool silenced() const;
    bool looping() const;
    const QTimer& loopTimer() const;

    // The loop timer's interval for a sound of `lengthMs`: the sound's own
    // length when it is under a minute, a minute for longer sounds, and one
    // second when the length is unknown (or exactly a minute).
    static int loopInterval(qint64 lengthMs);

private:
    // close, open, play; false (and the reason in `why`) when a step failed.
    bool restart(QString& why);
    bool closeOpenPlay(QString& why);
    void report(const QString& description);

    std::unique_ptr<MediaPlayer> player_;
    std::function<void(const QString&)> reportError_;
    QTimer Timer_Loop_;
    bool silenced_ = false;
    bool loop_ = false;
    // Opening a sound pumps the message loop, where the loop timer or an
    // event may ask for a replay; one restart at a time.
    bool restarting_ = false;
};

} // namespace qarn
