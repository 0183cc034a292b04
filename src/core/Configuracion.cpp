/*
 * Gives the runtime its settings path and reads and writes two sections of it; the Display reader
 * and the default-project reader differ only in when a default is written back.
 */
#include "core/Configuracion.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"

namespace qarn {

namespace Configuracion {

QString settingsFile() {
    return ProgramFolder::file(QString::fromLatin1(kFile));
}

QString ReadDisplaySetting(const QString& key, const QString& defaultValue) {
    const QString section = QString::fromLatin1(kDisplaySection);
    const QString value = ReadIniValue(settingsFile(), section, key, defaultValue);
    // A missing key and a key already holding the default both read as the default, so both get
    // written; a blank default is never written, so such a key stays missing.
    if (value == defaultValue && !defaultValue.trimmed().isEmpty())
        WriteIniValue(settingsFile(), section, key, defaultValue);
    return value;
}

void WriteDisplaySetting(const QString& key, const QString& value) {
    WriteIniValue(settingsFile(), QString::fromLatin1(kDisplaySection), key, value);
}

QString ReadDefaultProjectSetting(const QString& key, const QString& defaultValue) {
    return ReadIniValueWritingDefault(settingsFile(), QString::fromLatin1(kDefaultProjectSection),
                                      key, defaultValue);
}

} // namespace Configuracion

} // namespace qarn
