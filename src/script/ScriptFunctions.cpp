/*
 * Backs the INI and format calls the script objects share: each INI call resolves the script's
 * path through iniFile before reading or writing with the core INI helpers, and FORMATO turns its
 * Qt value into a script value before applying the pattern.
 */
#include "script/ScriptFunctions.h"

#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/ProgramFolder.h"
#include "script/VariantConversion.h"
#include "vbscript/FormatPattern.h"

#include <QDir>

namespace qarn {

namespace ScriptFunctions {

QString iniFile(const QString& ruINI) {
    // Surrounding spaces are dropped before Paths::internal converts the path.
    const QString path = Paths::internal(ruINI.trimmed());
    if (path.isEmpty()) return {};
    return QDir::isRelativePath(path) ? ProgramFolder::file(path) : path;
}

QString RINI(const QString& ruINI, const QString& scc, const QString& Keyini, const QString& sDef) {
    const QString file = iniFile(ruINI);
    // An empty path reads as the default without touching any file.
    if (file.isEmpty()) return sDef;
    return ReadIniValue(file, scc, Keyini, sDef);
}

void WINI(const QString& ruINI, const QString& scc, const QString& Keyini, const QString& Val) {
    const QString file = iniFile(ruINI);
    // An empty path writes nothing.
    if (!file.isEmpty()) WriteIniValue(file, scc, Keyini, Val);
}

QString FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO) {
    const std::string pattern = FORMATO_TEXTO.toStdString();
    return QString::fromStdString(vbs::FormatPattern(fromQVariant(Texto), pattern));
}

} // namespace ScriptFunctions

} // namespace qarn
