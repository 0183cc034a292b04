/*
 * Reads database settings from the program's settings file: which engine section is selected, and
 * the data source name within a section, which falls back to a default.
 */
#include "history/DatabaseSettings.h"

#include "core/Configuracion.h"
#include "core/IniFile.h"

namespace qarn {

namespace DatabaseSettings {

QString ReadDatabaseSetting(const QString& section, const QString& key,
                            const QString& defaultValue) {
    return ReadIniValueWritingDefault(Configuracion::settingsFile(), section, key, defaultValue);
}

QString selectedSection() {
    return ReadIniValue(Configuracion::settingsFile(), QString::fromLatin1(kEngineSection),
                        QString::fromLatin1(kEngineKey), QString());
}

QString dataSourceName() {
    // Reads the selected section first, then looks up the data source name inside it.
    return dataSourceName(selectedSection());
}

QString dataSourceName(const QString& section) {
    return ReadDatabaseSetting(section, QString::fromLatin1(kDataSourceKey),
                               QString::fromLatin1(kDefaultDataSource));
}

} // namespace DatabaseSettings

} // namespace qarn
