#pragma once

#include <QString>
#include <QStringList>

namespace qarn {

// The alarm monitor's settings. Its colours live in a file of the project
// folder, its link and texts in a section of Sis_Config.ini, its window
// geometry and filters in that file's section "Display". Reads never fail;
// a key read with its default is written back, so the files fill themselves
// on first use.
namespace AlarmSettings {

inline constexpr auto kColoursFile = "Sis_ConfigClienteAlarma.ini";
inline constexpr auto kSection = "Cliente_Qarn_Monitor_De_Alarmas";

// The colours file of the project whose folder (with its trailing
// separator) is given; empty without a project folder.
QString coloursFile(const QString& projectFolder);

} // namespace AlarmSettings

// Row colours and "keep above other windows", from the project's colours file.
// Colours are whole numbers with red in the low byte (0x00BBGGRR).
struct AlarmColours {
    quint32 activeUnacknowledged = 255;     // "ConfigColores_Color_Activa_NoReconocida"
    quint32 activeAcknowledged = 16711680;  // "ConfigColores_Color_Activa_Reconocida"
    quint32 inactiveUnacknowledged = 65280; // "ConfigColores_Color_NoActiva_NoReconocida"
    quint32 inactiveAcknowledged = 65535;   // "ConfigColores_Color_NoActiva_Reconocida"
    quint32 background = 16777215;          // "ConfigColores_Color_Fondo"
    quint32 neverActive = 65280;            // "ConfigColores_Color_NuncaActiva"
    bool alwaysOnTop = true;                // "ConfigSiempreVisible" "1"

    static AlarmColours read(const QString& projectFolder);
    // The six colours (the settings window saves them on closing).
    void write(const QString& projectFolder) const;
};

// The audible alarm's sound, from the project's colours file
// ("ConfigSonidoAlarma"): a sound file, relative to the project folder unless
// absolute; empty means silent.
struct AlarmSound {
    QString file;

    static AlarmSound read(const QString& projectFolder);
    // The file to play, empty for none.
    QString path(const QString& projectFolder) const;
};

// The alarm server link and its pacing, from Sis_Config.ini.
struct AlarmLinkSettings {
    QString host = QStringLiteral("127.0.0.1"); // "Config_Host_ServidorDeAlarmas"
    QString port = QStringLiteral("1001");      // "Config_Puerto_ServidorDeAlarmas"
    int connectionIntervals = 2;                // "Intervalos_Conexion_Con_Servidor"
    // "Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor"
    int baseIntervalMilliseconds = 3000;

    static AlarmLinkSettings read();
    // Host and port (the settings window saves them on closing).
    void write() const;
    // Where to connect: an empty host means this machine.
    QString hostToConnect() const;
};

// Texts of the "Estado" and "Reconocida" columns, from Sis_Config.ini.
struct AlarmTexts {
    QStringList statusTexts;                             // "desc_Status_0" ... "desc_Status_13"
    QString acknowledged = QStringLiteral("Reconocida"); // "desc_Reconicida"
    QString notAcknowledged = QStringLiteral("NO Reconocida"); // "desc_noReconicida"

    AlarmTexts();
    static AlarmTexts read();

    // The text of a status code; a code without a text shows its number.
    QString statusText(qint16 activa) const;
    QString acknowledgementText(qint16 reconocida) const;
};

// Geometry of the alarm window and the list's two filters, section "Display".
struct AlarmWindowSettings {
    int left = 0;                 // "VisorAlarmas_Left"
    int top = 0;                  // "VisorAlarmas_Top"
    int width = 0;                // "VisorAlarmas_Width"
    int height = 0;               // "VisorAlarmas_Height"; 0 means never saved
    bool onlyActive = true;       // "VER_SOLO_ACTIVAS" "1"
    bool showDisconnected = true; // "VER_VARIABLES_EN_ESTADO_DESCONEXION" "1"

    static AlarmWindowSettings read();
    bool geometrySaved() const { return height != 0; }
    void writeGeometry() const;
    // The two filters (the settings window's boxes).
    void writeFilters() const;
};

} // namespace qarn
