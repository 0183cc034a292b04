/*
 * Runs the process-ending functions in a forked child, so the test process survives, then reads
 * the child's exit status. The closing test also checks that the child wrote a line to the program
 * folder's monthly log before it ended.
 */
#include "platform/ProcessExit.h"

#include "core/ProgramFolder.h"

#include "support/TestFiles.h"

#include <QDate>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace qarn {

namespace {

// Forks and runs body only in the child, while the parent waits for it. Returns the child's exit
// code, or -1 when the child ended some other way than by exiting, such as by a signal. If body
// returns, the child exits with 99, so a test that expects another code fails.
int exitCodeOf(void (*body)()) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(99); // not reached when the body ends the process
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProcessExit, EndProcessEndsWithTheCodeGiven) {
    EXPECT_EQ(exitCodeOf([] { EndProcess(7); }), 7);
}

// The log name joins the executable name set here with a year and month suffix taken from today's
// date.
TEST(ProcessExit, CloseProgramLogsAndEnds) {
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    ProgramFolder::setExecutableName("QarnV3");
    QWidget window;
    window.show();
    EXPECT_EQ(exitCodeOf([] { CloseProgram(); }), 0);
    const QByteArray log = testfiles::read(dir.path() + "/logs_sistema/Log_QarnV3" +
                                           QDate::currentDate().toString("_yyyy_MM") + ".txt");
    EXPECT_TRUE(log.contains("=Funcion cerrar programa\r\n")) << log.toStdString();
}

} // namespace

} // namespace qarn
