/*
 * Tests HistoryExportRunner, which writes a history result to a workbook away from the calling
 * thread: start returns at once, progress reports rows written against the total, and finished
 * gives the path and an error text that is empty on success. Both signals arrive through the
 * calling thread's event loop, so every fixture makes sure a QCoreApplication exists, and the
 * tests wait with waitFor until the runner is no longer busy. A test run on each back end reads
 * real rows through HistoryQueryRunner and compares the runner's workbook with one
 * HistoryWorkbook::write makes directly, apart from the member that holds the creation time.
 */
#include "history/HistoryExportRunner.h"

#include "history/HistoryQuery.h"
#include "history/HistoryQueryRunner.h"
#include "history/HistorySettings.h"
#include "history/HistoryWorkbook.h"
#include "support/OdbcTestDatabases.h"
#include "support/WaitFor.h"
#include "support/ZipReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace qarn {
namespace {

// Progress and the end of an export come back through the event loop of
// the asking thread.
void needEventLoop() {
    // Only one QCoreApplication may exist in a process; the statics keep it, and the argc and argv
    // that Qt requires to outlive it, alive until the process ends.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "history_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// A history result of `rows` rows in the columns and kinds of values the
// table view holds.
std::shared_ptr<const HistoryResult> manyRows(qsizetype rows) {
    auto r = std::make_shared<HistoryResult>();
    r->columns = {QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Variable_Nombre"),
                  QStringLiteral("Valor"), QStringLiteral("Descripcion_de_Variable")};
    const QDateTime start(QDate(2026, 12, 4), QTime(0, 0));
    r->rows.reserve(size_t(rows));
    for (qsizetype i = 0; i < rows; ++i)
        r->rows.push_back({int(i + 1), start.addSecs(i), QStringLiteral("TK%1_NIVEL").arg(i % 50),
                           QString::number(double(i % 1000) / 10.0),
                           QStringLiteral("Nivel del tanque %1").arg(i % 50)});
    return r;
}

// The members of a workbook, but for the one that records when it was made.
QMap<QString, QByteArray> contents(const QString& path) {
    QMap<QString, QByteArray> members = testzip::readAll(path);
    // Removing that member lets two workbooks written at different moments compare equal.
    members.remove(QStringLiteral("docProps/core.xml"));
    return members;
}

class HistoryExportRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        needEventLoop();
        ASSERT_TRUE(dir_.isValid());
    }
    QString path(const char* name = "report.xlsx") const {
        return dir_.filePath(QLatin1String(name));
    }

private:
    QTemporaryDir dir_;
};

// The window's event loop goes on while a big export is written: a timer
// fires meanwhile, and the rows written are told as they go, up to all.
TEST_F(HistoryExportRunnerTest, TheAskingThreadRunsOnWhileRowsAreWrittenAndCounted) {
    const qsizetype total = 30000;
    HistoryExportRunner runner;
    QList<qsizetype> written;
    // Every report must carry the full row count as its second value.
    QObject::connect(&runner, &HistoryExportRunner::progress, [&](qsizetype w, qsizetype t) {
        EXPECT_EQ(t, total);
        written << w;
    });
    // The placeholder stays if finished never fires, so the empty-error check below fails rather
    // than passing by default.
    QString error = QStringLiteral("not finished");
    QObject::connect(&runner, &HistoryExportRunner::finished,
                     [&](const QString& p, const QString& e) {
                         EXPECT_EQ(p, path());
                         error = e;
                     });
    int ticksWhileWriting = 0;
    QTimer timer;
    // A zero-interval timer fires on each pass of the event loop; busy() converts to 1 only while
    // the export is under way, so each tick during the write adds one.
    QObject::connect(&timer, &QTimer::timeout, [&] { ticksWhileWriting += runner.busy(); });
    timer.start(0);

    ASSERT_TRUE(runner.start(path(), manyRows(total), {}, QStringLiteral("stamp")));
    EXPECT_TRUE(runner.busy()) << "the call returns before the workbook is written";
    // The refused second start must also leave no file behind, as checked at the end.
    EXPECT_FALSE(runner.start(path("second.xlsx"), manyRows(1), {}, QStringLiteral("stamp")))
        << "one export at a time";
    // Up to two minutes, for thirty thousand rows.
    ASSERT_TRUE(testsupport::waitFor([&] { return !runner.busy(); }, 120000));

    EXPECT_EQ(error, QString());
    EXPECT_GT(ticksWhileWriting, 0);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.back(), total);
    // Counts never go down, end at the total and arrive more than once.
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
    EXPECT_GT(written.size(), 1) << "told as it goes, not only at the end";
    EXPECT_FALSE(QFile::exists(path("second.xlsx")));
}

// A runner that goes while writing (the window is destroyed) stops the
// export and leaves no half-written report behind.
TEST_F(HistoryExportRunnerTest, DestroyingTheRunnerStopsTheExportAndRemovesTheFile) {
    // Held by pointer so the runner can be destroyed while its export is still running.
    auto runner = std::make_unique<HistoryExportRunner>();
    bool started = false;
    QObject::connect(runner.get(), &HistoryExportRunner::progress, [&] { started = true; });
    ASSERT_TRUE(runner->start(path(), manyRows(100000), {}, QStringLiteral("stamp")));
    // The first progress report shows the file is being written when the runner is destroyed.
    ASSERT_TRUE(testsupport::waitFor([&] { return started; }, 120000));
    runner.reset();
    EXPECT_FALSE(QFile::exists(path()));
}

// The history's own rows from each back end, exported on the runner's thread
// with a column hidden, make the very workbook the export writes in place.
class HistoryExportDatabaseTest : public testdb::BothDatabases {
protected:
    void SetUp() override {
        needEventLoop();
        ASSERT_TRUE(dir_.isValid());
        // The event loop and the folder are set up before the database part, whose failing
        // assertions end SetUp early.
        BothDatabases::SetUp();
        ASSERT_EQ(testdb::recreateHistoryTable(backend()), QString());
        QList<plantsim::HistoryRow> rows;
        // 2500 rows 30 seconds apart from midnight stay within the queried day: the last one is at
        // 20:50.
        for (int i = 1; i <= 2500; ++i) {
            plantsim::HistoryRow r;
            r.id = i;
            r.fechaHora = QDateTime(QDate(2026, 12, 4), QTime(0, 0)).addSecs(i * 30);
            r.hrAct = r.fechaHora;
            r.variable = QStringLiteral("TK%1_NIVEL").arg(i % 7);
            r.valor = QString::number(i * 0.25);
            // Every third row has an empty description, and the state runs through 0 to 13.
            r.varDesc = i % 3 ? QStringLiteral("Nivel") : QString();
            r.estado = i % 14;
            r.funcion = QStringLiteral("Bombeo");
            rows << r;
        }
        ASSERT_EQ(testdb::insertHistoryRows(backend(), rows), QString());
    }
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

private:
    QTemporaryDir dir_;
};

TEST_P(HistoryExportDatabaseTest, TheExportOffTheAskingThreadWritesTheSameWorkbook) {
    HistorySettings settings;
    settings.desde = QDateTime(QDate(2026, 12, 4), QTime(0, 0));
    settings.hasta = QDateTime(QDate(2026, 12, 4), QTime(23, 59));
    HistoryQueryRunner query;
    std::shared_ptr<HistoryQueryOutcome> outcome;
    QObject::connect(&query, &HistoryQueryRunner::finished,
                     [&](std::shared_ptr<HistoryQueryOutcome> o) { outcome = o; });
    query.run(dsn(), ConstruirConsultaHistoricos(settings));
    ASSERT_TRUE(testsupport::waitFor([&] { return outcome != nullptr; }));
    ASSERT_TRUE(outcome->ok) << outcome->error.description.toStdString();
    // The outcome's rows move into a shared const result that the runner can read from its own
    // thread while the test holds it too.
    auto rows = std::make_shared<const HistoryResult>(std::move(outcome->result));
    ASSERT_EQ(rows->rowCount(), 2500);
    // The first column, ID, is hidden; the lambda passed to ResultGrid below hides the same
    // column, so both workbooks hold the same grid.
    const std::vector<bool> hidden{true}; // ID
    // The same stamp goes to both writes, so it cannot make the workbooks differ.
    const QString stamp = QStringLiteral("04/12/26 - 10:21:00");

    HistoryExportRunner runner;
    QString error = QStringLiteral("not finished");
    qsizetype last = 0;
    QObject::connect(&runner, &HistoryExportRunner::progress,
                     [&](qsizetype written, qsizetype) { last = written; });
    QObject::connect(&runner, &HistoryExportRunner::finished,
                     [&](const QString&, const QString& e) { error = e; });
    ASSERT_TRUE(runner.start(path("thread.xlsx"), rows, hidden, stamp));
    ASSERT_TRUE(testsupport::waitFor([&] { return !runner.busy(); }));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(last, 2500);

    const ResultGrid grid(*rows, [&](int column) { return column == 0; });
    ASSERT_EQ(HistoryWorkbook::write(path("direct.xlsx"), grid, stamp), QString());
    const auto direct = contents(path("direct.xlsx"));
    ASSERT_TRUE(direct.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Every member but the creation time must match byte for byte.
    EXPECT_EQ(contents(path("thread.xlsx")), direct);
}

// Instantiates the test once for each back end.
INSTANTIATE_FOR_BOTH_DATABASES(HistoryExportDatabaseTest);

} // namespace
} // namespace qarn
