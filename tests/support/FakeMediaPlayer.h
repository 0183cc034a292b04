#pragma once

#include "platform/MediaPlayer.h"

#include <QFileInfo>
#include <QStringList>

namespace qarn {

// A media player that hears the commands and plays nothing. The test owns the
// state and ends a sound by clearing `playing`.
struct FakeMediaPlayerState {
    QString fileName;
    QStringList commands;
    bool playing = false;
    bool opens = true; // "open" succeeds
};

class FakeMediaPlayer : public MediaPlayer {
public:
    explicit FakeMediaPlayer(FakeMediaPlayerState& state) : s_(state) {}
    bool setFileName(const QString& path) override {
        s_.fileName = path;
        return !path.isEmpty();
    }
    QString fileName() const override { return s_.fileName; }
    bool command(const QString& c) override {
        s_.commands << c;
        if (c == QLatin1String("open")) return s_.opens;
        if (c == QLatin1String("play")) s_.playing = true;
        if (c == QLatin1String("close")) s_.playing = false;
        return true;
    }
    qint64 length() const override { return 1000; }
    bool playing() const override { return s_.playing; }

private:
    FakeMediaPlayerState& s_;
};

} // namespace qarn
