#pragma once

#include "shell/ExitCode.h"

#include <QString>

namespace qarn {

// The start-up validation of the default project. Each problem is told to the
// operator through the notices program and to the event log; the caller ends
// the process with the code returned when it is not Ok.

// Reads "RutaProyecto" (writing the key when missing) and validates that file.
ExitCode chekear_Aplicacion_Predeterminada();

// Displays listed but missing are reported first; only a project whose displays
// are all present has their format checked.
ExitCode chekear_proyecto(const QString& projectPath);

} // namespace qarn
