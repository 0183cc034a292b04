#pragma once

#include <QString>
#include <QVariant>

namespace qarn {

// The operations that scripts find both on "MODULO" and on "Func": INI files
// and format patterns. One implementation, so both answer alike.
namespace ScriptFunctions {

// The file an INI path from a script names: '\' or '/' as separators; a
// relative path is taken from the program folder, never the working folder.
// Empty for an empty path.
QString iniFile(const QString& ruINI);

// Value of `Keyini` in section `scc` of `ruINI`; `sDef` when absent.
QString RINI(const QString& ruINI, const QString& scc, const QString& Keyini, const QString& sDef);
// Writes `Keyini` = `Val` in section `scc` of `ruINI`; silent on failure.
void WINI(const QString& ruINI, const QString& scc, const QString& Keyini, const QString& Val);

// `Texto` formatted with the pattern (vbscript/FormatPattern.h). Numbers and
// dates keep their kind; text that reads as a number or a date is formatted
// as one, other text comes back unchanged.
QString FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO);

} // namespace ScriptFunctions

} // namespace qarn
