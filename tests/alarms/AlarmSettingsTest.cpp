/*
 * Exercises the alarm client's settings readers against real INI files in two temporary
 * directories. One is made the program folder through ProgramFolder::setPath; its Sis_Config.ini
 * holds the link settings, status texts and window settings. The other is the project folder,
 * which receives Sis_ConfigClienteAlarma.ini with the colours. Each test reads through the class
 * under test and then checks the file itself with ReadIniValue. That proves both the value
 * returned and what was written back: missing keys are filled with their defaults, while stored
 * keys are taken as they are.
 */
#include "alarms/AlarmSettings.h"
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "link/QtPrinting.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class AlarmSettingsTest : public ::testing::Test {
protected:
    // Both directories must exist before any path is used. Setting the program folder here is what
    // makes the readers that take no folder, such as AlarmLinkSettings::read, work inside this
    // test's directory.
    void SetUp() override {
        ASSERT_TRUE(program.isValid());
        ASSERT_TRUE(project.isValid());
        ProgramFolder::setPath(program.path());
    }
    // Given with a trailing slash; coloursFile appends the file name directly to it.
    QString projectFolder() const { return project.path() + QLatin1Char('/'); }
    QString coloursFile() const { return projectFolder() + "Sis_ConfigClienteAlarma.ini"; }
    QString mainFile() const { return program.path() + "/Sis_Config.ini"; }
    QString mainValue(const char* section, const char* key) const {
        return ReadIniValue(mainFile(), section, key, "<none>");
    }
    QString colourValue(const char* key) const {
        return ReadIniValue(coloursFile(), "Cliente_Qarn_Monitor_De_Alarmas", key, "<none>");
    }

    QTemporaryDir program;
    QTemporaryDir project;
};

// With no file present, read returns the defaults and also writes all seven keys, so afterwards
// the file holds exactly the values returned; alwaysOnTop is stored as "1".
TEST_F(AlarmSettingsTest, FreshProjectFolderReceivesTheColoursFile) {
    const AlarmColours c = AlarmColours::read(projectFolder());
    EXPECT_EQ(c.activeUnacknowledged, 255u);
    EXPECT_EQ(c.activeAcknowledged, 16711680u);
    EXPECT_EQ(c.inactiveUnacknowledged, 65280u);
    EXPECT_EQ(c.inactiveAcknowledged, 65535u);
    EXPECT_EQ(c.background, 16777215u);
    EXPECT_EQ(c.neverActive, 65280u);
    EXPECT_TRUE(c.alwaysOnTop);
    const std::pair<const char*, const char*> written[] = {
        {"ConfigColores_Color_Activa_NoReconocida", "255"},
        {"ConfigColores_Color_Activa_Reconocida", "16711680"},
        {"ConfigColores_Color_NoActiva_NoReconocida", "65280"},
        {"ConfigColores_Color_NoActiva_Reconocida", "65535"},
        {"ConfigColores_Color_Fondo", "16777215"},
        {"ConfigColores_Color_NuncaActiva", "65280"},
        {"ConfigSiempreVisible", "1"},
    };
    for (const auto& [key, value] : written)
        EXPECT_EQ(colourValue(key), value) << key;
}

// Stored values win even when they switch something off (a background of 0,
// ConfigSiempreVisible=0), and read leaves them in the file as written.
TEST_F(AlarmSettingsTest, StoredColoursWinAndAreKept) {
    testfiles::write(coloursFile(), "[Cliente_Qarn_Monitor_De_Alarmas]\r\n"
                                    "ConfigColores_Color_Fondo=0\r\n"
                                    "ConfigColores_Color_Activa_Reconocida=rojo\r\n"
                                    "ConfigSiempreVisible=0\r\n");
    const AlarmColours c = AlarmColours::read(projectFolder());
    EXPECT_EQ(c.background, 0u);
    // Text that is no colour gives the default colour and stays as it is.
    EXPECT_EQ(c.activeAcknowledged, 16711680u);
    EXPECT_EQ(colourValue("ConfigColores_Color_Activa_Reconocida"), "rojo");
    EXPECT_FALSE(c.alwaysOnTop);
    EXPECT_EQ(colourValue("ConfigSiempreVisible"), "0");
}

// A round trip: two fields are changed from a default AlarmColours, and write followed by read
// must give them back exactly, including 0x123456, which matches no default.
TEST_F(AlarmSettingsTest, SavedColoursReadBack) {
    AlarmColours c;
    c.activeUnacknowledged = 0x0000C0;
    c.neverActive = 0x123456;
    c.write(projectFolder());
    const AlarmColours back = AlarmColours::read(projectFolder());
    EXPECT_EQ(back.activeUnacknowledged, 0x0000C0u);
    EXPECT_EQ(back.neverActive, 0x123456u);
}

// An empty folder string means there is no project. read still returns the defaults, and neither
// read nor write creates anything in the project directory.
TEST_F(AlarmSettingsTest, NoProjectFolderWritesNothing) {
    const AlarmColours c = AlarmColours::read(QString());
    EXPECT_EQ(c.background, 16777215u);
    c.write(QString());
    EXPECT_TRUE(QDir(project.path()).isEmpty());
}

// AlarmLinkSettings::read takes no folder. It fills the Cliente_Qarn_Monitor_De_Alarmas section of
// the program folder's Sis_Config.ini with the four link defaults when they are missing.
TEST_F(AlarmSettingsTest, LinkSettingsFillTheMainFile) {
    const AlarmLinkSettings s = AlarmLinkSettings::read();
    EXPECT_EQ(s.host, "127.0.0.1");
    EXPECT_EQ(s.port, "1001");
    EXPECT_EQ(s.connectionIntervals, 2);
    EXPECT_EQ(s.baseIntervalMilliseconds, 3000);
    const char* section = "Cliente_Qarn_Monitor_De_Alarmas";
    EXPECT_EQ(mainValue(section, "Config_Host_ServidorDeAlarmas"), "127.0.0.1");
    EXPECT_EQ(mainValue(section, "Config_Puerto_ServidorDeAlarmas"), "1001");
    EXPECT_EQ(mainValue(section, "Intervalos_Conexion_Con_Servidor"), "2");
    EXPECT_EQ(mainValue(section, "Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor"),
              "3000");
}

// Text values are kept as stored (an empty host, port 2001), but an interval count of 0 and a base
// interval that is not a number fall back to 2 and 3000. hostToConnect is where the empty host
// becomes 127.0.0.1.
TEST_F(AlarmSettingsTest, LinkSettingsStoredAndUnusable) {
    testfiles::write(mainFile(),
                     "[Cliente_Qarn_Monitor_De_Alarmas]\r\n"
                     "Config_Host_ServidorDeAlarmas=\r\n"
                     "Config_Puerto_ServidorDeAlarmas=2001\r\n"
                     "Intervalos_Conexion_Con_Servidor=0\r\n"
                     "Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor=x\r\n");
    const AlarmLinkSettings s = AlarmLinkSettings::read();
    EXPECT_EQ(s.host, "");
    EXPECT_EQ(s.hostToConnect(), "127.0.0.1");
    EXPECT_EQ(s.port, "2001");
    EXPECT_EQ(s.connectionIntervals, 2);
    EXPECT_EQ(s.baseIntervalMilliseconds, 3000);
}

// Only host and port are set. write must store them so that a new read sees them, and
// hostToConnect uses a stored host as it is.
TEST_F(AlarmSettingsTest, SavedHostAndPortReadBack) {
    AlarmLinkSettings s;
    s.host = "10.0.0.7";
    s.port = "1101";
    s.write();
    const AlarmLinkSettings back = AlarmLinkSettings::read();
    EXPECT_EQ(back.host, "10.0.0.7");
    EXPECT_EQ(back.hostToConnect(), "10.0.0.7");
    EXPECT_EQ(back.port, "1101");
}

// Status codes map to texts under desc_Status_<code>. A configured text replaces the default (code
// 4), the codes listed here with text have defaults, and any other code shows as its bare number.
// Acknowledgement state 1 uses desc_Reconicida; states 0, 2 and 3 get the desc_noReconicida
// default.
TEST_F(AlarmSettingsTest, StatusTexts) {
    testfiles::write(mainFile(), "[Cliente_Qarn_Monitor_De_Alarmas]\r\n"
                                 "desc_Status_4=Muy alto\r\n"
                                 "desc_Reconicida=OK\r\n");
    const AlarmTexts t = AlarmTexts::read();
    const std::pair<qint16, const char*> cases[] = {
        {0, "0-BAD"},
        {4, "Muy alto"},
        {5, "5-OK"},
        {10, "10-BAD,Valor Por Default"},
        {11, "11-Error"},
        {13, "13-Desconexion con dispositivo"},
        // No text configured for these: the code itself.
        {14, "14"},
        {-1, "-1"},
        {99, "99"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(t.statusText(code), text) << code;
    EXPECT_EQ(t.acknowledgementText(1), "OK");
    for (qint16 state : {0, 3, 2})
        EXPECT_EQ(t.acknowledgementText(state), "NO Reconocida") << state;
    // Reading also writes the defaults it used into the main file, while the stored text for
    // status 4 stays unchanged.
    const char* section = "Cliente_Qarn_Monitor_De_Alarmas";
    EXPECT_EQ(mainValue(section, "desc_Status_11"), "11-Error");
    EXPECT_EQ(mainValue(section, "desc_Status_4"), "Muy alto");
    EXPECT_EQ(mainValue(section, "desc_noReconicida"), "NO Reconocida");
}

// Window settings live in the Display section. A fresh file reports no saved geometry, and read
// writes VisorAlarmas_Height as 0 and both flags as 1. After writeGeometry stores the four
// numbers, a new read reports the geometry as saved.
TEST_F(AlarmSettingsTest, WindowSettingsFromTheDisplaySection) {
    AlarmWindowSettings fresh = AlarmWindowSettings::read();
    EXPECT_FALSE(fresh.geometrySaved());
    EXPECT_TRUE(fresh.onlyActive);
    EXPECT_TRUE(fresh.showDisconnected);
    EXPECT_EQ(mainValue("Display", "VisorAlarmas_Height"), "0");
    EXPECT_EQ(mainValue("Display", "VER_SOLO_ACTIVAS"), "1");
    EXPECT_EQ(mainValue("Display", "VER_VARIABLES_EN_ESTADO_DESCONEXION"), "1");

    fresh.left = 10;
    fresh.top = 20;
    fresh.width = 640;
    fresh.height = 300;
    fresh.writeGeometry();
    // The flags are changed directly in the file, so the second read proves that they come from
    // the Display keys and are not carried over from the first object.
    WriteIniValue(mainFile(), "Display", "VER_SOLO_ACTIVAS", "0");
    WriteIniValue(mainFile(), "Display", "VER_VARIABLES_EN_ESTADO_DESCONEXION", "si");
    const AlarmWindowSettings saved = AlarmWindowSettings::read();
    EXPECT_TRUE(saved.geometrySaved());
    EXPECT_EQ(saved.left, 10);
    EXPECT_EQ(saved.top, 20);
    EXPECT_EQ(saved.width, 640);
    EXPECT_EQ(saved.height, 300);
    EXPECT_FALSE(saved.onlyActive);
    // Only "1" shows them.
    EXPECT_FALSE(saved.showDisconnected);
}

} // namespace

} // namespace qarn
