/*
 * Checks each display a project lists, first whether its entry exists and, only for those present,
 * whether its .dis file passes the version check.
 */
#include "core/ProjectCheck.h"

#include "core/Paths.h"

#include <QFile>

namespace qarn {

ProjectProblems checkProject(const ProjectFile& project) {
    ProjectProblems problems;
    for (const QString& name : project.displays) {
        const QString bracketed = u'[' + name + u']';
        // The entry is folder + name without ".dis", so an entry that exists while its .dis file
        // cannot be opened is reported as incompatible, not missing.
        if (!FileExists(project.displayEntry(name)))
            problems.missingDisplays.append(bracketed);
        else if (!checkear_versiones_de_pantallas(project.displayFile(name)))
            problems.incompatibleDisplays.append(bracketed);
    }
    return problems;
}

bool checkear_versiones_de_pantallas(const QString& displayFile) {
    QFile file(Paths::internal(displayFile));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray last;
    // Reads at most two lines of up to 1 MiB each; an empty file leaves last empty and so fails
    // the check.
    for (int i = 0; i < 2 && !file.atEnd(); ++i)
        last = file.readLine(1 << 20);
    return last.toUpper().contains("ES_PIZARRA");
}

} // namespace qarn
