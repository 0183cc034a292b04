#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qarn {

// The machine's running processes, by name, from /proc.
namespace ProcessList {

// One name per running process: the kernel's command name, completed from the
// command line where the kernel cut it short. Empty when /proc cannot be read.
QStringList runningProcessNames();

struct RunningProcess {
    qint64 pid = 0;
    QString name;
};

// The running processes with their ids, named as runningProcessNames() names them.
QList<RunningProcess> runningProcesses();

// A process other than the caller whose name contains `name` (any letter
// case): the one that makes IsAnotherInstanceRunning answer true.
std::optional<RunningProcess> otherProcessNamed(const QString& name);

} // namespace ProcessList

// True when some running process's name contains `name` (any letter case).
bool IsProcessRunning(const QString& name);

// True when, besides the caller, another process whose name contains
// `executableName` (any letter case) runs. Any failure to list answers false.
bool IsAnotherInstanceRunning(const QString& executableName);

} // namespace qarn
