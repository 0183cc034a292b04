#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace qarn {

class MediaPlayer;

// The audible alarm: while any active alarm waits for acknowledgement its
// sound plays again and again; silencing it holds it quiet until the next
// new alarm. Without a sound file it stays quiet, and so does a file that
// cannot be played (written to the event log once).
class AlarmHorn : public QObject {
    Q_OBJECT
public:
    // How often a sound that ended is started again.
    static constexpr int kRepeatIntervalMs = 500;

    explicit AlarmHorn(std::unique_ptr<MediaPlayer> player, QObject* parent = nullptr);
    ~AlarmHorn() override;

    // The sound to repeat; empty means silent.
    void setSoundFile(const QString& path);
    const QString& soundFile() const { return soundFile_; }

    // What the alarms say now: whether any active alarm is unacknowledged,
    // and whether one of them has just gone off (which ends a silence).
    void setAlerting(bool alerting, bool newAlarm);
    void silence();

    bool alerting() const { return alerting_; }
    bool silenced() const { return silenced_; }
    // The sound is being repeated.
    bool sounding() const { return sounding_; }

    // One turn of the repeat timer: a sound that ended starts again.
    void repeatTick();
    const QTimer& repeatTimer() const { return repeat_; }

signals:
    void soundingChanged(bool sounding);

private:
    void update();
    void start();
    void stop();
    bool play();

    std::unique_ptr<MediaPlayer> player_;
    QString soundFile_;
    QTimer repeat_;
    bool alerting_ = false;
    bool silenced_ = false;
    bool sounding_ = false;
    bool failureLogged_ = false;
};

} // namespace qarn
