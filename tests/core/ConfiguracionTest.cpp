/*
 * Tests how Configuracion reads Sis_Config.ini in the program folder. A Display setting missing
 * from the file returns its default and writes that default back unless it is blank. A stored
 * value wins, and the file is left byte for byte. The default-project section writes even an empty
 * default. ConnectionSettings and FrameSeparators fill in their missing keys in the order their
 * fields are read.
 */
#include "core/Configuracion.h"
#include "core/ConnectionSettings.h"
#include "core/ProgramFolder.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class ConfiguracionTest : public ::testing::Test {
protected:
    // Points the program folder at a fresh temporary directory, so each test starts with no
    // settings file.
    void SetUp() override { ProgramFolder::setPath(dir.path()); }
    QByteArray settings() const { return testfiles::read(dir.path() + "/Sis_Config.ini"); }
    QTemporaryDir dir;
};

TEST_F(ConfiguracionTest, DisplaySettingWritesItsDefaultBack) {
    EXPECT_EQ(Configuracion::ReadDisplaySetting("Puerto_del_Servidor", "1300"), "1300");
    EXPECT_EQ(settings(), "[Display]\r\nPuerto_del_Servidor=1300\r\n");
}

// Blank includes whitespace only: "  " is returned but not written.
TEST_F(ConfiguracionTest, BlankDisplayDefaultIsNotWritten) {
    EXPECT_EQ(Configuracion::ReadDisplaySetting("Ultimo_Login_Ok", ""), "");
    EXPECT_EQ(Configuracion::ReadDisplaySetting("X", "  "), "  ");
    EXPECT_TRUE(settings().isEmpty());
}

// The stored value comes back with its surrounding blanks trimmed, while the comment and spacing
// in the file stay untouched.
TEST_F(ConfiguracionTest, StoredValueWinsAndIsKept) {
    testfiles::write(dir.path() + "/Sis_Config.ini",
                     "; site\r\n[Display]\r\nIP_Del_Servidor = 10.1.1.1\r\n");
    EXPECT_EQ(Configuracion::ReadDisplaySetting("IP_Del_Servidor", "127.0.0.1"), "10.1.1.1");
    EXPECT_EQ(settings(), "; site\r\n[Display]\r\nIP_Del_Servidor = 10.1.1.1\r\n");
}

// The stored text equals the default exactly, so nothing is rewritten.
TEST_F(ConfiguracionTest, WriteBackComparesExactText) {
    testfiles::write(dir.path() + "/Sis_Config.ini", "[Display]\r\nLogin_Automatico=0\r\n");
    Configuracion::ReadDisplaySetting("Login_Automatico", "0");
    EXPECT_EQ(settings(), "[Display]\r\nLogin_Automatico=0\r\n");
}

TEST_F(ConfiguracionTest, DefaultProjectWritesEvenAnEmptyDefault) {
    EXPECT_EQ(Configuracion::ReadDefaultProjectSetting("RutaProyecto", ""), "");
    EXPECT_EQ(settings(), "[PROYECTO_PREDETERMINADO]\r\nRutaProyecto=\r\n");
}

// The key is stored in the single-byte code page, not in UTF-8.
TEST_F(ConfiguracionTest, WriteDisplaySettingStoresNonAsciiKeysInTheCodePage) {
    Configuracion::WriteDisplaySetting(QStringLiteral("Ultimo_Login_Ok_Contraseña"), "x");
    EXPECT_EQ(settings(), "[Display]\r\nUltimo_Login_Ok_Contrase\xF1"
                          "a=x\r\n");
}

// Reading both structures from an empty file writes six Display keys, in the order the fields are
// read.
TEST_F(ConfiguracionTest, ConnectionSettingsFillTheFileWithDefaults) {
    const ConnectionSettings link = ConnectionSettings::read();
    const FrameSeparators separators = FrameSeparators::read();
    EXPECT_EQ(link.serverAddress, "127.0.0.1");
    EXPECT_EQ(link.serverPort, "1300");
    EXPECT_EQ(link.keepAliveSeconds, 5);
    EXPECT_EQ(link.keepAliveRetries, 3);
    EXPECT_EQ(separators.field, "#");
    EXPECT_EQ(separators.variables, "#VAR#");
    EXPECT_EQ(settings(), "[Display]\r\nIP_Del_Servidor=127.0.0.1\r\nPuerto_del_Servidor="
                          "1300\r\nSegundos_KeepALive=5\r\n"
                          "Reintentos_KeepALive=3\r\nDesde Servidor Separador 1=#\r\n"
                          "Desde Servidor Separador Variables=#VAR#\r\n");
}

// A value that does not parse as a number gives way to the default of 5.
TEST_F(ConfiguracionTest, NonNumericKeepAliveFallsBackToDefault) {
    testfiles::write(dir.path() + "/Sis_Config.ini", "[Display]\r\nSegundos_KeepALive=abc\r\n");
    EXPECT_EQ(ConnectionSettings::read().keepAliveSeconds, 5);
}

} // namespace

} // namespace qarn
