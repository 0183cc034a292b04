#pragma once

#include <QObject>

#include <functional>
#include <memory>

class MediaPlayer;
class QTimer;

// One display's sounds: a player and the loop timer that restarts a looping
// sound once it ended. Failures are handed to `reportError` (origin
// "PlaySound"), never raised.
class DisplaySound : public QObject {
    Q_OBJECT
public:
    // `reportError(description)`: the display reports it with origin "PlaySound".
    DisplaySound(std::unique_ptr<MediaPlayer> player, std::function<void(const QString&)> reportError,
                 QObject* parent = nullptr);
    ~DisplaySound() override;

    void PlaySound(const QString& RutaAlSonido, bool LoopS = false);
    void StopSound();
    void RePlaySound();
    void SilentSound(bool Act);

    bool silenced() const;
    bool looping() const;
    const QTimer& loopTimer() const;
};
