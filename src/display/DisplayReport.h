#pragma once

#include "display/CheckReport.h"

#include <QString>

namespace qarn {

// Everything the reader finds in a display file, and separately every problem
// its author has to fix. The report holds:
//  - "file": the path checked;
//  - "display": layout (1 or 2), name, directory, codeFolderPath (where the
//    display's own code was read), objectsFolderName and objectsFolderPath,
//    unitFactor, screenName, declaredObjects, "window" (width, height,
//    boardWidth, boardHeight in twips; state; left, top in twips as given to the
//    window; backColor; titleText; titleMode; null where the file leaves the
//    window's own setting), and functionsCode, autoOpenCode, autoCloseCode;
//  - "objects": one array per kind name ("ObjetoLinea", ...), objects in index
//    order, each with "index" and its fields under the display file's names
//    ("Nombre", "Visible", "X1" ... "Y2" in board pixels, "ColorBorde", ...),
//    code as {file, text, numberedFile, numberedText} ("eventCode",
//    "autoEventCode", "mouseMoveCode", ...), "abandoned" when reading stopped
//    at a bad number, and "origin" (the section or line it came from);
//  - "zOrder": the entries in list order with "Nombre", "Tipo" and the "index"
//    of the object they name (-1: none);
//  - "metaObjects": "groups" (with their "members": member kind code, kind and
//    index) and "items", one array per meta item kind;
//  - "problems": {kind, where, message} each; "ok": true when there are none.
// A file that is not a display gives only "file", "error" and "ok".
CheckReport checkDisplayFile(const QString& path);

} // namespace qarn
