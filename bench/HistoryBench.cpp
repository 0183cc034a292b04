// The alarm history at plant scale: a history table of 1,000,000 rows over 30
// days in an SQLite file reached through ODBC, indexed on its time column, read
// by the history window as the operator uses it:
//   - one day queried and shown in the table view;
//   - the tree view of 10,000 rows;
//   - an export of 100,000 rows to a workbook, and how much memory the export
//     takes for 10,000 and for 100,000 rows: written in place, and beside it
//     through the window's export command, which writes off the window's
//     thread (with the longest pause of the window's event loop meanwhile).
// The database is made once (it takes a while) and kept beside the binary.
// Arguments name the parts to run ("day", "tree", "export"); none runs all.
#include "HistoryWriter.h"
#include "core/ProgramFolder.h"
#include "history/HistoryResult.h"
#include "history/HistorySettings.h"
#include "history/HistoryTableModel.h"
#include "history/HistoryTreeModel.h"
#include "history/HistoryWorkbook.h"
#include "history/OdbcConnection.h"
#include "history/window/FrmHistorial.h"
#include "history/window/HistoryDialogs.h"

#include "SqliteDataSource.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

using namespace qarn;

namespace {

constexpr qint64 kRows = 1'000'000;
constexpr int kDays = 30;
const QDateTime kStart(QDate(2026, 11, 1), QTime(0, 0, 0));

// Processor time of the whole process (every thread), in ms: on a machine
// shared with other work the wall-clock figures swell, this one much less.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
std::vector<double> lastCpu;   // of each showRange
std::vector<double> lastFirst; // of each showRange: its first screen, in ms

// Peak resident memory since the last reset, in MiB (Linux).
double peakMiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

qint64 count(const QString& dsn) {
    OdbcConnection c;
    if (!c.open(dsn)) return -1;
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("select count(*) from historyalarm")) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

bool makeDatabase(const QString& dsn) {
    plantsim::HistoryWriter writer;
    if (QString e = writer.open(dsn);
        !e.isEmpty() || !writer.dropTable(QStringLiteral("historyalarm")).isEmpty() ||
        !writer.createHistoryTable(QStringLiteral("historyalarm")).isEmpty()) {
        std::fprintf(stderr, "cannot make the table: %s\n", qPrintable(e));
        return false;
    }
    const char* const functions[] = {"Bombeo", "Tratamiento", "Almacenamiento", "Servicios", ""};
    const char* const categories[] = {"Nivel", "Presion", "Temperatura", "Caudal"};
    const char* const locations[] = {"Planta 1", "Planta 2", "Patio", "Sala", "Deposito", ""};
    const double step = double(kDays) * 86400.0 / double(kRows);
    QList<plantsim::HistoryRow> batch;
    for (qint64 i = 0; i < kRows; ++i) {
        plantsim::HistoryRow r;
        r.id = i + 1;
        r.fechaHora = kStart.addSecs(qint64(double(i) * step));
        r.variable = QStringLiteral("V%1").arg(i % 200 + 1, 4, 10, QLatin1Char('0'));
        r.valor = QString::number(double(i % 1000) / 10.0);
        r.varDesc = QStringLiteral("Variable de proceso ") + r.variable;
        r.estado = int(i % 14);
        r.reconocida = i % 3 ? 3 : 1;
        r.hrAct = r.fechaHora;
        if (i % 2) r.hrDesAct = r.fechaHora.addSecs(60);
        r.users = i % 3 ? QString() : QStringLiteral("operador,");
        r.funcion = QLatin1String(functions[i % 5]);
        r.categoria = QLatin1String(categories[i % 4]);
        r.ubicacion = QLatin1String(locations[i % 6]);
        batch << r;
        if (batch.size() == 50000 || i + 1 == kRows) {
            if (QString e = writer.writeHistory(QStringLiteral("historyalarm"), batch);
                !e.isEmpty()) {
                std::fprintf(stderr, "cannot write rows: %s\n", qPrintable(e));
                return false;
            }
            batch.clear();
        }
    }
    return true;
}

// Answers the export's save dialog with the bench's file and opens nothing.
class BenchDialogs : public HistoryDialogs {
public:
    void critical(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void information(const QString& text) override { critical(text); }
    QString saveFile(const QString&) override { return saveAs; }
    void open(const QString&) override {}

    QString saveAs;
};

template <class Done> bool pumpUntil(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 300000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Queries the range in the window and waits for it to show; the time taken.
double showRange(FrmHistorial& w, const QDateTime& from, const QDateTime& to) {
    w.findChild<QDateTimeEdit*>(QStringLiteral("DTPicker1"))->setDateTime(from);
    w.findChild<QDateTimeEdit*>(QStringLiteral("DTPicker2"))->setDateTime(to);
    // The window waits in its event loop as it does for an operator, rather
    // than spinning, which would take the processor from the query's thread.
    QEventLoop loop;
    auto c = QObject::connect(&w, &FrmHistorial::loaded, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    double firstMs = -1;
    // A long table query shows its first rows while the rest is read.
    auto first = QObject::connect(&w, &FrmHistorial::firstRowsShown, [&] {
        w.findChild<QTableView*>(QStringLiteral("DT_Grid"))->viewport()->repaint();
        firstMs = clock.nsecsElapsed() / 1e6;
    });
    clock.start();
    const double cpuBefore = cpuMs();
    w.MnuRefresh();
    loop.exec();
    // Shown: the visible view paints its first screen of rows.
    w.findChild<QTableView*>(QStringLiteral("DT_Grid"))->viewport()->repaint();
    w.findChild<QTreeView*>(QStringLiteral("TreeViewHistorial"))->viewport()->repaint();
    const double ms = clock.nsecsElapsed() / 1e6;
    lastCpu.push_back(cpuMs() - cpuBefore);
    lastFirst.push_back(firstMs < 0 ? ms : firstMs);
    QObject::disconnect(c);
    QObject::disconnect(first);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    const QString database =
        QCoreApplication::applicationDirPath() + QStringLiteral("/history-bench.sqlite");
    useSqliteDataSources(dir.path(), database, {{"HistoryBench", "Timeout = 5000\n"}});
    const QString dsn = QStringLiteral("HistoryBench");
    QFile settings(dir.filePath(QStringLiteral("Sis_Config.ini")));
    settings.open(QIODevice::WriteOnly);
    settings.write("[MOTOR_DE_BASE_DE_DATOS]\r\nSECCION=H\r\n[H]\r\nNombreDSN=HistoryBench\r\n");
    settings.close();

    if (count(dsn) != kRows) {
        std::printf("making the history table: %lld rows over %d days (once)...\n",
                    static_cast<long long>(kRows), kDays);
        QElapsedTimer t;
        t.start();
        if (!makeDatabase(dsn)) return 1;
        std::printf("  made in %.1f s\n", t.elapsed() / 1000.0);
    }

    QStringList parts;
    // Options meant for other benchmarks (scripts/bench passes them to all) name no part.
    for (const QString& a : app.arguments().mid(1))
        if (!a.startsWith(u'-')) parts << a;
    if (parts.isEmpty())
        parts = {QStringLiteral("day"), QStringLiteral("tree"), QStringLiteral("export")};

    QTemporaryDir project;
    BenchDialogs dialogs;
    FrmHistorial w(FrmHistorial::Context{project.path() + u'/', {}, QIcon(), &dialogs});
    w.show();
    pumpUntil([&] { return !w.busy(); });

    HistorySettings& s = historySettings();
    if (parts.contains(QStringLiteral("day"))) {
        std::vector<double> day;
        lastCpu.clear();
        lastFirst.clear();
        for (int i = 0; i < 3; ++i) {
            const QDate d = kStart.date().addDays(10 + i);
            day.push_back(showRange(w, QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(23, 59, 59))));
        }
        std::printf("one day in the table view (%lld rows): first screen median %.0f ms "
                    "(target < 1000 ms); all rows in median %.0f ms, processor %.0f ms\n",
                    static_cast<long long>(w.gridModel()->rowCount()), median(lastFirst),
                    median(day), median(lastCpu));
        {
            // Beside it: the rows read value by value through Qt's driver alone,
            // without a result, and the window's reading into a result.
            OdbcConnection c;
            c.open(dsn);
            QSqlQuery q(c.database());
            q.setForwardOnly(true);
            QElapsedTimer clock;
            clock.start();
            q.exec(s.consulta);
            const double execMs = clock.nsecsElapsed() / 1e6;
            qint64 rows = 0;
            const int columns = q.record().count();
            while (q.next()) {
                for (int i = 0; i < columns; ++i)
                    q.value(i);
                ++rows;
            }
            std::printf(
                "  beside it, Qt's driver value by value: execute %.0f ms, fetch of %lld rows "
                "%.0f ms\n",
                execMs, static_cast<long long>(rows), clock.nsecsElapsed() / 1e6 - execMs);
            QSqlQuery again(c.database());
            again.setForwardOnly(true);
            clock.restart();
            again.exec(s.consulta);
            HistoryResult result;
            readHistoryResult(again, result);
            std::printf(
                "  the window's read into a result (from the statement, times read): %.0f ms\n",
                clock.nsecsElapsed() / 1e6);
        }
    }

    if (parts.contains(QStringLiteral("tree"))) {
        s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
        std::vector<double> tree;
        lastCpu.clear();
        const QDateTime from(kStart.date().addDays(15), QTime(0, 0));
        const QDateTime to =
            from.addSecs(qint64(10000 * double(kDays) * 86400.0 / double(kRows)) - 1);
        for (int i = 0; i < 3; ++i)
            tree.push_back(showRange(w, from, to));
        std::printf("tree view of %lld rows (%lld nodes): median %.0f ms (target < 1000 ms), "
                    "processor %.0f ms\n",
                    static_cast<long long>(w.gridModel()->rowCount()),
                    static_cast<long long>(w.treeModel()->tree().size()), median(tree),
                    median(lastCpu));
        s.Tipo_VISTA = QStringLiteral("VISTA_DATAGRID");
    }

    if (parts.contains(QStringLiteral("export"))) {
        for (const qint64 rows : {qint64(10000), qint64(100000)}) {
            const QDateTime exportFrom(kStart.date().addDays(5), QTime(0, 0));
            showRange(w, exportFrom,
                      exportFrom.addSecs(
                          qint64(double(rows) * double(kDays) * 86400.0 / double(kRows)) - 1));
            const ResultGrid grid(w.gridModel()->result()); // as the window exports
            const double before = peakMiB();
            resetPeak();
            const double base = peakMiB();
            QElapsedTimer clock;
            clock.start();
            const double cpuBefore = cpuMs();
            const QString error = HistoryWorkbook::write(
                dir.filePath(QStringLiteral("export.xlsx")), grid, QStringLiteral("bench"));
            const double ms = clock.nsecsElapsed() / 1e6;
            const double cpu = cpuMs() - cpuBefore;
            if (!error.isEmpty()) {
                std::fprintf(stderr, "export: %s\n", qPrintable(error));
                return 1;
            }
            std::printf("export of %lld rows: %.0f ms (processor %.0f ms), memory +%.1f MiB over "
                        "the %.0f MiB held (target < 5000 ms, memory independent of rows)\n",
                        static_cast<long long>(grid.rowCount()), ms, cpu, peakMiB() - base,
                        std::max(before, base));

            // The same rows through the window's command: the workbook is
            // written on the export's thread while the window's event loop
            // runs; a timer there measures its longest pause.
            dialogs.saveAs = dir.filePath(QStringLiteral("export-window.xlsx"));
            resetPeak();
            const double windowBase = peakMiB();
            QEventLoop loop;
            bool saved = false;
            auto done = QObject::connect(&w, &FrmHistorial::exported, [&](bool ok) {
                saved = ok;
                loop.quit();
            });
            QElapsedTimer sinceTick;
            double longestPause = 0;
            QTimer tick;
            QObject::connect(&tick, &QTimer::timeout, [&] {
                longestPause = std::max(longestPause, sinceTick.nsecsElapsed() / 1e6);
                sinceTick.restart();
            });
            clock.restart();
            const double windowCpuBefore = cpuMs();
            sinceTick.start();
            tick.start(10);
            w.MnuExportar();
            const double commandMs = clock.nsecsElapsed() / 1e6;
            loop.exec();
            const double windowMs = clock.nsecsElapsed() / 1e6;
            const double windowCpu = cpuMs() - windowCpuBefore;
            const double pauseExporting = std::exchange(longestPause, 0.0);
            QObject::disconnect(done);
            // Beside it: the longest pause of the same timer over a second of
            // the window idle, what the loaded machine alone costs.
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            loop.exec();
            tick.stop();
            if (!saved) {
                std::fprintf(stderr, "export through the window: %s\n", qPrintable(w.statusText()));
                return 1;
            }
            std::printf(
                "  through the window, written off its thread: %.0f ms (processor %.0f ms), "
                "the command returned in %.0f ms, the window's longest pause %.0f ms "
                "(idle: %.0f ms), memory +%.1f MiB\n",
                windowMs, windowCpu, commandMs, pauseExporting, longestPause,
                peakMiB() - windowBase);
        }
    }
    w.close();
    return 0;
}
