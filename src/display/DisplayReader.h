#pragma once

#include "display/DisplayDocument.h"
#include "display/DisplayProblem.h"

#include "core/IniDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace qarn {

// Reads a display file (*.dis) of either layout into a DisplayDocument. Nothing
// here touches a window: the display window builds its controls from the value.
//
// Like the runtime, the reader passes over what it cannot use (a value that is
// not a number, a code file that cannot be read, an object of an unknown kind)
// and goes on; each such event is listed in `problems`. Only a file that cannot
// be read, or that is not a display of either layout, gives no DisplayDocument.
struct DisplayReadResult {
    std::optional<DisplayDocument> display;
    QString failure; // why there is no display
    std::vector<DisplayProblem> problems;
};

namespace DisplayReader {

DisplayReadResult readFile(const QString& path);
// The file's content; `path` locates its objects folder and names it.
DisplayReadResult readBytes(const QByteArray& bytes, const QString& path);

// Version 1: the key file's "Config_Formulario"/"ES_PIZARRA" holds exactly
// "ES_PIZARRA". Any other file is read as version 2.
bool isVersion1(const IniDocument& document);

// The layouts on their own (the version test already made).
DisplayReadResult readVersion1(const IniDocument& document, const QString& path);
// `text` is the decoded file; its second line must contain "ES_PIZARRA".
DisplayReadResult readVersion2(const QString& text, const QString& path);

} // namespace DisplayReader

// Where a display file sits: its name (file name less its last four
// characters) and its directory (with the trailing separator).
struct DisplayLocation {
    QString name;
    QString directory;
    static DisplayLocation of(const QString& path);

    // The objects folder: a file-system entry named after the display beside it
    // wins over the folder the display names ("NomCarpetaObj").
    QString resolveObjectsFolder(const QString& nomCarpetaObj) const;
    // The directory followed by the folder name, without a trailing separator.
    QString folderPath(const QString& folderName) const;
};

} // namespace qarn
