#pragma once

#include <QString>
#include <QStringList>

namespace qarn {

// The machine's running processes, by name, from /proc.
namespace ProcessList {

// One name per running process: the kernel's command name, completed from the
// command line where the kernel cut it short. Empty when /proc cannot be read.
QStringList runningProcessNames();

} // namespace ProcessList

// True when some running process's name contains `name` (any letter case).
bool IsProcessRunning(const QString& name);

// True when, besides the caller, another process whose name contains
// `executableName` (any letter case) runs. Any failure to list answers false.
bool IsAnotherInstanceRunning(const QString& executableName);

} // namespace qarn
