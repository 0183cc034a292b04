#pragma once

#include <QString>

namespace qarn {

// Quick looks at a display file that the project loader takes before any
// display window exists: which layout it is, and how many objects it announces
// (the maximum of the wait window's progress bar).

// Key file whose "Config_Formulario"/"ES_PIZARRA" holds exactly "ES_PIZARRA".
bool isVersion1DisplayFile(const QString& path);
// Line file whose second line contains "ES_PIZARRA"; only two lines are read.
bool isVersion2DisplayFile(const QString& path);
// The "CANT_OBJETOS" value of line 11 when it is a number, else 0 (also for a
// file that cannot be read).
double displayObjectCount(const QString& path);

} // namespace qarn
