#include "platform/MediaPlayer.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// A mono 16-bit PCM wave file of `ms` milliseconds of silence.
QByteArray silentWave(int ms) {
    const quint32 rate = 8000;
    const quint32 dataBytes = rate * 2 * ms / 1000;
    QByteArray b;
    const auto u32 = [&b](quint32 v) {
        v = qToLittleEndian(v);
        b.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto u16 = [&b](quint16 v) {
        v = qToLittleEndian(v);
        b.append(reinterpret_cast<const char*>(&v), 2);
    };
    b.append("RIFF");
    u32(36 + dataBytes);
    b.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2); // bytes per second
    u16(2);        // block align
    u16(16);       // bits per sample
    b.append("data");
    u32(dataBytes);
    b.append(QByteArray(int(dataBytes), '\0'));
    return b;
}

// A build machine has no sound server; the audio layer says so once, when the
// first player looks for devices. That note is no fault of the player's.
class QtMediaPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QTemporaryDir dir;
        testfiles::write(dir.path() + "/probe.wav", silentWave(100));
        auto player = createMediaPlayer();
        player->setFileName(dir.path() + "/probe.wav");
        player->command("open");
        player->command("close");
        qInstallMessageHandler(previous_);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

TEST_F(QtMediaPlayerTest, MissingFileFailsCleanlyAndEveryCommandStillAnswers) {
    QTemporaryDir dir;
    auto player = createMediaPlayer();
    EXPECT_FALSE(player->setFileName(dir.path() + "/nope.wav"));
    EXPECT_EQ(player->fileName(), dir.path() + "/nope.wav");
    EXPECT_TRUE(player->command("close"));
    EXPECT_FALSE(player->command("open"));
    EXPECT_FALSE(player->command("play"));
    EXPECT_EQ(player->length(), 0);
    EXPECT_FALSE(player->playing());
    EXPECT_FALSE(player->setFileName(QString()));
    EXPECT_FALSE(player->command("rewind")) << "unknown commands fail";
}

TEST_F(QtMediaPlayerTest, FileThatIsNoSoundIsRefusedAtOpen) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/text.wav";
    testfiles::write(path, "this is not a wave file\n");
    auto player = createMediaPlayer();
    EXPECT_TRUE(player->setFileName(path));
    EXPECT_FALSE(player->command("open"));
    EXPECT_EQ(player->length(), 0);
    EXPECT_FALSE(player->playing());
}

TEST_F(QtMediaPlayerTest, OpenReadsTheLengthAndCloseUnloads) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/beep.wav";
    testfiles::write(path, silentWave(700));
    auto player = createMediaPlayer();
    ASSERT_TRUE(player->setFileName(path));
    EXPECT_TRUE(player->command("close"));
    ASSERT_TRUE(player->command("open"));
    EXPECT_NEAR(double(player->length()), 700.0, 50.0);
    player->command("play"); // no audio device on a build machine: it only has to answer
    EXPECT_TRUE(player->command("close"));
    EXPECT_EQ(player->length(), 0);
    EXPECT_FALSE(player->playing());
}

} // namespace

} // namespace qarn
