#include "platform/Terminal.h"

#include "core/ProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qarn {

namespace Terminal {

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1 || qEnvironmentVariable("QARN_STDERR_IS_TERMINAL") == "1";
}

void tell(const QString& line) {
    if (!standardErrorIsTerminal()) return;
    std::fprintf(stderr, "%s: %s\n", ProgramFolder::executableName().toLocal8Bit().constData(),
                 line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace Terminal

void EnsureRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const uid_t uid = ::getuid();
    const QByteArray folder =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/qarn-runtime-%1").arg(uid));
    ::mkdir(folder.constData(), 0700);
    // Someone else's folder of that name, or one that is not private, is no
    // runtime folder: Qt would warn about it and fall back on its own.
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != uid)
        return;
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.constData(), 0700) != 0) return;
    ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
}

} // namespace qarn
