#pragma once

#include <QString>

#include <memory>

namespace qarn {

// The multimedia control that displays and the error list play sounds with,
// driven as the original control was: a file name, then the commands
// "close", "open" and "play"; the open sound's length and a playing test.
// Without an audio device every command still answers, and nothing is heard.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    // False when the name cannot be taken (empty name, missing file).
    virtual bool setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    // "close", "open", "play"; false when the command failed.
    virtual bool command(const QString& command) = 0;
    // Length of the open sound in milliseconds, 0 when unknown.
    virtual qint64 length() const = 0;
    virtual bool playing() const = 0;
};

// The Qt Multimedia player.
std::unique_ptr<MediaPlayer> createMediaPlayer();

} // namespace qarn
