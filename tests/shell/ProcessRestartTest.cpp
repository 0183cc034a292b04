#include "shell/ProcessRestart.h"

#include "support/FakeProgram.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qarn {

namespace {

// A process the test ends when it chooses, standing for the runtime that restarts.
pid_t startSleeper() {
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void endSleeper(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(StartWhenProcessEnds, SuccessorStartsOnlyOnceThePredecessorIsGone) {
    QTemporaryDir dir;
    const QString successor = fakeprogram::create(dir.path() + "/successor");
    const pid_t predecessor = startSleeper();
    ASSERT_GT(predecessor, 0);

    ASSERT_TRUE(StartWhenProcessEnds(predecessor, successor, {"--program-dir", "/opt/planta uno"}));
    // The predecessor still runs (it sleeps for a minute): the successor must not have started.
    EXPECT_FALSE(QFile::exists(successor + ".args"));

    endSleeper(predecessor);
    EXPECT_EQ(fakeprogram::waitForArguments(successor), "--program-dir\n/opt/planta uno\n");
}

TEST(StartWhenProcessEnds, GivesUpWaitingAfterTheLimit) {
    QTemporaryDir dir;
    const QString successor = fakeprogram::create(dir.path() + "/successor");
    const pid_t stubborn = startSleeper();
    ASSERT_TRUE(StartWhenProcessEnds(stubborn, successor, {}, 0));
    EXPECT_EQ(fakeprogram::waitForArguments(successor), "");
    EXPECT_TRUE(QFile::exists(successor + ".args"));
    endSleeper(stubborn);
}

} // namespace

} // namespace qarn
