#pragma once

#include <QList>
#include <QString>

namespace qarn {

// A program of the installation, from Config_StartUp.ini.
struct ProgramEntry {
    QString name;   // the section name
    QString titulo; // "TITULO": the menu caption
    QString exe;    // "EXE": the program to run
};

// Every section of the file in order, except empty names, "CONFIG" and the
// section of the running program itself (both compared in any letter case).
QList<ProgramEntry> readProgramEntries(const QString& configStartUpFile,
                                       const QString& ownExecutableName);

} // namespace qarn
