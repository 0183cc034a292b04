#pragma once

#include "display/CheckReport.h"

#include <QString>

// Everything the reader finds in a display file, and separately every problem
// its author has to fix: "file", "display", "objects", "zOrder", "metaObjects",
// "problems" and "ok"; or "file" and "error" when the file is not a display.
CheckReport checkDisplayFile(const QString& path);
