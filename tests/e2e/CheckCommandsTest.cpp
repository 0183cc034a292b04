// The runtime's check commands, run as an author runs them: a process that
// prints JSON and ends with 0 (clean), 1 (problems) or 2 (not readable).
#include "../display/DisplayFixtures.h"
#include "support/CheckRun.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::tagged;

using checkrun::CheckRun;
using checkrun::runCheck;

QStringList kinds(const QJsonObject& report) {
    QStringList list;
    for (const QJsonValue& p : report["problems"].toArray())
        list.append(p["kind"].toString());
    return list;
}

class CheckCommandsTest : public ::testing::Test {
protected:
    // A fresh temporary directory per test, so tests never see each other's files; if it cannot be
    // made, the test stops here.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Writes the bytes under the test directory and answers the full path. The project test
    // rewrites p.qpx through it and reuses the path it first got.
    QString file(const QString& name, const QByteArray& bytes) {
        testfiles::write(dir.path() + "/" + name, bytes);
        return dir.path() + "/" + name;
    }
    QTemporaryDir dir;
};

TEST_F(CheckCommandsTest, ACleanLineDisplayIsPrintedWithExitZero) {
    // The Planta folder beside Planta.dis is what the report names as objectsFolderName. The
    // button's Codigo, click.txt, is read from that folder into eventCode.
    QDir(dir.path()).mkdir("Planta");
    fixtures::writeText(dir.path() + "/Planta/click.txt", "MsgBox \"hola\"\r\n");
    fixtures::Version2 display;
    display.objects = {tagged("ObjetoBoton", {{"Nombre", "Arranque"},
                                              {"Px1", "1500"},
                                              {"Py1", "750"},
                                              {"Px2", "1200"},
                                              {"Py2", "450"},
                                              {"VisibleUser", "1"},
                                              {"Codigo", "click.txt"},
                                              {"Texto", "Arrancar"}})};
    display.tail = {tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "Arranque"}, {"Tipo", "-4"}})};
    // Expected geometry: Px1 1500 becomes X1 100 and Py2 450 becomes Y2 30, both divided by 15.
    // The expected Caption is the Texto value.
    const CheckRun run = runCheck("--check-display", file("Planta.dis", display.bytes()));
    // On failure the problems array is printed, so the cause shows beside the exit code.
    EXPECT_EQ(run.exitCode, 0)
        << QJsonDocument(run.json["problems"].toArray()).toJson().toStdString();
    EXPECT_TRUE(run.json["ok"].toBool());
    EXPECT_EQ(run.json["display"]["objectsFolderName"].toString(), "Planta");
    const QJsonObject button = run.json["objects"]["ObjetoBoton"].toArray().at(0).toObject();
    EXPECT_EQ(button["Nombre"].toString(), "Arranque");
    EXPECT_EQ(button["X1"].toDouble(), 100);
    EXPECT_EQ(button["Y2"].toDouble(), 30);
    EXPECT_EQ(button["Caption"].toString(), "Arrancar");
    EXPECT_EQ(button["eventCode"]["text"].toString(), "MsgBox \"hola\"\r\n");
    EXPECT_EQ(run.json["zOrder"].toArray().at(0)["index"].toInt(), 1);
}

// Each section adds one fault. RutFuncionesPizarra names f.txt, which is never written
// (missingFile). ColorTexto "rojo" is not a number (notANumber). Sections 0 and 1 both name an
// object A (duplicateName).
TEST_F(CheckCommandsTest, AKeyFileDisplayWithFaultsListsThemWithExitOne) {
    fixtures::Version1 display;
    display
        .section("Config_Formulario",
                 {{"ES_PIZARRA", "ES_PIZARRA"}, {"RutFuncionesPizarra", "f.txt"}})
        .section("Config_Obj", {{"Num_Obj", "1"}})
        .section("0",
                 {{"TipoObj", "ObjetoTexto"}, {"Id", "1"}, {"Nombre", "A"}, {"ColorTexto", "rojo"}})
        .section("1", {{"TipoObj", "ObjetoTxtBox"}, {"Id", "1"}, {"Nombre", "A"}});
    const CheckRun run = runCheck("--check-display", file("V1.dis", display.bytes()));
    EXPECT_EQ(run.exitCode, 1);
    const QStringList found = kinds(run.json);
    EXPECT_TRUE(found.contains("missingFile"));
    EXPECT_TRUE(found.contains("notANumber"));
    EXPECT_TRUE(found.contains("duplicateName"));
    // The display's layout is reported even when problems make the exit code 1.
    EXPECT_EQ(run.json["display"]["layout"].toInt(), 1);
}

TEST_F(CheckCommandsTest, AFileThatIsNoDisplayEndsWithTwo) {
    // Text with no sections or tags is unreadable: exit 2, with the reason both in the JSON
    // "error" field and on standard error. A path that does not exist also gives 2.
    const CheckRun run = runCheck("--check-display", file("x.dis", "just\r\ntext\r\n"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.json["error"].toString().isEmpty());
    EXPECT_FALSE(run.errors.isEmpty());
    EXPECT_EQ(runCheck("--check-display", dir.path() + "/none.dis").exitCode, 2);
}

TEST_F(CheckCommandsTest, AProjectCheckListsEveryProblem) {
    QDir(dir.path()).mkdir("A");
    fixtures::Version2 a;
    // A.dis and folder A exist, so only B and C of the three listed displays are absent.
    file("A.dis", a.bytes());
    const QString project = file("p.qpx", "[Config]\r\nCant_Pantallas=3\r\nPantallaInicial=A\r\n"
                                          "[PantallasDisponibles]\r\n0=A\r\n1=B\r\n2=C\r\n");
    CheckRun run = runCheck("--check-project", project);
    EXPECT_EQ(run.exitCode, 1);
    // Two missingDisplay entries show the check goes on past the first missing display instead of
    // stopping there.
    EXPECT_EQ(kinds(run.json).count("missingDisplay"), 2)
        << "both missing displays, not only the first";

    // Rewriting the same path with only A listed leaves nothing to report, so the same project
    // path now exits 0.
    file("p.qpx",
         "[Config]\r\nCant_Pantallas=1\r\nPantallaInicial=A\r\n[PantallasDisponibles]\r\n0=A\r\n");
    run = runCheck("--check-project", project);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(runCheck("--check-project", dir.path() + "/none.qpx").exitCode, 2);
}

TEST_F(CheckCommandsTest, WhatANewUserMeetsFirstEndsWithTwoAndSaysWhy) {
    fixtures::Version2 display;
    const QString displayFile = file("D.dis", display.bytes());
    struct Case {
        const char* option;
        QString file;
        const char* says;
    };
    // Each case pairs an option with a file it cannot read and the text expected in both the JSON
    // error and standard error. The cases cover a missing file, a display given to the project
    // check, raw bytes, and a project given to the display check.
    const Case cases[] = {
        {"--check-project", dir.path() + "/none.qpx", "No such file or directory"},
        {"--check-display", dir.path() + "/none.dis", "No such file or directory"},
        {"--check-project", displayFile, "not a project file: it has no [Config] section"},
        {"--check-project", file("r.qpx", QByteArray("\x93\x00\xfe\x10\n\x01", 6)),
         "not a project file"},
        {"--check-display", file("p.dis", "[Config]\r\nCant_Pantallas=1\r\n"),
         "not a display file: a display file is either"},
    };
    for (const Case& c : cases) {
        // Names the option and file in any failure, since all cases share one loop.
        SCOPED_TRACE(std::string(c.option) + " " + c.file.toStdString());
        const CheckRun run = runCheck(c.option, c.file);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.json["error"].toString().contains(QLatin1String(c.says)))
            << run.json["error"].toString().toStdString();
        EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
    }
}

TEST_F(CheckCommandsTest, RenderingAMissingFileGivesTheSystemsReason) {
    // Runs the binary directly, since rendering is not a check command. The offscreen platform
    // lets it run without a screen.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QARN_BINARY),
                  {"--render", dir.path() + "/none.dis", dir.path() + "/out.png"});
    // Bounded at 30 seconds. It is an assertion so that the exit code is never read from a process
    // that has not finished.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("No such file or directory"));
    // A failed render must leave no output image behind.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/out.png"));
}

} // namespace

} // namespace qarn
