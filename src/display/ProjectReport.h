#pragma once

#include "display/CheckReport.h"

#include <QString>

namespace qarn {

// The start-up validation of a project, run to the end: every display missing
// or of another format, every screen name used twice, the initial and sequence
// displays that are not listed, and the problems of each display's file. Where
// the runtime would stop at the first of these, this lists them all.
CheckReport checkProjectFile(const QString& path);

} // namespace qarn
