/*
 * Writes the diagnostics line on a timer this object owns: the constructor sets the interval and
 * starts it, and each tick prints one line and flushes the stream so a watcher sees it at once.
 * line() reads the counts live each time from the registry, the display timers, the script hosts
 * and Qt.
 */
#include "shell/StationDiagnostics.h"

#include "display/window/TimerControl.h"
#include "shell/ProjectRegistry.h"
#include "vbscript/ScriptHost.h"

#include <QApplication>

namespace qarn {

StationDiagnostics::StationDiagnostics(const ProjectRegistry& registry, int seconds, std::FILE* out,
                                       QObject* parent)
    : QObject(parent), registry_(registry), out_(out) {
    // The interval is in milliseconds: 30 seconds gives 30000.
    timer_.setInterval(seconds * 1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        std::fprintf(out_, "%s\n", qPrintable(line()));
        std::fflush(out_);
    });
    timer_.start();
}

QString StationDiagnostics::line() const {
    return QStringLiteral(
               "diagnostics displays=%1 timers=%2 timers-running=%3 script-hosts=%4 widgets=%5")
        .arg(registry_.windows().size())
        .arg(TimerControl::liveCount())
        .arg(TimerControl::runningCount())
        .arg(vbs::ScriptHost::liveCount())
        .arg(QApplication::allWidgets().size());
}

} // namespace qarn
