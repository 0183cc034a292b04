// The alarm list under load: the simulator's alarm server (its own process)
// stands 5,000 alarms and then changes 1,000 a second for 30 seconds; this
// process is the station's side — the alarm monitor over TCP and its window,
// flashing rows included — and measures how many records it
// applies a second, how long the GUI thread ever waits, and what the list
// costs in memory.
#include "alarms/AlarmMonitor.h"
#include "alarms/AlarmSettings.h"
#include "alarms/AlarmTable.h"
#include "alarms/LstViewAlarmas.h"
#include "alarms/window/FrmClienteAlarmas.h"
#include "core/IniFile.h"
#include "core/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace qarn;

namespace {

// The simulator stands this many alarms; the listing phase waits until the bench's count of listed
// alarms, table.size() - 1, reaches it.
constexpr int kAlarms = 5000;
// Passed to the simulator as its alarm rate; the report sets the rate the list applied beside the
// rate the simulator says it sent.
constexpr int kRecordsPerSecond = 1000;
// Length of the measured run: the event loop is pumped for kSeconds * 1000 ms with a condition
// that never holds.
constexpr int kSeconds = 30;

// Reads the "VmRSS:" line of /proc/self/status, whose value is in kB, and divides by 1024: "VmRSS:
// 204800 kB" gives 200. It returns 0 when the file cannot be opened or has no such line, so the
// memory figure then reads 0.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').at(0).toDouble() / 1024;
    return 0;
}

// Listening on port 0 lets the system choose a free port. The probe is released on return, so the
// simulator can then bind the port it reports.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs the event loop in slices of at most 10 ms until done() holds, and returns false once more
// than ms milliseconds have passed. With a condition that never holds, it simply keeps the loop
// running for ms milliseconds.
bool pumpUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller chose one, so the window can be shown without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Keeps the settings file written below inside the temporary folder.
    ProgramFolder::setPath(dir.path());

    const quint16 port = freePort();
    QProcess sim;
    int sentLastSecond = 0;
    long sent = 0;
    // Each simulator line holding "alarm load: " reports a count as the first space-separated
    // token after those 12 characters. sentLastSecond keeps the latest count and sent keeps the
    // running total.
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&] {
        while (sim.canReadLine()) {
            const QByteArray line = sim.readLine();
            const int at = line.indexOf("alarm load: ");
            if (at < 0) continue;
            sentLastSecond = line.mid(at + 12).split(' ').at(0).toInt();
            sent += sentLastSecond;
        }
    });
    // The simulator's alarm server is given the port probed above, which the monitor is then set
    // to connect to.
    sim.start(QStringLiteral(PLANTSIM_PATH),
              {"--port", "0", "--alarm-port", QString::number(port), "--vars", "0", "--step-ms",
               "0", "--alarms", QString::number(kAlarms), "--alarm-rate",
               QString::number(kRecordsPerSecond)});
    // Gives up if the process does not start or reports no load within 10 s.
    if (!sim.waitForStarted() ||
        !pumpUntil([&] { return sent > 0 || sentLastSecond > 0; }, 10000)) {
        std::fprintf(stderr, "plantsim did not start its alarm load\n");
        return 1;
    }

    const QString settings = dir.path() + "/Sis_Config.ini";
    const QString section = QString::fromLatin1(AlarmSettings::kSection);
    // Written before the monitor loads its settings from the folder below.
    WriteIniValue(settings, section, "Config_Puerto_ServidorDeAlarmas", QString::number(port));
    WriteIniValue(settings, section, "Intervalos_Conexion_Con_Servidor", "1");
    WriteIniValue(settings, section, "Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor",
                  "100");

    // Baseline taken before the monitor and window exist, so listedMegabytes counts only what they
    // and the listed alarms add.
    const double before = residentMegabytes();
    AlarmMonitor monitor;
    FrmClienteAlarmas window(monitor);
    AlarmTable& table = monitor.table();
    LstViewAlarmas& model = monitor.list();
    long applied = 0;
    // Each dataChanged signal counts as one applied record, whatever the size of its index range.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++applied; });
    // A record changes its row, adds it, or (cleared, with only active
    // alarms shown) takes it off the list.
    const auto rows = [&](const QModelIndex&, int first, int last) { applied += last - first + 1; };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, rows);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, rows);
    monitor.setUser(QStringLiteral("operador"));
    monitor.load(dir.path() + "/");
    window.InicioDelFormulario();
    window.resize(1400, 900);
    window.show();

    QElapsedTimer clock;
    clock.start();
    // Waits up to 60 s for all kAlarms to be listed. The clock started after the window was shown,
    // so listedMs covers receiving and listing.
    if (!pumpUntil([&] { return table.size() - 1 >= kAlarms; }, 60000)) {
        std::fprintf(stderr, "only %d alarms listed\n", table.size() - 1);
        return 1;
    }
    const double listedMs = clock.nsecsElapsed() / 1e6;
    // Half a second more of the event loop, so the full list is painted before memory is read.
    pumpUntil([] { return false; }, 500); // the first paint of the full list
    const double listedMegabytes = residentMegabytes() - before;

    // The GUI thread's longest wait: a 5 ms timer that should never be late.
    QElapsedTimer sinceTick;
    // The 5 ms tick records the gap since the previous tick, and the longest gap is kept. Anything
    // over 5 ms is time the GUI thread spent busy.
    qint64 longestStallNs = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStallNs = std::max(longestStallNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    // Counters at the end of the listing phase, so the rates cover only the 30 s run.
    const long appliedBefore = applied, sentBefore = sent;
    sinceTick.start();
    tick.start();
    clock.restart();
    pumpUntil([] { return false; }, kSeconds * 1000);
    tick.stop();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const long appliedInRun = applied - appliedBefore;
    const long sentInRun = sent - sentBefore;
    // The simulator is stopped before the report is printed.
    sim.kill();
    sim.waitForFinished();

    std::printf("alarm list: %d alarms standing, then %d records/s for %d s\n", kAlarms,
                kRecordsPerSecond, kSeconds);
    std::printf("  %-40s %10.0f ms\n", "5,000 alarms received and listed", listedMs);
    std::printf("  %-40s %10.1f MB   (target < 20 MB)\n", "memory of the listed alarms",
                listedMegabytes);
    std::printf("  %-40s %10.0f /s   (sent %.0f /s)\n", "records applied", appliedInRun / seconds,
                sentInRun / seconds);
    std::printf("  %-40s %10.1f ms   (target < 50 ms)\n", "longest GUI-thread stall",
                std::max<qint64>(0, longestStallNs - 5'000'000) / 1e6);
    std::printf("  %-40s %10d rows\n", "rows in the table", table.size() - 1);
    return 0;
}
