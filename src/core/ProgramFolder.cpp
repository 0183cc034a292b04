/*
 * Keeps the program folder and executable name in function-local statics, each filled from the
 * running executable on first use unless its setter stored a value before; file() builds on
 * path().
 */
#include "core/ProgramFolder.h"

#include "core/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qarn {

namespace {
QString& folder() {
    static QString value;
    return value;
}
QString& exeName() {
    static QString value;
    return value;
}
// /proc/self/exe is the Linux link to the running binary; canonicalFilePath resolves it and gives
// an empty text when it cannot.
QString runningExecutable() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}
} // namespace

namespace ProgramFolder {

QString path() {
    // Empty means unset, so a setPath with an empty text makes the next call derive the folder
    // again.
    if (folder().isEmpty()) folder() = QFileInfo(runningExecutable()).absolutePath();
    return folder();
}

void setPath(const QString& value) {
    QString p = Paths::internal(value);
    // Removes every trailing '/' but keeps a lone "/": "/opt/qarn//" becomes "/opt/qarn".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    folder() = p;
}

QString executableName() {
    if (exeName().isEmpty()) exeName() = QFileInfo(runningExecutable()).completeBaseName();
    return exeName();
}

void setExecutableName(const QString& name) {
    exeName() = name;
}

QString file(const QString& name) {
    return path() + u'/' + name;
}

} // namespace ProgramFolder

} // namespace qarn
