/*
 * Reads and writes the alarm monitor's settings: colours and sound from the project's colours
 * file, link and column texts from the main settings file, window geometry and filters through the
 * display-setting calls. Each read passes the field's initial value as the default and then
 * validates the text, so a missing, non-numeric or out-of-range value leaves the default in place.
 * Writers save only some of the fields.
 */
#include "alarms/AlarmSettings.h"

#include "core/Configuracion.h"
#include "core/IniFile.h"
#include "core/Paths.h"

#include <QDir>

namespace qarn {

namespace {

QString section() {
    return QString::fromLatin1(AlarmSettings::kSection);
}

// Reads a key and writes the default back when the value read equals it.
QString readWithWriteBack(const QString& file, const QString& key, const QString& defaultValue) {
    // coloursFile answers empty when there is no project folder, so every project setting then
    // takes its default.
    if (file.isEmpty()) return defaultValue; // no project folder to read or fill
    return ReadIniValueWritingDefault(file, section(), key, defaultValue);
}

QString mainFileSetting(const QString& key, const QString& defaultValue) {
    return readWithWriteBack(Configuracion::settingsFile(), key, defaultValue);
}

// A whole number, or the default when the text is not one.
int toInt(const QString& text, int defaultValue) {
    bool ok = false;
    // Text such as "12a" or an empty value gives the default.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

quint32 readColour(const QString& file, const char* key, quint32 defaultValue) {
    const QString text =
        readWithWriteBack(file, QString::fromLatin1(key), QString::number(defaultValue));
    bool ok = false;
    // The value is read as 64-bit, so a negative or huge number fails the range test instead of
    // wrapping. Anything outside 0..0xFFFFFF, such as 16777216, falls back to the default.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF) return defaultValue;
    return quint32(v);
}

// Default status texts indexed by the Activa code, 0 to 13. AlarmTexts takes its list length from
// this table.
const char* const kStatusDefaults[] = {
    "0-BAD",
    "1-LL",
    "2-L",
    "3-H",
    "4-HH",
    "5-OK",
    "6-Activa OFF",
    "7-Activa ON",
    "8-Activa OFF",
    "9-Activa ON",
    "10-BAD,Valor Por Default",
    "11-Error",
    "12-Error en dispositivo",
    "13-Desconexion con dispositivo",
};

} // namespace

namespace AlarmSettings {

QString coloursFile(const QString& projectFolder) {
    if (projectFolder.isEmpty()) return {};
    // This is plain concatenation, so the folder must already end in its separator: "/p/" gives
    // "/p/Sis_ConfigClienteAlarma.ini".
    return projectFolder + QString::fromLatin1(kColoursFile);
}

} // namespace AlarmSettings

AlarmColours AlarmColours::read(const QString& projectFolder) {
    const QString file = AlarmSettings::coloursFile(projectFolder);
    AlarmColours c;
    // Each colour passes its member's initial value as the default, so the struct's initialisers
    // are the defaults.
    c.activeUnacknowledged =
        readColour(file, "ConfigColores_Color_Activa_NoReconocida", c.activeUnacknowledged);
    c.activeAcknowledged =
        readColour(file, "ConfigColores_Color_Activa_Reconocida", c.activeAcknowledged);
    c.inactiveUnacknowledged =
        readColour(file, "ConfigColores_Color_NoActiva_NoReconocida", c.inactiveUnacknowledged);
    c.inactiveAcknowledged =
        readColour(file, "ConfigColores_Color_NoActiva_Reconocida", c.inactiveAcknowledged);
    c.background = readColour(file, "ConfigColores_Color_Fondo", c.background);
    c.neverActive = readColour(file, "ConfigColores_Color_NuncaActiva", c.neverActive);
    // Only text equal to "1" keeps the window on top; any other text turns it off.
    c.alwaysOnTop = readWithWriteBack(file, QStringLiteral("ConfigSiempreVisible"),
                                      QStringLiteral("1")) == QLatin1String("1");
    return c;
}

void AlarmColours::write(const QString& projectFolder) const {
    const QString file = AlarmSettings::coloursFile(projectFolder);
    // Without a project folder nothing is saved. alwaysOnTop is not written here.
    if (file.isEmpty()) return;
    auto put = [&](const char* key, quint32 value) {
        WriteIniValue(file, section(), QString::fromLatin1(key), QString::number(value));
    };
    put("ConfigColores_Color_Activa_NoReconocida", activeUnacknowledged);
    put("ConfigColores_Color_Activa_Reconocida", activeAcknowledged);
    put("ConfigColores_Color_NoActiva_NoReconocida", inactiveUnacknowledged);
    put("ConfigColores_Color_NoActiva_Reconocida", inactiveAcknowledged);
    put("ConfigColores_Color_Fondo", background);
    put("ConfigColores_Color_NuncaActiva", neverActive);
}

AlarmSound AlarmSound::read(const QString& projectFolder) {
    AlarmSound s;
    s.file = readWithWriteBack(AlarmSettings::coloursFile(projectFolder),
                               QStringLiteral("ConfigSonidoAlarma"), QString());
    return s;
}

QString AlarmSound::path(const QString& projectFolder) const {
    // Surrounding spaces are trimmed first; a blank setting means no sound.
    const QString file = Paths::internal(this->file.trimmed());
    if (file.isEmpty()) return {};
    // A drive letter is as absolute as a leading '/': a site's settings may
    // come from a Windows station.
    const bool drive =
        file.size() > 2 && file.at(0).isLetter() && file.at(1) == u':' && file.at(2) == u'/';
    if (QDir::isAbsolutePath(file) || drive || projectFolder.isEmpty()) return file;
    // With folder "/p/" and file "sonidos/a.wav", the folder is followed directly by the file, so
    // the folder needs its trailing separator.
    return Paths::internal(projectFolder) + file;
}

AlarmLinkSettings AlarmLinkSettings::read() {
    AlarmLinkSettings s;
    s.host = mainFileSetting(QStringLiteral("Config_Host_ServidorDeAlarmas"), s.host);
    s.port = mainFileSetting(QStringLiteral("Config_Puerto_ServidorDeAlarmas"), s.port);
    // A count or tick below one would make the timer spin or never connect.
    const int intervals = toInt(mainFileSetting(QStringLiteral("Intervalos_Conexion_Con_Servidor"),
                                                QString::number(s.connectionIntervals)),
                                s.connectionIntervals);
    // A stored "0" or "-5" fails this test and keeps 2. "abc" has already become 2 in toInt.
    if (intervals >= 1) s.connectionIntervals = intervals;
    const int base =
        toInt(mainFileSetting(
                  QStringLiteral("Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor"),
                  QString::number(s.baseIntervalMilliseconds)),
              s.baseIntervalMilliseconds);
    if (base >= 1) s.baseIntervalMilliseconds = base;
    return s;
}

void AlarmLinkSettings::write() const {
    const QString file = Configuracion::settingsFile();
    // Only host and port are saved; the two intervals are not written here.
    WriteIniValue(file, section(), QStringLiteral("Config_Host_ServidorDeAlarmas"), host);
    WriteIniValue(file, section(), QStringLiteral("Config_Puerto_ServidorDeAlarmas"), port);
}

QString AlarmLinkSettings::hostToConnect() const {
    // A host of only spaces also means this machine. A non-blank host is returned untrimmed.
    return host.trimmed().isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

AlarmTexts::AlarmTexts() {
    for (const char* text : kStatusDefaults)
        statusTexts << QString::fromLatin1(text);
}

AlarmTexts AlarmTexts::read() {
    AlarmTexts t;
    // Reads one key per default text, desc_Status_0 through desc_Status_13, each defaulting to its
    // built-in text.
    for (int code = 0; code < t.statusTexts.size(); ++code)
        t.statusTexts[code] = mainFileSetting(
            QStringLiteral("desc_Status_") + QString::number(code), t.statusTexts[code]);
    t.acknowledged = mainFileSetting(QStringLiteral("desc_Reconicida"), t.acknowledged);
    t.notAcknowledged = mainFileSetting(QStringLiteral("desc_noReconicida"), t.notAcknowledged);
    return t;
}

QString AlarmTexts::statusText(qint16 activa) const {
    // Code 7 shows "7-Activa ON" unless overridden; code 42 or -1 shows "42" or "-1".
    if (activa >= 0 && activa < statusTexts.size()) return statusTexts.at(activa);
    return QString::number(activa);
}

QString AlarmTexts::acknowledgementText(qint16 reconocida) const {
    // Only 1 counts as acknowledged, matching AlarmRecord::kAcknowledged. 0, 3 and any other code
    // show the not-acknowledged text.
    return reconocida == 1 ? acknowledged : notAcknowledged;
}

AlarmWindowSettings AlarmWindowSettings::read() {
    using Configuracion::ReadDisplaySetting;
    AlarmWindowSettings s;
    const QString zero = QStringLiteral("0");
    s.left = toInt(ReadDisplaySetting(QStringLiteral("VisorAlarmas_Left"), zero), 0);
    s.top = toInt(ReadDisplaySetting(QStringLiteral("VisorAlarmas_Top"), zero), 0);
    s.width = toInt(ReadDisplaySetting(QStringLiteral("VisorAlarmas_Width"), zero), 0);
    s.height = toInt(ReadDisplaySetting(QStringLiteral("VisorAlarmas_Height"), zero), 0);
    const QString one = QStringLiteral("1");
    // A filter is on only when its text is exactly "1"; the default "1" turns both filters on.
    s.onlyActive = ReadDisplaySetting(QStringLiteral("VER_SOLO_ACTIVAS"), one) == one;
    s.showDisconnected =
        ReadDisplaySetting(QStringLiteral("VER_VARIABLES_EN_ESTADO_DESCONEXION"), one) == one;
    return s;
}

void AlarmWindowSettings::writeGeometry() const {
    using Configuracion::WriteDisplaySetting;
    WriteDisplaySetting(QStringLiteral("VisorAlarmas_Left"), QString::number(left));
    WriteDisplaySetting(QStringLiteral("VisorAlarmas_Top"), QString::number(top));
    WriteDisplaySetting(QStringLiteral("VisorAlarmas_Width"), QString::number(width));
    WriteDisplaySetting(QStringLiteral("VisorAlarmas_Height"), QString::number(height));
}

void AlarmWindowSettings::writeFilters() const {
    using Configuracion::WriteDisplaySetting;
    // Booleans are stored as "1" and "0", the form read() compares against.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    WriteDisplaySetting(QStringLiteral("VER_SOLO_ACTIVAS"), flag(onlyActive));
    WriteDisplaySetting(QStringLiteral("VER_VARIABLES_EN_ESTADO_DESCONEXION"),
                        flag(showDisconnected));
}

} // namespace qarn
