// A display's data grid filled by Func.Consultar from an SQLite history table
// of a million rows reached through ODBC (the embedded default), until its
// first picture is drawn. Side by side: the grid as it binds (reading its rows
// a piece at a time, as the view shows them) and the same grid handed every
// row read up front, for 100,000 rows; then the grid over all million rows,
// and the export of 100,000 rows through the grid.
//
// One iteration is one bind and first picture. "rows_read" is what the grid
// had read when its picture was done. The SQLite driver reads a result whole
// when the statement runs unless its data source says "StepAPI = 1"; the
// grid over all million rows is measured both ways.
#include "display/window/DataGridControl.h"
#include "script/DatabaseFunctions.h"
#include "script/RecordSetModel.h"
#include "script/ScriptDatabase.h"

#include "SqliteDataSource.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 1'000'000;
constexpr auto kSource = "DataGridBench";
constexpr auto kSteppingSource = "DataGridBenchStepping";

[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "data grid bench: %s\n", qPrintable(why));
    std::exit(1);
}

// An ODBC data source of its own (ODBCINI) over a fresh SQLite file holding an
// alarm history of kRows rows, one every 5 seconds from 2026-12-01 on.
class HistorySource {
public:
    HistorySource() {
        if (!useSqliteDataSources(dir_.path(), dir_.filePath("history.sqlite"),
                                  {{kSource, {}}, {kSteppingSource, "StepAPI = 1\n"}}))
            fail("cannot write odbc.ini");
        const QString error = runStatements(
            kSource,
            {"CREATE TABLE historyalarm (id INTEGER PRIMARY KEY, hora TEXT, variable TEXT, valor "
             "DOUBLE, estado TEXT, reconocida TEXT)",
             QStringLiteral(
                 "INSERT INTO historyalarm WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                 "FROM n WHERE i < %1) SELECT i, datetime('2026-12-01 00:00:00', '+' || (i * 5) || "
                 "' seconds'), 'Tanque' || (i % 3), i % 100, 'Alta', 'No' FROM n")
                 .arg(kRows - 1),
             "CREATE INDEX historyalarm_hora ON historyalarm (hora)"});
        if (!error.isEmpty()) fail(error);
    }

private:
    QTemporaryDir dir_;
};

QString newestFirst(int rows) {
    return QStringLiteral("select hora, variable, valor, estado, reconocida from historyalarm "
                          "order by hora desc limit %1")
        .arg(rows);
}

struct Grid {
    explicit Grid(const char* source = kSource) {
        grid.resize(800, 400);
        grid.show();
        functions.setDataSourceName([source] { return QString::fromLatin1(source); });
    }
    qarn::DataGridControl grid;
    qarn::DatabaseFunctions functions;
};

// Func.Consultar as scripts call it, then the first picture.
// state.range(1): 1 when the data source steps through the rows.
void ConsultarThenFirstPicture(benchmark::State& state) {
    static HistorySource source;
    Grid g(state.range(1) ? kSteppingSource : kSource);
    const QString sql = newestFirst(int(state.range(0)));
    for (auto _ : state) {
        if (!g.functions.Consultar(sql, &g.grid)) fail("Consultar failed");
        benchmark::DoNotOptimize(g.grid.grab());
    }
    state.counters["rows_read"] = g.grid.ApproxCount();
}

// The same rows read to the last before the grid gets them.
void AllRowsUpFrontThenFirstPicture(benchmark::State& state) {
    static HistorySource source;
    Grid g;
    const QString sql = newestFirst(int(state.range(0)));
    for (auto _ : state) {
        QString error;
        auto rows = qarn::ScriptDatabase::query(QString::fromLatin1(kSource), sql, error);
        if (!rows) fail(error);
        g.grid.setDataSource(std::make_unique<qarn::RecordSetModel>(std::move(rows)));
        benchmark::DoNotOptimize(g.grid.grab());
    }
    state.counters["rows_read"] = g.grid.ApproxCount();
}

// Func.ExportDT of the bound grid: every row, read on the way.
void ExportDTOfTheGrid(benchmark::State& state) {
    static HistorySource source;
    Grid g;
    QTemporaryDir dir;
    const QString sql = newestFirst(int(state.range(0)));
    for (auto _ : state) {
        if (!g.functions.Consultar(sql, &g.grid)) fail("Consultar failed");
        QString path = dir.filePath("grilla.csv");
        QString format = QStringLiteral("CSV");
        if (!g.functions.ExportDT(&g.grid, path, format, ";", "", "", "")) fail("ExportDT failed");
    }
    state.counters["rows_read"] = g.grid.ApproxCount();
}

BENCHMARK(ConsultarThenFirstPicture)
    ->Args({100'000, 0})
    ->Args({kRows, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
// Some tens of milliseconds a bind: more of them, for a measurable whole.
BENCHMARK(ConsultarThenFirstPicture)
    ->Args({kRows, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);
BENCHMARK(AllRowsUpFrontThenFirstPicture)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(ExportDTOfTheGrid)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
