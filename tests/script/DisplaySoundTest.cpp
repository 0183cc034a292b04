/*
 * Checks how DisplaySound drives a media player, through a fake that logs every command it gets. A
 * sound starts with close, open, play; the loop timer's interval comes from the sound's length;
 * silencing and stopping end the loop; errors go to a callback. The test and the player owned by
 * the sound share one FakePlayerState, so the test can change what the player reports between
 * calls.
 */
#include "script/DisplaySound.h"

#include "platform/MediaPlayer.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Records the commands it gets; the test decides what exists, what opens,
// how long the sound is and whether it is still playing.
struct FakePlayerState {
    // Every command received, in order.
    QStringList commands;
    QString fileName;
    bool fileExists = true;
    bool opens = true;
    // A nonzero length by default, so a looping sound arms its timer.
    qint64 length = 5000;
    bool playing = false;
    // Runs while "open" works, as the message loop does while a file loads.
    std::function<void()> duringOpen;
};

class FakePlayer : public MediaPlayer {
public:
    // Keeps only a reference, so the state must outlive the player.
    explicit FakePlayer(FakePlayerState& s) : s_(s) {}
    bool setFileName(const QString& path) override {
        s_.fileName = path;
        return s_.fileExists;
    }
    QString fileName() const override { return s_.fileName; }
    bool command(const QString& c) override {
        s_.commands << c;
        // The hook runs before open answers, letting a test call back into the sound while open is
        // still under way.
        if (c == "open") {
            if (s_.duringOpen) s_.duringOpen();
            return s_.opens;
        }
        if (c == "play") s_.playing = true;
        if (c == "close") s_.playing = false;
        return true;
    }
    qint64 length() const override { return s_.length; }
    bool playing() const override { return s_.playing; }

private:
    FakePlayerState& s_;
};

class DisplaySoundTest : public ::testing::Test {
protected:
    FakePlayerState player;
    QStringList errors;
    // Declared after player and errors because it refers to both, and members are built in
    // declaration order.
    DisplaySound sound{std::make_unique<FakePlayer>(player),
                       [this](const QString& e) { errors << e; }};
    const QStringList restart{"close", "open", "play"};
};

TEST_F(DisplaySoundTest, LoopIntervalFollowsTheSoundLength) {
    struct Case {
        qint64 length;
        int interval;
    };
    // Lengths from 1 to 59999 ms are used as they are, and anything above 60000 is capped at
    // 60000. Exactly 60000, zero, and negative lengths all give 1000.
    const Case cases[] = {{1, 1},         {2500, 2500},    {59999, 59999}, {60000, 1000},
                          {60001, 60000}, {600000, 60000}, {0, 1000},      {-1, 1000}};
    for (const auto& c : cases) {
        player.length = c.length;
        sound.PlaySound("/sounds/a.wav", true);
        EXPECT_EQ(sound.loopTimer().interval(), c.interval) << "length " << c.length;
        EXPECT_TRUE(sound.loopTimer().isActive());
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DisplaySoundTest, PlaySendsCloseOpenPlayAndKeepsTheLoopFlag) {
    sound.PlaySound("/sounds/a.wav", true);
    EXPECT_EQ(player.commands, restart);
    EXPECT_EQ(player.fileName, "/sounds/a.wav");
    EXPECT_TRUE(sound.looping());
    // The second argument defaults to false, and each accepted call replaces the loop flag.
    sound.PlaySound("/sounds/b.wav");
    EXPECT_FALSE(sound.looping());
}

// A missing file is reported before any command is sent. A file that fails to open is reported
// too. Either way the timer stays off.
TEST_F(DisplaySoundTest, MissingOrUnplayableFileIsReportedAndLeavesTheLoopOff) {
    sound.PlaySound("/sounds/a.wav", true);
    ASSERT_TRUE(sound.loopTimer().isActive());

    player.fileExists = false;
    player.commands.clear();
    sound.PlaySound("/sounds/missing.wav", true);
    EXPECT_FALSE(sound.loopTimer().isActive());
    EXPECT_TRUE(player.commands.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("/sounds/missing.wav"));

    player.fileExists = true;
    player.opens = false;
    sound.PlaySound("/sounds/broken.wav", true);
    EXPECT_FALSE(sound.loopTimer().isActive());
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains("/sounds/broken.wav"));
}

// Silencing closes the player and stops the timer. While silenced, PlaySound changes neither the
// file name nor the loop flag.
TEST_F(DisplaySoundTest, SilencedDisplayPlaysNothingAndKeepsTheLoopFlag) {
    sound.PlaySound("/sounds/a.wav", true);
    sound.SilentSound(true);
    EXPECT_TRUE(sound.silenced());
    EXPECT_FALSE(sound.loopTimer().isActive());
    EXPECT_EQ(player.commands.last(), "close");

    player.commands.clear();
    sound.PlaySound("/sounds/b.wav", false);
    EXPECT_TRUE(player.commands.isEmpty());
    EXPECT_EQ(player.fileName, "/sounds/a.wav");
    EXPECT_TRUE(sound.looping()) << "the loop flag of the last accepted PlaySound stays";

    sound.RePlaySound();
    EXPECT_TRUE(player.commands.isEmpty()) << "dispatches no longer restart the sound";
}

TEST_F(DisplaySoundTest, UnsilencingAloneDoesNotRestart) {
    sound.PlaySound("/sounds/a.wav", true);
    sound.SilentSound(true);
    player.commands.clear();
    sound.SilentSound(false);
    EXPECT_FALSE(sound.silenced());
    EXPECT_TRUE(player.commands.isEmpty());
    EXPECT_FALSE(sound.loopTimer().isActive());
    // The next dispatch does: the sound loops and has ended.
    sound.RePlaySound();
    EXPECT_EQ(player.commands, restart);
    EXPECT_TRUE(sound.loopTimer().isActive());
}

TEST_F(DisplaySoundTest, ReplayOnlyWhenLoopingAndEnded) {
    struct Case {
        bool loop;
        bool stillPlaying;
        bool restarts;
    };
    const Case cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        sound.PlaySound("/sounds/a.wav", c.loop);
        player.playing = c.stillPlaying;
        player.commands.clear();
        sound.RePlaySound();
        EXPECT_EQ(player.commands, c.restarts ? restart : QStringList{})
            << "loop " << c.loop << " playing " << c.stillPlaying;
    }
}

TEST_F(DisplaySoundTest, StopSoundClosesAndEndsTheLoopTimer) {
    sound.PlaySound("/sounds/a.wav", true);
    sound.StopSound();
    EXPECT_EQ(player.commands.last(), "close");
    EXPECT_FALSE(sound.loopTimer().isActive());
    EXPECT_FALSE(sound.silenced());
}

TEST_F(DisplaySoundTest, ReplayAskedWhileTheSoundOpensWaitsForThatOpen) {
    sound.PlaySound("/sounds/a.wav", true);
    player.playing = false;
    player.commands.clear();
    player.duringOpen = [this] { sound.RePlaySound(); };
    sound.RePlaySound();
    // The nested RePlaySound made during open adds no second close, open, play.
    EXPECT_EQ(player.commands, restart);
}

// The failed reopen is reported once. It also clears the loop flag and stops the timer, so the
// second RePlaySound does nothing.
TEST_F(DisplaySoundTest, SoundThatVanishedWhileLoopingIsReportedOnce) {
    sound.PlaySound("/sounds/a.wav", true);
    player.playing = false;
    player.opens = false;
    sound.RePlaySound();
    sound.RePlaySound();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(sound.loopTimer().isActive());
    EXPECT_FALSE(sound.looping());
}

} // namespace

} // namespace qarn
