/*
 * Builds the process list by reading each numeric /proc entry's comm file, lengthening names the
 * kernel cut short from the first command-line argument. Name searches reuse that list with
 * case-insensitive substring matching: countMatching stops once it reaches the count its caller
 * needs, and otherProcessNamed skips the caller's own pid. Each call rereads /proc.
 */
#include "platform/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace qarn {

namespace {

// The kernel keeps at most 15 characters of a command name.
constexpr qsizetype kCommLength = 15;

// Reads at most 4096 bytes; a missing or unreadable file, such as one of a process that exited,
// gives an empty array.
QByteArray readSmallFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

QString processName(const QString& procEntry) {
    QString comm =
        QString::fromLocal8Bit(readSmallFile(procEntry + QStringLiteral("/comm"))).trimmed();
    // A 15-character name may be cut; e.g. comm "abcdefghijklmno" with argv0
    // "/opt/abcdefghijklmnopq" gives "abcdefghijklmnopq".
    if (comm.size() < kCommLength) return comm;
    const QByteArray cmdline = readSmallFile(procEntry + QStringLiteral("/cmdline"));
    const QString argv0 =
        QFileInfo(QString::fromLocal8Bit(cmdline.left(cmdline.indexOf('\0')))).fileName();
    return argv0.startsWith(comm) ? argv0 : comm;
}

int countMatching(const QString& name, int stopAt) {
    int count = 0;
    for (const QString& process : ProcessList::runningProcessNames()) {
        // Stops at stopAt, so the count never exceeds it.
        if (process.trimmed().contains(name, Qt::CaseInsensitive) && ++count >= stopAt) break;
    }
    return count;
}

} // namespace

namespace ProcessList {

QList<RunningProcess> runningProcesses() {
    QList<RunningProcess> processes;
    const QStringList entries =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric) continue;
        const QString name = processName(QStringLiteral("/proc/") + entry);
        if (!name.isEmpty()) // a process that ended while we looked
            processes.append({pid, name});
    }
    return processes;
}

QStringList runningProcessNames() {
    QStringList names;
    for (const RunningProcess& process : runningProcesses())
        names.append(process.name);
    return names;
}

std::optional<RunningProcess> otherProcessNamed(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    // The caller's own pid is skipped so its own entry never matches.
    const qint64 self = ::getpid();
    for (const RunningProcess& process : runningProcesses())
        if (process.pid != self && process.name.trimmed().contains(name, Qt::CaseInsensitive))
            return process;
    return std::nullopt;
}

} // namespace ProcessList

bool IsProcessRunning(const QString& name) {
    return !name.isEmpty() && countMatching(name, 1) >= 1;
}

bool IsAnotherInstanceRunning(const QString& executableName) {
    // The caller always matches itself.
    return !executableName.isEmpty() && countMatching(executableName, 2) >= 2;
}

} // namespace qarn
