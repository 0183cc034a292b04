// A trend chart at plant scale: ten pens of one day at one sample a second
// (864,000 samples) in a trend table of an SQLite file reached through ODBC,
// read and drawn by the chart component, then kept live at a 1 s refresh.
// Figures:
//   - the first picture with the day drawn, from the start (targets < 500 ms);
//   - where that goes: the history read alone, one paint alone;
//   - the processor share while live at a 1 s refresh (target < 5 % of a core);
//   - the memory the chart holds, and the process's peak (target < 100 MB);
//   - side by side, one paint of the day reduced to pixel columns against the
//     same samples drawn as a plain polyline.
// The table is made afresh each run, ending now, since a chart shows the
// present.
#include "history/OdbcConnection.h"
#include "objects/TrendHistory.h"
#include "objects/window/TrendChart.h"

#include "SqliteDataSource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace qarn;

namespace {

constexpr int kPens = 10;
constexpr int kSeconds = 86'400;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Resident memory now (VmRSS) or at its peak (VmHWM), in MiB.
double memoryMiB(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString column(int pen) {
    return QStringLiteral("V%1").arg(pen);
}

double sampleValue(int pen, int second) {
    return 50 + 40 * std::sin(second / (600.0 + 97 * pen)) + (second * 7919 + pen * 31) % 13 * 0.1;
}

bool makeTable(const QString& dsn, const QDateTime& end) {
    OdbcConnection c;
    if (!c.open(dsn)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(dsn),
                     qPrintable(c.lastError().description));
        return false;
    }
    QSqlDatabase db = c.database();
    QSqlQuery q(db);
    QStringList columns;
    for (int p = 1; p <= kPens; ++p)
        columns << column(p) + QStringLiteral(" DOUBLE PRECISION");
    if (!q.exec(QStringLiteral("CREATE TABLE Tendencias (Fecha TEXT NOT NULL, %1)")
                    .arg(columns.join(QStringLiteral(", "))))) {
        std::fprintf(stderr, "create: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
    q.exec(QStringLiteral("CREATE INDEX Tendencias_Fecha ON Tendencias (Fecha)"));
    db.transaction();
    const QDateTime start = end.addSecs(-kSeconds);
    // Rows of many values in one statement: the ODBC round trip per row is
    // what makes filling a day slow.
    constexpr int kRowsPerInsert = 200;
    for (int s = 0; s < kSeconds; s += kRowsPerInsert) {
        QStringList rows;
        for (int r = s; r < std::min(kSeconds, s + kRowsPerInsert); ++r) {
            QStringList values{
                u'\'' + start.addSecs(r).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\''};
            for (int p = 1; p <= kPens; ++p)
                values << QString::number(sampleValue(p, r), 'f', 3);
            rows << u'(' + values.join(u',') + u')';
        }
        if (!q.exec(QStringLiteral("INSERT INTO Tendencias VALUES ") + rows.join(u','))) {
            std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return db.commit();
}

void configure(TrendChart& chart, const QString& dsn) {
    chart.setProperty("Title", "Diez plumas, un día");
    chart.setProperty("VerLeyenda", true);
    chart.setProperty("ViewToolBar", true);
    chart.setProperty("RefreshTime", 1000.0);
    chart.setProperty("GridXTimeSpan", "1d");
    chart.setProperty("ConfigDSN_GlobalDB", dsn);
    chart.setProperty("GridYLeftLabels", true);
    chart.setProperty("GridXBottomLabels", true);
    for (int p = 1; p <= kPens; ++p) {
        const QByteArray pen = "PEN" + QByteArray::number(p);
        chart.setProperty(pen + "DB_Table", "Tendencias");
        chart.setProperty(pen + "DB_Column_X", "Fecha");
        chart.setProperty(pen + "DB_Column_Y", column(p));
        chart.setProperty(pen + "Variable", column(p));
        chart.setProperty(pen + "ValueOnButton", 0.0);
        chart.setProperty(pen + "ValueOnTop", 100.0);
    }
    chart.Apply();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    useSqliteDataSources(dir.path(), dir.filePath(QStringLiteral("trend.sqlite")),
                         {{"TrendBench", "Timeout = 5000\n"}});
    const QString dsn = QStringLiteral("TrendBench");

    std::printf("making the trend table: %d pens x %d s (one day at 1 sample/s)...\n", kPens,
                kSeconds);
    QElapsedTimer clock;
    clock.start();
    if (!makeTable(dsn, QDateTime::currentDateTime())) return 1;
    std::printf("  made in %.1f s\n", clock.elapsed() / 1000.0);

    const double rssBefore = memoryMiB("VmRSS:");
    int tick = 0;
    TrendChart chart(nullptr, [&tick](const QString& variable) -> std::optional<double> {
        return sampleValue(variable.mid(1).toInt(), kSeconds + tick);
    });
    chart.resize(1200, 600);
    configure(chart, dsn);
    chart.show();
    QCoreApplication::processEvents();

    std::vector<double> firstWall, firstCpu, dayWall, dayCpu;
    double rssFirst = 0;
    for (int run = 0; run < 5; ++run) {
        chart.Start(false);
        const double cpu0 = cpuMs();
        clock.restart();
        // Waiting in the event loop, as a station does: a loop that spins
        // would take the processor from the loader's thread.
        QEventLoop begun, whole;
        QObject::connect(&chart, &TrendChart::historyBegun, &begun, &QEventLoop::quit);
        QObject::connect(&chart, &TrendChart::historyArrived, &whole, &QEventLoop::quit);
        chart.Start(true);
        begun.exec();
        chart.repaint();
        firstWall.push_back(clock.nsecsElapsed() / 1e6);
        firstCpu.push_back(cpuMs() - cpu0);
        if (!chart.historyLoaded()) whole.exec();
        chart.repaint();
        dayWall.push_back(clock.nsecsElapsed() / 1e6);
        dayCpu.push_back(cpuMs() - cpu0);
        if (run == 0) rssFirst = memoryMiB("VmRSS:");
    }
    size_t samples = 0;
    for (const TrendPen& pen : chart.view().pens())
        samples += pen.samples.size();
    // On a machine shared with other work the wall-clock figures swell; the
    // processor time (every thread of the process) much less.
    std::printf("first picture, the newest hour drawn: median %.0f ms wall, %.0f ms processor "
                "(target < 500 ms)\n",
                median(firstWall), median(firstCpu));
    std::printf("the whole day drawn (%zu samples): median %.0f ms wall, %.0f ms processor\n",
                samples, median(dayWall), median(dayCpu));

    {
        std::vector<double> read, readCpu;
        ChartSettings s = chart.view().settings();
        for (int run = 0; run < 3; ++run) {
            timespec t0{}, t1{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
            clock.restart();
            const TrendHistoryResult r =
                readTrendHistory(penHistorySources(s), QDateTime::currentDateTime().addDays(-1),
                                 QDateTime::currentDateTime());
            read.push_back(clock.nsecsElapsed() / 1e6);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
            readCpu.push_back(double(t1.tv_sec - t0.tv_sec) * 1e3 +
                              double(t1.tv_nsec - t0.tv_nsec) / 1e6);
        }
        std::printf("  of which the history read: %.0f ms wall, %.0f ms processor (on the "
                    "loader's thread, in pieces of time)\n",
                    median(read), median(readCpu));
    }
    std::printf("memory: the chart with its day adds %.0f MiB to the process (%.0f MiB after five "
                "starts and three more reads); the process's peak %.0f MiB, %.0f MiB of it "
                "before the chart was made (target < 100 MB)\n",
                rssFirst - rssBefore, memoryMiB("VmRSS:") - rssBefore, memoryMiB("VmHWM:"),
                rssBefore);

    {
        // Live at a 1 s refresh: the event loop runs as a station's does.
        const int seconds = 30;
        const double cpu0 = cpuMs();
        clock.restart();
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] { ++tick; });
        counter.start(1000);
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double share = (cpuMs() - cpu0) / double(clock.elapsed()) * 100;
        std::printf("live at a 1 s refresh for %d s: %.2f %% of one core (target < 5 %%)\n",
                    seconds, share);
    }

    {
        // The same day drawn two ways into one picture of the plot's size.
        QImage image(1200, 600, QImage::Format_RGB32);
        const TrendView& view = chart.view();
        const auto reduced = [&] {
            QPainter p(&image);
            image.fill(Qt::white);
            const TrendLook look = trendLookOf(view.settings());
            drawTrend(p, view, look, layTrendOut(view, look, image.rect()), {});
        };
        const auto polyline = [&] {
            QPainter p(&image);
            image.fill(Qt::white);
            const QRect plot = layTrendOut(view, trendLookOf(view.settings()), image.rect()).plot;
            for (const TrendPen& pen : view.pens()) {
                QPolygonF points;
                points.reserve(qsizetype(pen.samples.size()));
                const auto [low, high] = view.valueRange(pen.number);
                for (size_t i = 0; i < pen.samples.size(); ++i)
                    points << QPointF(xOfTime(view, plot, pen.samples.times()[i]),
                                      plot.bottom() - (pen.samples.values()[i] - low) *
                                                          plot.height() / (high - low));
                p.drawPolyline(points);
            }
        };
        const auto time = [&](const auto& draw, int times) {
            clock.restart();
            for (int i = 0; i < times; ++i)
                draw();
            return clock.nsecsElapsed() / 1e6 / times;
        };
        int times = 1;
        while (time(reduced, times) * times < 200)
            times *= 2;
        const double reducedMs = time(reduced, times);
        const double once = time(polyline, 1);
        const double polylineMs = time(polyline, std::max(1, int(std::ceil(200 / once))));
        std::printf("one paint of the day, side by side: reduced to pixel columns %.1f ms; "
                    "every sample as a polyline %.1f ms (%.0fx)\n",
                    reducedMs, polylineMs, polylineMs / reducedMs);
    }
    chart.Start(false);
    return 0;
}
