#pragma once

#include <QString>

namespace qarn {

// The program folder holds the settings files, the log folder, the default
// functions file and the companion programs. It is the folder of the running
// executable unless start-up was told otherwise; no path is ever taken from
// the working directory.
namespace ProgramFolder {

// Without trailing separator.
QString path();
void setPath(const QString& folder);

// The running executable's name without extension ("qarn"); it names the own
// log file, the language section and the own entry of Config_StartUp.ini.
QString executableName();
void setExecutableName(const QString& name);

// path() + "/" + name.
QString file(const QString& name);

} // namespace ProgramFolder

} // namespace qarn
