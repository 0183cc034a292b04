// A display script asks for a range of a history table with Func.RS and walks
// every row of it: 100,000 rows of an SQLite data source reached through ODBC,
// the embedded default. Measured: the query, reading all rows into the record
// set, and the script's loop over them (EOF, two fields, MoveNext per row).
#include "script/DatabaseFunctions.h"
#include "script/QtHostObject.h"
#include "vbscript/ScriptHost.h"

#include "SqliteDataSource.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRows = 100000;
constexpr auto kSource = "RecordSetBench";

// An ODBC data source of its own (ODBCINI) over a fresh SQLite file holding a
// history table of kRows rows, one every 25 seconds from 2026-12-01 on.
class HistorySource {
public:
    HistorySource() {
        if (!useSqliteDataSources(dir_.path(), dir_.filePath("history.sqlite"), {{kSource, {}}}))
            fail("cannot write odbc.ini");
        const QString error = runStatements(
            kSource,
            {"CREATE TABLE tendencia (fecha TIMESTAMP NOT NULL, valor DOUBLE)",
             "CREATE INDEX tendencia_fecha ON tendencia (fecha)",
             QStringLiteral("INSERT INTO tendencia WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                            "SELECT i + 1 FROM n WHERE i < %1) SELECT datetime('2026-12-01 "
                            "00:00:00', '+' || (i * 25) || ' seconds'), i % 100 FROM n")
                 .arg(kRows - 1),
             // The same rows with the time kept as TEXT, as the plant's history
             // keeper makes trend tables in SQLite.
             "CREATE TABLE tendencia_texto (fecha TEXT NOT NULL, valor DOUBLE)",
             "CREATE INDEX tendencia_texto_fecha ON tendencia_texto (fecha)",
             "INSERT INTO tendencia_texto SELECT * FROM tendencia"});
        if (!error.isEmpty()) fail(error);
    }

private:
    [[noreturn]] static void fail(const QString& why) {
        std::fprintf(stderr, "record set bench: %s\n", qPrintable(why));
        std::exit(1);
    }

    QTemporaryDir dir_;
};

void RsWalk100kRows(benchmark::State& state, const char* table) {
    static HistorySource source;
    qarn::DatabaseFunctions functions;
    functions.setDataSourceName([] { return QString::fromLatin1(kSource); });
    const std::string walk = "Dim rs, e\n"
                             "ok = Func.RS(\"" +
                             std::string(table) +
                             "\", #12/1/2026#, #1/31/2027#, rs, e)\n"
                             "n = 0 : total = 0\n"
                             "Do Until rs.EOF\n"
                             "  total = total + rs(\"valor\")\n"
                             "  last = rs(\"fecha\")\n"
                             "  n = n + 1\n"
                             "  rs.MoveNext\n"
                             "Loop\n";
    long rows = 0;
    for (auto _ : state) {
        vbs::ScriptHost host;
        host.addObject("Func", qarn::wrapQObject(&functions));
        if (!host.addCode(walk)) {
            state.SkipWithError(host.lastError().description.c_str());
            return;
        }
        vbs::Variant n;
        host.eval("n", n);
        rows = vbs::ToLong(n);
    }
    if (rows != kRows) state.SkipWithError("the script did not see every row");
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK_CAPTURE(RsWalk100kRows, TimestampColumn, "tendencia")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(RsWalk100kRows, TextTimeColumn, "tendencia_texto")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
