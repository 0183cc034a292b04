#pragma once

#include <QString>

namespace qarn {

// Readers and writers of the runtime's own settings in Sis_Config.ini of the
// program folder. Reads never fail, and a key read with its default is written
// back, so the file fills itself with the defaults on first use.
namespace Configuracion {

inline constexpr auto kFile = "Sis_Config.ini";
inline constexpr auto kDisplaySection = "Display";
inline constexpr auto kDefaultProjectSection = "PROYECTO_PREDETERMINADO";

QString settingsFile();

// Section "Display". The default is written back when the value read equals it
// and it is not blank.
QString ReadDisplaySetting(const QString& key, const QString& defaultValue);
void WriteDisplaySetting(const QString& key, const QString& value);

// Section "PROYECTO_PREDETERMINADO". The default is written back whenever the
// value read equals it, even when empty.
QString ReadDefaultProjectSetting(const QString& key, const QString& defaultValue);

} // namespace Configuracion

} // namespace qarn
