/*
 * Checks how DatabaseSettings::dataSourceName finds the data source in Sis_Config.ini: SECCION
 * under MOTOR_DE_BASE_DE_DATOS names a section whose NombreDSN is returned, and an explicit
 * section argument takes its place. When no name is found, the default is returned and written
 * back, while a value already set leaves the file byte for byte unchanged. Each test first points
 * ProgramFolder at its own temporary folder, so the settings read are the ones the test wrote.
 */
#include "history/DatabaseSettings.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {
namespace {

class DatabaseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Must come before any DatabaseSettings call, because file() expects Sis_Config.ini in
        // this folder.
        ProgramFolder::setPath(dir_.path());
    }
    QString file() const { return dir_.path() + QStringLiteral("/Sis_Config.ini"); }
    void writeSettings(const QByteArray& text) { testfiles::write(file(), text); }
    QString settings() const { return QString::fromLatin1(testfiles::read(file())); }

private:
    QTemporaryDir dir_;
};

TEST_F(DatabaseSettingsTest, TheSelectedProfileNamesTheDataSource) {
    writeSettings("[MOTOR_DE_BASE_DE_DATOS]\r\nSECCION=Planta\r\n"
                  "[Otra]\r\nNombreDSN=Wrong\r\n[Planta]\r\nNombreDSN=PlantHistory\r\n");
    EXPECT_EQ(DatabaseSettings::dataSourceName(), QStringLiteral("PlantHistory"));
    EXPECT_EQ(DatabaseSettings::dataSourceName(QStringLiteral("Otra")), QStringLiteral("Wrong"));
}

// A first start with no database sections: the default name is used and
// written into the section "SECCION" names, an empty name when it is missing;
// "SECCION" itself is never written.
TEST_F(DatabaseSettingsTest, AMissingProfileFallsBackToTheDefaultAndWritesItBack) {
    struct Case {
        const char* name;
        QByteArray before;
        QString section;
    };
    const Case cases[] = {
        {"no file", "", QString()},
        {"engine section names a missing one", "[MOTOR_DE_BASE_DE_DATOS]\r\nSECCION=Planta\r\n",
         QStringLiteral("Planta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file, so the default written by the previous case cannot carry
        // over.
        QFile::remove(file());
        if (!c.before.isEmpty()) writeSettings(c.before);
        EXPECT_EQ(DatabaseSettings::dataSourceName(), QStringLiteral("MySQL_KORAXConfig"));
        EXPECT_EQ(ReadIniValue(file(), c.section, QStringLiteral("NombreDSN"), QStringLiteral("?")),
                  QStringLiteral("MySQL_KORAXConfig"));
        EXPECT_EQ(ReadIniValue(file(), QStringLiteral("MOTOR_DE_BASE_DE_DATOS"),
                               QStringLiteral("SECCION"), QStringLiteral("?")),
                  c.before.isEmpty() ? QStringLiteral("?") : c.section);
    }
}

TEST_F(DatabaseSettingsTest, AValueOtherThanTheDefaultIsNotRewritten) {
    const QByteArray text =
        "[MOTOR_DE_BASE_DE_DATOS]\r\nSECCION=P\r\n[P]\r\nNombreDSN = Site ;x\r\n";
    writeSettings(text);
    DatabaseSettings::dataSourceName();
    EXPECT_EQ(testfiles::read(file()), text);
}

} // namespace
} // namespace qarn
