/*
 * Tests EventLog, which writes each event to two monthly INI-style files under logs_sistema. One
 * is the program's own file, and the other is a shared file where the text is prefixed with the
 * program name. Entries go into a "Dia N" section, keyed by date and time, and a second event
 * within the same second gets a numbered key. Each write reads the clock once per file, so the two
 * files of one event can land in different months.
 */
#include "core/EventLog.h"
#include "core/IniFile.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace qarn {

namespace {

// A clock that hands out the given moments one by one, then repeats the last.
struct ScriptedClock {
    // A shared_ptr lets every copy of the clock handed to EventLog use the fixture's one queue,
    // and lets the const call operator still pop from it.
    std::shared_ptr<std::deque<QDateTime>> moments = std::make_shared<std::deque<QDateTime>>();
    QDateTime operator()() const {
        const QDateTime t = moments->front();
        // The last moment is never popped, so any number of calls after the script ends keep
        // returning it.
        if (moments->size() > 1) moments->pop_front();
        return t;
    }
};

QDateTime at(int y, int mo, int d, int h, int mi, int s) {
    return {QDate(y, mo, d), QTime(h, mi, s)};
}

class EventLogTest : public ::testing::Test {
protected:
    EventLog logAt(std::initializer_list<QDateTime> moments) {
        clock.moments->assign(moments);
        // EventLog gets a copy of the clock, but the copy shares the queue filled just above.
        return EventLog(dir.path(), "QarnV3", clock);
    }
    QString logs(const QString& name) const { return dir.path() + "/logs_sistema/" + name; }
    QTemporaryDir dir;
    ScriptedClock clock;
};

TEST_F(EventLogTest, WritesOwnAndSharedMonthlyFiles) {
    logAt({at(2026, 12, 4, 15, 36, 6)}).write("Intentando conectar con Servidor Principal");
    EXPECT_EQ(testfiles::read(logs("Log_QarnV3_2026_12.txt")),
              "[Dia 4]\r\n04/12/2026 15:36:06=Intentando conectar con Servidor Principal\r\n");
    EXPECT_EQ(
        testfiles::read(logs("Logs_2026_12.txt")),
        "[Dia 4]\r\n04/12/2026 15:36:06=QarnV3 / Intentando conectar con Servidor Principal\r\n");
}

TEST_F(EventLogTest, NewDayAddsSectionAtTheEnd) {
    EventLog log =
        logAt({at(2026, 12, 4, 23, 59, 59), at(2026, 12, 4, 23, 59, 59), at(2026, 12, 5, 8, 0, 1)});
    log.write("a");
    log.write("b");
    EXPECT_EQ(testfiles::read(logs("Log_QarnV3_2026_12.txt")),
              "[Dia 4]\r\n04/12/2026 23:59:59=a\r\n[Dia 5]\r\n05/12/2026 08:00:01=b\r\n");
}

// Two writes in the same second: the second key gets " (2)" appended, in both files.
TEST_F(EventLogTest, TwoEventsInOneSecondAreBothKept) {
    EventLog log = logAt({at(2026, 12, 4, 15, 36, 6)});
    log.write("first");
    log.write("second");
    const QString own = logs("Log_QarnV3_2026_12.txt");
    EXPECT_EQ(ReadIniValue(own, "Dia 4", "04/12/2026 15:36:06", ""), "first");
    EXPECT_EQ(ReadIniValue(own, "Dia 4", "04/12/2026 15:36:06 (2)", ""), "second");
    EXPECT_EQ(ReadIniValue(logs("Logs_2026_12.txt"), "Dia 4", "04/12/2026 15:36:06 (2)", ""),
              "QarnV3 / second");
}

TEST_F(EventLogTest, MonthTurningBetweenTheTwoWritesSplitsTheEvent) {
    // The own file takes the first moment and the shared file takes the second. The event
    // therefore splits across two months, and the shared file of the earlier month is never
    // created.
    logAt({at(2026, 12, 31, 23, 59, 59), at(2027, 1, 1, 0, 0, 1)}).write("x");
    EXPECT_EQ(ReadIniValue(logs("Log_QarnV3_2026_12.txt"), "Dia 31", "31/12/2026 23:59:59", ""),
              "x");
    EXPECT_EQ(ReadIniValue(logs("Logs_2027_01.txt"), "Dia 1", "01/01/2027 00:00:01", ""),
              "QarnV3 / x");
    EXPECT_FALSE(QFile::exists(logs("Logs_2026_12.txt")));
}

TEST_F(EventLogTest, MidnightKeyIsTheDateAlone) {
    // At exactly midnight the key drops its time part. One second later the time is present.
    EXPECT_EQ(EventLog::keyFor(at(2026, 12, 4, 0, 0, 0)), "04/12/2026");
    EXPECT_EQ(EventLog::keyFor(at(2026, 12, 4, 0, 0, 1)), "04/12/2026 00:00:01");
}

TEST_F(EventLogTest, TextIsStoredAsGivenOnOneLine) {
    // The CR and the LF each become a blank, giving two spaces. The '=' and ';' inside the text
    // are kept, because the value is everything after the key's '='.
    logAt({at(2026, 3, 9, 10, 0, 0)}).write("a=b; c\r\nd");
    EXPECT_EQ(testfiles::read(logs("Log_QarnV3_2026_03.txt")),
              "[Dia 9]\r\n09/03/2026 10:00:00=a=b; c  d\r\n");
}

TEST_F(EventLogTest, MissingProgramFolderIsNotCreated) {
    const QString gone = dir.path() + "/gone";
    clock.moments->assign({at(2026, 12, 4, 1, 2, 3)});
    // Writing under a folder that does not exist creates nothing.
    EventLog(gone, "QarnV3", clock).write("lost");
    EXPECT_FALSE(QFile::exists(gone));
}

} // namespace

} // namespace qarn
