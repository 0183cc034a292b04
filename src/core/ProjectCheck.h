#pragma once

#include "core/ProjectFile.h"

#include <QString>
#include <QStringList>

namespace qarn {

// What keeps a project from being opened: displays whose entry (folder or file)
// is missing, and displays whose file is not of the current format. Each list
// holds "[name]" texts, ready to be joined into a notice.
struct ProjectProblems {
    QStringList missingDisplays;
    QStringList incompatibleDisplays;
    bool ok() const { return missingDisplays.isEmpty() && incompatibleDisplays.isEmpty(); }
};

// Checks every listed display, so a report can name them all. The format is
// checked only for displays that are present.
ProjectProblems checkProject(const ProjectFile& project);

// True when the file exists and its second line (its only line, in a file of
// one line) contains "ES_PIZARRA" in any letter case.
bool checkear_versiones_de_pantallas(const QString& displayFile);

} // namespace qarn
