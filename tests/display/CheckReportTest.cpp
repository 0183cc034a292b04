// The reports of the check commands, built without running the runtime.
#include "display/DisplayReport.h"
#include "display/ProjectReport.h"

#include "DisplayFixtures.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::tagged;

// Collects the kind of each entry in the report's problems array, in report order; a report
// without that array yields an empty list.
QStringList problemKinds(const QJsonObject& report) {
    QStringList kinds;
    for (const QJsonValue& p : report["problems"].toArray())
        kinds.append(p["kind"].toString());
    return kinds;
}

class CheckReportTest : public ::testing::Test {
protected:
    // Every helper writes into dir, so a folder that could not be created stops each test before
    // any file work.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Writes the folder and the .dis file beside it, as project checks expect, and returns the
    // .dis path.
    QString writeDisplay(const QString& name, const fixtures::Version2& file) {
        QDir(dir.path()).mkdir(name);
        testfiles::write(dir.path() + "/" + name + ".dis", file.bytes());
        return dir.path() + "/" + name + ".dis";
    }
    // The screen name replaces all of the fixture's default line-five pairs, and objects become
    // the object lines after the header.
    static fixtures::Version2 display(const QString& screenName, const QStringList& objects = {}) {
        fixtures::Version2 file;
        file.line5 = {{"Nombre_Pizarra", screenName}};
        file.objects = objects;
        return file;
    }
    QString writeProject(const QByteArray& text) {
        testfiles::write(dir.path() + "/p.qpx", text);
        return dir.path() + "/p.qpx";
    }
    QTemporaryDir dir;
};

TEST_F(CheckReportTest, ACleanDisplayReportsItsContentAndNoProblems) {
    const CheckReport r = checkDisplayFile(writeDisplay(
        "D", display("S", {tagged("ObjetoTexto",
                                  {{"Nombre", "T"}, {"Px1", "150"}, {"Texto", "hola"}})})));
    EXPECT_EQ(r.exitCode, CheckReport::Clean);
    EXPECT_TRUE(r.json["ok"].toBool());
    EXPECT_EQ(r.json["display"]["screenName"].toString(), "S");
    // Layout 2 is the line-based version 2 format written by fixtures::Version2.
    EXPECT_EQ(r.json["display"]["layout"].toInt(), 2);
    const QJsonArray texts = r.json["objects"]["ObjetoTexto"].toArray();
    ASSERT_EQ(texts.size(), 1);
    // Objects are numbered from 1 within their kind.
    EXPECT_EQ(texts[0]["index"].toInt(), 1);
    // The stored Px1 of 150 comes out as X1 10, so the report converts coordinates rather than
    // copying the stored value.
    EXPECT_EQ(texts[0]["X1"].toDouble(), 10);
    // The Texto key is reported under the name Contenido.
    EXPECT_EQ(texts[0]["Contenido"].toString(), "hola");
    // A kind with no objects still appears as an empty array.
    EXPECT_TRUE(r.json["objects"]["ObjetoLinea"].toArray().isEmpty());
    EXPECT_TRUE(r.json["problems"].toArray().isEmpty());
}

// Each object triggers one problem. The two absent files give two missingFile problems, and
// FontTamaño "x" gives notANumber. The unknown ObjetoRaro gives unknownKind, the 90000 interval
// gives timerInterval, and the two objects named Dup give duplicateName. The z-order line naming
// Ghost, which no object has, gives zOrderNoObject.
TEST_F(CheckReportTest, ListsWhatTheAuthorMustFix) {
    fixtures::Version2 file =
        display("S", {tagged("ObjetoTexto", {{"Nombre", "Dup"}, {"Codigo", "none.txt"}}),
                      tagged("ObjetoBoton", {{"Nombre", "Dup"}, {"FontTamaño", "x"}}),
                      tagged("ObjetoRaro", {}),
                      tagged("ObjetoTimer", {{"Nombre", "Tm"},
                                             {"Habilitado", "1"},
                                             {"CantIntervalos", "1"},
                                             {"BaseTiempoIntervalo", "90000"}}),
                      tagged("ObjetoImagen", {{"Nombre", "I"}, {"RutImg", "none.bmp"}})});
    file.tail = {tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "Ghost"}, {"Tipo", "-5"}})};
    const CheckReport r = checkDisplayFile(writeDisplay("D", file));
    EXPECT_EQ(r.exitCode, CheckReport::Problems);
    EXPECT_FALSE(r.json["ok"].toBool());
    const QStringList kinds = problemKinds(r.json);
    for (const char* kind : {"missingFile", "notANumber", "unknownKind", "timerInterval",
                             "duplicateName", "zOrderNoObject"})
        EXPECT_TRUE(kinds.contains(kind)) << kind << " in " << kinds.join(", ").toStdString();
    EXPECT_EQ(kinds.count("missingFile"), 2);
    for (const QJsonValue& p : r.json["problems"].toArray()) {
        if (p["kind"] == "duplicateName") {
            // With a duplicated name, the message says the first object holding it, ObjetoTexto 1,
            // is the one reached.
            EXPECT_TRUE(p["message"].toString().contains("only ObjetoTexto 1 is reached"))
                << p["message"].toString().toStdString();
        }
        if (p["kind"] == "notANumber") {
            EXPECT_EQ(p["where"].toString(), "line 13");
        }
    }
}

TEST_F(CheckReportTest, AFileThatIsNoDisplayIsUnreadable) {
    testfiles::write(dir.path() + "/x.dis", "hello\r\nworld\r\n");
    const CheckReport r = checkDisplayFile(dir.path() + "/x.dis");
    // A readable file that is not a display counts as unreadable, like a missing one, and carries
    // an error text.
    EXPECT_EQ(r.exitCode, CheckReport::Unreadable);
    EXPECT_FALSE(r.json["error"].toString().isEmpty());
    EXPECT_EQ(checkDisplayFile(dir.path() + "/missing.dis").exitCode, CheckReport::Unreadable);
}

// A and B share screen name MISMO (duplicateScreenName), B has a non-numeric Apariencia
// (notANumber), and C lacks the marker (incompatibleDisplay). Falta has no files (missingDisplay),
// Z is not listed (initialDisplay), and Otra is not listed (sequenceDisplay). One run reports all
// of these.
TEST_F(CheckReportTest, AProjectReportsEveryProblemNotOnlyTheFirst) {
    writeDisplay("A", display("MISMO"));
    writeDisplay("B",
                 display("MISMO", {tagged("ObjetoTexto", {{"Nombre", "T"}, {"Apariencia", "?"}})}));
    QDir(dir.path()).mkdir("C");
    testfiles::write(dir.path() + "/C.dis", "not a display\r\n");
    const CheckReport r = checkProjectFile(
        writeProject("[Config]\r\nCant_Pantallas=4\r\nPantallaInicial=Z\r\n[PantallasDisponibles]"
                     "\r\n0=A\r\n1=B\r\n2=C\r\n3=Falta\r\n"
                     "[Secuencia_NombrePantallasSecundarias]\r\n0=B\r\n1=Otra\r\n"));
    EXPECT_EQ(r.exitCode, CheckReport::Problems);
    const QStringList kinds = problemKinds(r.json);
    for (const char* kind : {"missingDisplay", "incompatibleDisplay", "initialDisplay",
                             "sequenceDisplay", "duplicateScreenName", "notANumber"})
        EXPECT_TRUE(kinds.contains(kind)) << kind << " in " << kinds.join(", ").toStdString();
    // The displays array holds one entry per listed display in project order, including the
    // missing one.
    const QJsonArray displays = r.json["displays"].toArray();
    ASSERT_EQ(displays.size(), 4);
    EXPECT_EQ(displays[0]["screenName"].toString(), "MISMO");
    EXPECT_FALSE(displays[2]["compatible"].toBool());
    EXPECT_FALSE(displays[3]["present"].toBool());
}

TEST_F(CheckReportTest, ACleanProjectHasNoProblems) {
    writeDisplay("A", display("UNO"));
    writeDisplay("B", display("DOS"));
    const CheckReport r =
        checkProjectFile(writeProject("[Config]\r\nCant_Pantallas=2\r\nPantallaInicial=A\r\n["
                                      "PantallasDisponibles]\r\n0=A\r\n1=B\r\n"));
    // On failure the whole JSON report is printed to show which problem appeared.
    EXPECT_EQ(r.exitCode, CheckReport::Clean) << QJsonDocument(r.json).toJson().toStdString();
    // A project file that does not exist is Unreadable, not a project with problems.
    EXPECT_EQ(checkProjectFile(dir.path() + "/none.qpx").exitCode, CheckReport::Unreadable);
}

// Each error must state that the file is not a display file and name the expected opening:
// [Config_Formulario], ES_PIZARRA=ES_PIZARRA and the second line. It must also say what was found
// in this file.
TEST_F(CheckReportTest, AFileThatIsNoDisplaySaysWhatADisplayFileStartsWith) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* found;
    };
    const Case cases[] = {
        {"empty", "", "this file is empty"},
        {"one line", "ES_PIZARRA\r\n", "a single line"},
        {"text", "hello\r\nworld\r\nmore\r\n", "second line lacks it"},
        {"project", "[Config]\r\nCant_Pantallas=1\r\n", "second line lacks it"},
        {"bytes", QByteArray("\x00\xff\x13\n\x80\x01\n", 7), "second line lacks it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::write(dir.path() + "/x.dis", c.bytes);
        const CheckReport r = checkDisplayFile(dir.path() + "/x.dis");
        EXPECT_EQ(r.exitCode, CheckReport::Unreadable);
        const QString error = r.json["error"].toString();
        for (const char* part : {"not a display file", "[Config_Formulario]",
                                 "ES_PIZARRA=ES_PIZARRA", "second line", c.found})
            EXPECT_TRUE(error.contains(QLatin1String(part)))
                << part << " in " << error.toStdString();
    }
}

// For both commands the error text includes the operating system's reason for failing to open the
// file.
TEST_F(CheckReportTest, AMissingFileGivesTheSystemsReason) {
    for (const CheckReport& r :
         {checkDisplayFile(dir.path() + "/none.dis"), checkProjectFile(dir.path() + "/none.qpx")}) {
        EXPECT_EQ(r.exitCode, CheckReport::Unreadable);
        EXPECT_TRUE(r.json["error"].toString().contains("No such file or directory"))
            << r.json["error"].toString().toStdString();
    }
    // Passing the temporary folder itself as the project is reported as unreadable, with an error
    // that mentions a folder.
    const CheckReport folder = checkProjectFile(dir.path());
    EXPECT_EQ(folder.exitCode, CheckReport::Unreadable);
    EXPECT_TRUE(folder.json["error"].toString().contains("folder"));
}

TEST_F(CheckReportTest, AFileThatIsNoProjectIsNamedSoWithTheReason) {
    fixtures::Version1 keyDisplay;
    // A version 1 key display whose only section carries the marker, used to test that it is
    // recognised as a display, not a project.
    keyDisplay.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}});
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {"empty", "", {"no [Config] section"}},
        {"random bytes", QByteArray("\x00\xff\x13\n[\x80\x01\n", 8), {"no [Config] section"}},
        {"line display", display("S").bytes(), {"no [Config] section", "display file"}},
        {"key display", keyDisplay.bytes(), {"no [Config] section", "display file"}},
        {"no count",
         "[Config]\r\nPantallaInicial=A\r\n[PantallasDisponibles]\r\n0=A\r\n",
         {"has no \"Cant_Pantallas\" key"}},
        {"count elsewhere", "[Otra]\r\nCant_Pantallas=1\r\n", {"no [Config] section"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckReport r = checkProjectFile(writeProject(c.bytes));
        EXPECT_EQ(r.exitCode, CheckReport::Unreadable);
        const QString error = r.json["error"].toString();
        EXPECT_TRUE(error.startsWith("not a project file: ")) << error.toStdString();
        for (const char* part : c.says)
            EXPECT_TRUE(error.contains(QLatin1String(part)))
                << part << " in " << error.toStdString();
        // An unreadable project yields only an error, never a problems array.
        EXPECT_FALSE(r.json.contains("problems"));
    }
}

TEST_F(CheckReportTest, AProjectWithoutDisplaysIsStillAProject) {
    // Section and key names are read without regard to letter case, as the
    // runtime reads them.
    for (const QByteArray& text : {QByteArray("[Config]\r\nCant_Pantallas=0\r\n"),
                                   QByteArray("[config]\r\ncant_pantallas=\r\n"),
                                   QByteArray("[Config]\r\nCant_Pantallas=ninguna\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        const CheckReport r = checkProjectFile(writeProject(text));
        // A zero, empty or non-numeric count still yields a project report, with a noDisplays
        // problem instead of an error.
        EXPECT_EQ(r.exitCode, CheckReport::Problems);
        EXPECT_FALSE(r.json.contains("error"));
        EXPECT_TRUE(problemKinds(r.json).contains("noDisplays"));
    }
}

} // namespace

} // namespace qarn
