/*
 * Checks that audit entries become one-line JSON records that hold only the fields the entry
 * fills. AuditTrail appends those records to one file per month, and each entry's own time picks
 * the month, including entries sent as one group. A failed write does not stop later writes
 * through the same trail. The runtime-wide functions still run guarded sends when the audit cannot
 * be written, and they raise the failure notice only once. AuditOrigin scopes nest, and the
 * innermost one wins.
 */
#include "core/AuditTrail.h"
#include "core/ProgramFolder.h"

#include "support/TestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// A fixed moment with a one-hour UTC offset, so the expected "time" field carries milliseconds and
// "+01:00" whatever zone the test machine is in.
const QDateTime kMoment(QDate(2026, 12, 13), QTime(8, 40, 1, 250), Qt::OffsetFromUTC, 3600);

// One row of the table: the case name, the entry to format, and the exact bytes line() must
// return.
struct LineCase {
    const char* name;
    AuditEntry entry;
    const char* line;
};

class AuditLineTest : public ::testing::TestWithParam<LineCase> {};

// Besides matching the exact bytes, the line must contain no newline, so the file holds one record
// per line, and it must parse as a JSON object.
TEST_P(AuditLineTest, OneJsonObjectPerLineWithOnlyWhatTheEventNeeds) {
    const QByteArray line = AuditTrail::line(GetParam().entry, kMoment);
    EXPECT_EQ(line, GetParam().line);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(QJsonDocument::fromJson(line).isObject());
}

// The cases are a full write, an empty old value omitted, a user name whose quote and tab come out
// JSON-escaped, and a refused order with a detail. Fields absent from an entry never appear, and
// the present ones keep a fixed order starting with time and event.
INSTANTIATE_TEST_SUITE_P(
    Events, AuditLineTest,
    ::testing::Values(
        LineCase{"Write",
                 {.event = AuditEvent::Write,
                  .user = "operador",
                  .display = "Tanques",
                  .target = "Tanque1.VALUE",
                  .oldValue = "4.5",
                  .newValue = "5"},
                 R"({"time":"2026-12-13T08:40:01.250+01:00","event":"write","user":"operador",)"
                 R"("display":"Tanques","target":"Tanque1.VALUE","old":"4.5","new":"5"})"},
        LineCase{
            "EmptyOldValueIsLeftOut",
            {.event = AuditEvent::Write, .user = "operador", .target = "V.hha", .newValue = "90"},
            R"({"time":"2026-12-13T08:40:01.250+01:00","event":"write","user":"operador",)"
            R"("target":"V.hha","new":"90"})"},
        LineCase{"FailedLoginWithQuotesAndTabs",
                 {.event = AuditEvent::LoginFailed, .user = "o\"per\tador"},
                 R"({"time":"2026-12-13T08:40:01.250+01:00","event":"login-failed",)"
                 R"("user":"o\"per\tador"})"},
        LineCase{"Refused",
                 {.event = AuditEvent::Refused,
                  .user = "operador",
                  .target = "ArrancarBomba",
                  .detail = "execute: sin conexion"},
                 R"({"time":"2026-12-13T08:40:01.250+01:00","event":"refused","user":"operador",)"
                 R"("target":"ArrancarBomba","detail":"execute: sin conexion"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock lambda captures `now` by reference, so reassigning it between appends carries the
// trail from the last second of one month into the next.
TEST(AuditTrail, AppendsToAFileAMonthAndNeverRewrites) {
    QTemporaryDir dir;
    QDateTime now(QDate(2026, 11, 30), QTime(23, 59, 59));
    AuditTrail trail(dir.path() + "/logs", "qarn", [&] { return now; });
    // Text already in the month's file must survive, because append adds after it instead of
    // rewriting the file.
    testfiles::write(trail.fileFor(now.date()), "earlier line\n");
    ASSERT_TRUE(trail.append({.event = AuditEvent::Login, .user = "a"}));
    // One second into the following month, so the next two entries must go to a new file.
    now = QDateTime(QDate(2026, 12, 1), QTime(0, 0, 1));
    ASSERT_TRUE(trail.append({.event = AuditEvent::Logoff, .user = "a"}));
    ASSERT_TRUE(trail.append({.event = AuditEvent::Login, .user = "b"}));

    EXPECT_TRUE(trail.fileFor(now.date()).endsWith("/logs/Audit_qarn_2026_12.jsonl"));
    const QList<QByteArray> november =
        testfiles::read(trail.fileFor(QDate(2026, 11, 1))).split('\n');
    ASSERT_EQ(november.size(), 3); // two lines and the end
    EXPECT_EQ(november[0], "earlier line");
    EXPECT_TRUE(november[1].contains(R"("event":"login","user":"a")"));
    const QList<QByteArray> december = testfiles::read(trail.fileFor(now.date())).split('\n');
    ASSERT_EQ(december.size(), 3);
    EXPECT_TRUE(december[0].contains(R"("event":"logoff")"));
    EXPECT_TRUE(december[1].contains(R"("user":"b")"));
}

// A plain file stands where the log folder should be, so creating the folder fails. Once the file
// is removed, the same trail object creates the folder and succeeds, so no failed state sticks to
// it.
TEST(AuditTrail, AFolderThatCannotHoldTheFileFailsAndRecovers) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/logs";
    testfiles::write(folder, "a file where the folder should be");
    AuditTrail trail(folder, "qarn");
    EXPECT_FALSE(trail.append({.event = AuditEvent::Login, .user = "a"}));
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(trail.append({.event = AuditEvent::Login, .user = "a"}));
}

// Each stamped entry carries its own time. The group is handed over in one call, yet every line
// lands in the file of its own month.
TEST(AuditTrail, AGroupSyncsOnceAndFollowsTheMonthItFallsIn) {
    QTemporaryDir dir;
    AuditTrail trail(dir.path() + "/logs", "qarn");
    const QDateTime november(QDate(2026, 11, 30), QTime(23, 59, 59));
    const QDateTime december(QDate(2026, 12, 1), QTime(0, 0, 0));
    ASSERT_TRUE(trail.appendGroup({{{.event = AuditEvent::Write, .target = "a"}, november},
                                   {{.event = AuditEvent::Write, .target = "b"}, december},
                                   {{.event = AuditEvent::Write, .target = "c"}, december}}));
    const QList<QByteArray> inNovember =
        testfiles::read(trail.fileFor(november.date())).split('\n');
    const QList<QByteArray> inDecember =
        testfiles::read(trail.fileFor(december.date())).split('\n');
    // One line plus the empty piece after the final newline.
    ASSERT_EQ(inNovember.size(), 2);
    EXPECT_TRUE(inNovember[0].contains(R"("target":"a")"));
    ASSERT_EQ(inDecember.size(), 3);
    EXPECT_TRUE(inDecember[0].contains(R"("target":"b")"));
    EXPECT_TRUE(inDecember[1].contains(R"("target":"c")"));
}

// The runtime trail lives in the program folder's logs_sistema folder and takes the executable's
// name. A file blocks that folder, so the first three writes fail.
TEST(AuditTrail, TheRuntimesTrailSendsEvenWhatItCannotAuditAndTellsItOnce) {
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    ProgramFolder::setExecutableName("audittest");
    const QString logs = dir.path() + "/logs_sistema";
    testfiles::write(logs, "not a folder");
    QStringList notices;
    // Collects every failure notice the runtime raises.
    SetAuditFailureNotice([&](const QString& text) { notices << text; });
    QObject link;
    QStringList sent;

    // The send callbacks must run even though their lines cannot be written. DrainAudit waits
    // until the pending groups have finished.
    WriteAuditThenSend({.event = AuditEvent::Write, .target = "a"}, &link, [&] { sent << "a"; });
    WriteAudit({.event = AuditEvent::Login, .user = "ana"});
    DrainAudit();
    WriteAuditThenSend({.event = AuditEvent::Write, .target = "b"}, &link, [&] { sent << "b"; });
    DrainAudit();
    EXPECT_EQ(sent, (QStringList{"a", "b"}));
    // Three failed writes across two drains raise a single notice, and that notice names the month
    // file.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("Audit_audittest_")) << notices[0].toStdString();

    // With the folder free, the next write succeeds, and the notice count stays at one.
    ASSERT_TRUE(QFile::remove(logs));
    WriteAudit({.event = AuditEvent::Write, .target = "c"});
    DrainAudit();
    // The file name comes from today's date because the runtime trail uses the real clock.
    const QByteArray file = testfiles::read(logs + "/Audit_audittest" +
                                            QDate::currentDate().toString(u"_yyyy_MM") + ".jsonl");
    EXPECT_TRUE(file.startsWith(R"({"time")") && file.contains(R"("target":"c")")) << file.data();
    EXPECT_EQ(notices.size(), 1);
    // Clears the hook so no later code appends to this test's dead local list.
    SetAuditFailureNotice({});
}

// AuditOrigin works as a scope guard. current() returns the display of the innermost live guard,
// or an empty string when none is alive.
TEST(AuditOrigin, TheInnermostDisplayIsTheOrigin) {
    EXPECT_EQ(AuditOrigin::current(), "");
    {
        const AuditOrigin outer("Tanques");
        {
            const AuditOrigin inner("Bombeo");
            EXPECT_EQ(AuditOrigin::current(), "Bombeo");
        }
        EXPECT_EQ(AuditOrigin::current(), "Tanques");
    }
    EXPECT_EQ(AuditOrigin::current(), "");
}

} // namespace

} // namespace qarn
