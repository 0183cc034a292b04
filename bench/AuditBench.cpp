// What auditing costs an operator station: 1,000 writes a second for ten
// seconds through the variable service, each put on disk (flushed and synced)
// in the audit trail before its frame goes to the socket. Measures the time
// of each write, audit included, and the longest wait of the GUI thread.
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
#include <vector>

using namespace qarn;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    ProgramFolder::setExecutableName(QStringLiteral("auditbench"));

    FakeStreamSocket socket;
    socket.setState(StreamSocket::State::Connected);
    ConnectionManager link(&socket, FrameSeparators{}, ConnectionSettings{});
    link.setPump([] {});
    link.load(false);
    link.table().desglozarVariable_ModoSincronizar("0#Consigna.value#0#5#");
    VariableService service(link);

    constexpr int kPerSecond = 1000, kSeconds = 10;
    std::vector<double> writeMs;
    writeMs.reserve(kPerSecond * kSeconds);
    QElapsedTimer sinceTick;
    qint64 longestStallNs = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    int value = 0;
    QElapsedTimer run;
    // The writes are paced by the clock: each tick sends the ones due by now.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestStallNs = std::max(longestStallNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
        const qint64 due =
            std::min<qint64>(run.elapsed() * kPerSecond / 1000, kPerSecond * kSeconds);
        while (qint64(writeMs.size()) < due) {
            QElapsedTimer clock;
            clock.start();
            service.escribirVariable(QStringLiteral("Consigna"), ++value);
            writeMs.push_back(clock.nsecsElapsed() / 1e6);
            socket.sent.clear();
        }
        if (int(writeMs.size()) == kPerSecond * kSeconds) app.quit();
    });
    run.start();
    sinceTick.start();
    tick.start();
    QCoreApplication::exec();
    const double seconds = run.nsecsElapsed() / 1e9;

    std::vector<double> sorted = writeMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("audited writes: %zu in %.1f s (%.0f /s)\n", sorted.size(), seconds,
                sorted.size() / seconds);
    std::printf("  time per write   median %.3f ms   p99 %.3f ms   max %.3f ms\n",
                sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back());
    std::printf("  longest GUI-thread stall %.1f ms (target < 10 ms)\n",
                std::max<qint64>(0, longestStallNs - 1'000'000) / 1e6);
    return 0;
}
