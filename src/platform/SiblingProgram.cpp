/*
 * Finds a companion program beside this one, preferring the bare name over the .exe name, and
 * starts it detached in the program folder.
 */
#include "platform/SiblingProgram.h"

#include "core/ProgramFolder.h"

#include <QFileInfo>
#include <QProcess>

namespace qarn {

QString SiblingProgramPath(const QString& name) {
    for (const QString& candidate :
         {ProgramFolder::file(name), ProgramFolder::file(name + QStringLiteral(".exe"))}) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return {};
}

bool RunSiblingProgram(const QString& name, const QString& arguments) {
    const QString program = SiblingProgramPath(name);
    if (program.isEmpty()) return false;
    // The whole text, spaces included, is passed as a single argument.
    const QStringList args = arguments.isEmpty() ? QStringList() : QStringList{arguments};
    return QProcess::startDetached(program, args, ProgramFolder::path());
}

} // namespace qarn
