#pragma once

#include <QString>

namespace qarn {

// Where the history database is: an ODBC data-source name in Sis_Config.ini of
// the program folder. One file may carry several database profiles; the key
// "SECCION" of section "MOTOR_DE_BASE_DE_DATOS" picks the one in use.
namespace DatabaseSettings {

inline constexpr auto kEngineSection = "MOTOR_DE_BASE_DE_DATOS";
inline constexpr auto kEngineKey = "SECCION";
inline constexpr auto kDataSourceKey = "NombreDSN";
inline constexpr auto kDefaultDataSource = "MySQL_KORAXConfig";

// A key of a database profile. When the value read equals the default, the
// key is written into that section with it (so "NombreDSN" appears on first
// use), even into a section with an empty name.
QString ReadDatabaseSetting(const QString& section, const QString& key,
                            const QString& defaultValue);

// The profile in use: "SECCION", never written back; empty when missing.
QString selectedSection();

// "NombreDSN" of the profile in use, with write-back of its default.
QString dataSourceName();

// "NombreDSN" of a profile named by the caller, as the script functions read
// it from the fixed profile "MySQL_KORAXConfig".
QString dataSourceName(const QString& section);

} // namespace DatabaseSettings

} // namespace qarn
