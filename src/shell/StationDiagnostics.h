#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdio>

namespace qarn {

class ProjectRegistry;

// A line of counts the station writes on standard output every so often
// (`--diagnostics SECONDS`), for whoever watches a long run without a
// debugger: the displays loaded, the display timers alive and running, the
// script hosts alive and the widgets alive. Over hours of cuts and
// reconnections they must come back to the same figures; growth is a leak.
// Memory and descriptors are read from outside (/proc/PID).
//
//     diagnostics displays=5 timers=81 timers-running=16 script-hosts=7 widgets=240
class StationDiagnostics : public QObject {
    Q_OBJECT
public:
    StationDiagnostics(const ProjectRegistry& registry, int seconds, std::FILE* out,
                       QObject* parent = nullptr);

    QString line() const;

private:
    const ProjectRegistry& registry_;
    std::FILE* out_;
    QTimer timer_;
};

} // namespace qarn
