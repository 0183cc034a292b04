#include "platform/MediaPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace qarn {

namespace {

// How long "open" may pump the message loop while the backend reads the
// file's header. A display's script waits on it, so it stays short; a sound
// whose length is not known by then answers 0 and loops on the short interval.
constexpr int kOpenWaitMs = 1500;

// Qt 6.4 picks its GStreamer backend first, and that one crashes inside
// GStreamer when the base plugins are not installed. The FFmpeg backend comes
// with Qt Multimedia itself, so it is the one that is always there; a site
// can still choose another with QT_MEDIA_BACKEND. Must happen before the
// first player or device query creates the backend.
void chooseBackend() {
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    (void)chosen;
}

class QtMediaPlayer final : public MediaPlayer {
public:
    bool setFileName(const QString& path) override {
        fileName_ = path;
        return !path.isEmpty() && QFileInfo(path).isFile();
    }

    QString fileName() const override { return fileName_; }

    bool command(const QString& command) override {
        const QString c = command.trimmed().toLower();
        if (c == QLatin1String("open")) return open();
        if (c == QLatin1String("play")) return play();
        if (c == QLatin1String("close")) {
            close();
            return true;
        }
        return false;
    }

    qint64 length() const override {
        return opened_ && player_ ? qMax<qint64>(0, player_->duration()) : 0;
    }

    bool playing() const override {
        return opened_ && player_ && player_->playbackState() == QMediaPlayer::PlayingState;
    }

private:
    // Created on first "open": every display owns a player, most never sound.
    void ensurePlayer() {
        if (player_) return;
        chooseBackend();
        player_ = std::make_unique<QMediaPlayer>();
        // Without an output device the player still loads and answers; it
        // just has nowhere to send the sound.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            audio_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(audio_.get());
        }
    }

    bool open() {
        close();
        if (fileName_.isEmpty() || !QFileInfo(fileName_).isFile()) return false;
        ensurePlayer();
        player_->setSource(QUrl::fromLocalFile(QFileInfo(fileName_).absoluteFilePath()));
        waitForMedia();
        const auto status = player_->mediaStatus();
        if (status == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError) {
            player_->setSource(QUrl());
            return false;
        }
        opened_ = true;
        return true;
    }

    bool play() {
        if (!opened_) return false;
        player_->play();
        return player_->error() == QMediaPlayer::NoError;
    }

    void close() {
        opened_ = false;
        if (!player_) return;
        player_->stop();
        player_->setSource(QUrl());
    }

    // Bounded wait until the backend has read the file (or refused it) and
    // knows its length; the wait pumps the message loop like any pump point.
    void waitForMedia() {
        const auto settled = [this] {
            const auto s = player_->mediaStatus();
            if (s == QMediaPlayer::InvalidMedia || player_->error() != QMediaPlayer::NoError)
                return true;
            return (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia) &&
                   player_->duration() > 0;
        };
        if (settled()) return;
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        const auto check = [&] {
            if (settled()) loop.quit();
        };
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, check);
        QObject::connect(player_.get(), &QMediaPlayer::durationChanged, &loop, check);
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, check);
        deadline.start(kOpenWaitMs);
        loop.exec();
    }

    QString fileName_;
    // Output before player: the player lets go of it when destroyed first.
    std::unique_ptr<QAudioOutput> audio_;
    std::unique_ptr<QMediaPlayer> player_;
    bool opened_ = false;
};

} // namespace

std::unique_ptr<MediaPlayer> createMediaPlayer() {
    return std::make_unique<QtMediaPlayer>();
}

} // namespace qarn
