/*
 * Checks how a default project is vetted before start-up, driving
 * chekear_Aplicacion_Predeterminada and chekear_proyecto against files in a temporary folder. Each
 * test builds Sis_Config.ini, a .qpx project and .dis display files, then reads back three
 * effects: the returned ExitCode, the text handed to a fake notice program, and the line appended
 * to the program's monthly log. In these cases a missing project stops the check first, then
 * missing displays, then displays whose second line reads VERSION rather than ES_PIZARRA. A usable
 * project leaves no log folder and no notice.
 */
#include "shell/ProjectValidation.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "platform/SystemNotice.h"

#include "support/FakeProgram.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class ProjectValidationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pointing the program folder at the temporary directory puts Sis_Config.ini, logs_sistema
        // and plant inside it, so every test starts empty and leaves nothing behind.
        ProgramFolder::setPath(dir.path());
        // The executable name is the part of the log file name that ownLog rebuilds as Log_QarnV3.
        ProgramFolder::setExecutableName("QarnV3");
        // The fake notice program is placed where SystemNotice looks for it; notices keeps its
        // path so notice() can wait for the arguments it was run with.
        notices = fakeprogram::create(dir.path() + "/" + SystemNotice::kProgram);
    }
    void setDefaultProject(const QString& qpx) {
        WriteIniValue(dir.path() + "/Sis_Config.ini", "PROYECTO_PREDETERMINADO", "RutaProyecto",
                      qpx);
    }
    // Every project is written to the same plant/p.qpx, so a test holds one project, and the
    // returned path is what setDefaultProject or chekear_proyecto expects.
    QString project(const QByteArray& text) {
        testfiles::write(dir.path() + "/plant/p.qpx", text);
        return dir.path() + "/plant/p.qpx";
    }
    // A display is a folder plus a same-named .dis file beside it; its first line is a dummy "v"
    // and its second line is the marker the check reads, with CRLF endings like the project text.
    void addDisplay(const QString& name, const QByteArray& secondLine) {
        QDir().mkpath(dir.path() + "/plant/" + name);
        testfiles::write(dir.path() + "/plant/" + name + ".dis", "v\r\n" + secondLine + "\r\n");
    }
    QString ownLog() const {
        // The log file carries the current year and month as _yyyy_MM, so the name has to be
        // rebuilt from today's date on each run.
        return QString::fromLatin1(testfiles::read(dir.path() + "/logs_sistema/Log_QarnV3" +
                                                   QDate::currentDate().toString("_yyyy_MM") +
                                                   ".txt"));
    }
    QString notice() const {
        // chopped(1) drops the final character of the recorded arguments, so expectations end
        // exactly at kEndMarker.
        return QString::fromUtf8(fakeprogram::waitForArguments(notices)).chopped(1);
    }

    QTemporaryDir dir;
    QString notices;
};

TEST_F(ProjectValidationTest, UnsetDefaultProjectIsReportedAndItsKeyWritten) {
    EXPECT_EQ(chekear_Aplicacion_Predeterminada(), ExitCode::DefaultProjectUnusable);
    const QString text =
        "Error al Iniciar aplicacion predeterminada, no existe o no esta establecida";
    EXPECT_EQ(notice(), text + SystemNotice::kEndMarker);
    EXPECT_TRUE(ownLog().contains("=" + text));
    // With no key present, the check writes the section with an empty RutaProyecto, using CRLF
    // line endings.
    EXPECT_EQ(testfiles::read(dir.path() + "/Sis_Config.ini"),
              "[PROYECTO_PREDETERMINADO]\r\nRutaProyecto=\r\n");
}

TEST_F(ProjectValidationTest, ProjectPathNamingNoFileIsUnusable) {
    setDefaultProject(dir.path() + "/nowhere.qpx");
    EXPECT_EQ(chekear_Aplicacion_Predeterminada(), ExitCode::DefaultProjectUnusable);
    EXPECT_TRUE(notice().startsWith("Error al Iniciar aplicacion predeterminada"));
}

TEST_F(ProjectValidationTest, MissingDisplaysComeBeforeIncompatibleOnes) {
    addDisplay("Old", "VERSION");
    setDefaultProject(project(
        "[Config]\r\nCant_Pantallas=3\r\n[PantallasDisponibles]\r\n0=Old\r\n1=A\r\n2=B\r\n"));
    EXPECT_EQ(chekear_Aplicacion_Predeterminada(), ExitCode::DisplaysMissing);
    const QString text = "No se pueden abrir los display's: [A][B]";
    EXPECT_EQ(notice(), text + SystemNotice::kEndMarker);
    EXPECT_TRUE(ownLog().contains("=" + text));
}

TEST_F(ProjectValidationTest, IncompatibleDisplaysAreNoticed) {
    addDisplay("Main", "ES_PIZARRA");
    addDisplay("Old", "VERSION");
    const QString qpx =
        project("[Config]\r\nCant_Pantallas=2\r\n[PantallasDisponibles]\r\n0=Main\r\n1=Old\r\n");
    // chekear_proyecto takes the .qpx path directly and skips Sis_Config.ini.
    EXPECT_EQ(chekear_proyecto(qpx), ExitCode::DisplaysIncompatible);
    EXPECT_EQ(notice(),
              "Display's incompatibles con la versión actual:[Old]" + SystemNotice::kEndMarker);
}

TEST_F(ProjectValidationTest, UsableProjectPassesSilently) {
    addDisplay("Main", "ES_PIZARRA");
    setDefaultProject(project("[Config]\r\nCant_Pantallas=1\r\nPantallaInicial=Main\r\n["
                              "PantallasDisponibles]\r\n0=Main\r\n"));
    EXPECT_EQ(chekear_Aplicacion_Predeterminada(), ExitCode::Ok);
    EXPECT_FALSE(QFile::exists(dir.path() + "/logs_sistema"));
    // No .args file means the notice program was never started.
    EXPECT_FALSE(QFile::exists(notices + ".args"));
}

} // namespace

} // namespace qarn
