// What auditing costs an operator station: 1,000 writes a second for ten
// seconds through the variable service, each put on disk (flushed and synced)
// in the audit trail before its frame goes to the socket. Measures the time
// of each write call, the time from each write to its frame going out, and
// the longest wait of the GUI thread between two ticks of its 1 ms timer:
// on the clock, and on the processor (the GUI thread's own work, without the
// time a loaded machine gave to other processes meanwhile).
//
// Two ways are run side by side, on the same disk under the same load:
//   - the audit writer (what the station does): the GUI thread hands the
//     entry over and goes on; the writer thread syncs each group once and
//     the group's frames go out after;
//   - inline: the entry synced on the GUI thread before each frame, the way
//     the station wrote its trail before the audit writer.
#include "core/AuditTrail.h"
#include "core/EventLog.h"
#include "core/ProgramFolder.h"
#include "link/ConnectionManager.h"
#include "link/VariableService.h"
#include "support/FakeStreamSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace qarn;

namespace {

constexpr int kPerSecond = 1000, kSeconds = 10, kWrites = kPerSecond * kSeconds;

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Figures {
    std::vector<double> callMs;   // the write call, on the GUI thread
    std::vector<double> onWireMs; // from the write asked to its frame sent
    qint64 longestStallNs = 0;
    qint64 longestStallCpuNs = 0; // the GUI thread's processor time in that stall
    qint64 longestBusyNs = 0;     // the most processor time between two ticks
    double seconds = 0;
    qsizetype framesSent = 0;
};

double at(std::vector<double> v, double fraction) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * fraction))];
}

void print(const char* name, const Figures& f) {
    std::printf("%s: %zu writes asked, %lld frames sent, in %.1f s (%.0f /s)\n", name,
                f.callMs.size(), static_cast<long long>(f.framesSent), f.seconds,
                double(f.framesSent) / f.seconds);
    std::printf("  write call       median %.3f ms   p99 %.3f ms   max %.3f ms\n",
                at(f.callMs, 0.5), at(f.callMs, 0.99), at(f.callMs, 1.0));
    std::printf("  asked to on wire median %.3f ms   p99 %.3f ms   max %.3f ms\n",
                at(f.onWireMs, 0.5), at(f.onWireMs, 0.99), at(f.onWireMs, 1.0));
    std::printf("  longest GUI-thread stall %.1f ms on the clock, of it %.1f ms its own work "
                "(target < 10 ms)\n",
                double(std::max<qint64>(0, f.longestStallNs - 1'000'000)) / 1e6,
                double(f.longestStallCpuNs) / 1e6);
    std::printf("  most GUI-thread work between two ticks %.1f ms\n",
                double(f.longestBusyNs) / 1e6);
}

// Paces `write` by the clock at kPerSecond for kSeconds from a 1 ms timer, as
// display timers and clicks would, and waits for the last frame.
Figures run(const QString& folder, bool inline_) {
    ProgramFolder::setPath(folder);
    FakeStreamSocket socket;
    ConnectionManager link(&socket, FrameSeparators{}, ConnectionSettings{});
    link.setPump([] {});
    link.load(false);
    socket.setState(StreamSocket::State::Connected);
    link.table().desglozarVariable_ModoSincronizar("0#Consigna.value#0#5#");
    VariableService service(link);
    AuditTrail trail(EventLog(folder, ProgramFolder::executableName()).folder(),
                     ProgramFolder::executableName());

    Figures f;
    f.callMs.reserve(kWrites);
    f.onWireMs.reserve(kWrites);
    QElapsedTimer run;
    std::vector<qint64> askedNs;
    askedNs.reserve(kWrites);
    socket.onSend = [&] {
        f.onWireMs.push_back(double(run.nsecsElapsed() - askedNs[size_t(f.framesSent)]) / 1e6);
        ++f.framesSent;
    };
    int value = 0;
    const std::function<void()> write = [&] {
        if (!inline_) {
            service.escribirVariable(QStringLiteral("Consigna"), ++value);
            return;
        }
        // The former way: synced here, then sent.
        const QString text = QString::number(++value);
        trail.append({.event = AuditEvent::Write,
                      .target = QStringLiteral("Consigna.VALUE"),
                      .oldValue = QStringLiteral("0"),
                      .newValue = text});
        link.enviarTramaEscritura(QStringLiteral("Consigna.VALUE"), text);
    };

    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    qint64 cpuAtTick = threadCpuNs();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.nsecsElapsed(), cpuGap = threadCpuNs() - cpuAtTick;
        if (gap > f.longestStallNs) {
            f.longestStallNs = gap;
            f.longestStallCpuNs = cpuGap;
        }
        f.longestBusyNs = std::max(f.longestBusyNs, cpuGap);
        sinceTick.restart();
        cpuAtTick = threadCpuNs();
        const qint64 due = std::min<qint64>(run.elapsed() * kPerSecond / 1000, kWrites);
        while (qint64(f.callMs.size()) < due) {
            askedNs.push_back(run.nsecsElapsed());
            QElapsedTimer clock;
            clock.start();
            write();
            f.callMs.push_back(double(clock.nsecsElapsed()) / 1e6);
            socket.sent.clear();
        }
        if (f.framesSent == kWrites) QCoreApplication::quit();
    });
    run.start();
    sinceTick.start();
    tick.start();
    QCoreApplication::exec();
    f.seconds = double(run.nsecsElapsed()) / 1e9;
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ProgramFolder::setExecutableName(QStringLiteral("auditbench"));
    QTemporaryDir writerDir, inlineDir;
    const Figures writer = run(writerDir.path(), false);
    DrainAudit();
    const Figures inlined = run(inlineDir.path(), true);
    print("audit writer (group commit off the GUI thread)", writer);
    print("inline (synced on the GUI thread before each frame)", inlined);
    return writer.framesSent == kWrites && inlined.framesSent == kWrites ? 0 : 1;
}
