/*
 * Tests the display check and the project check. checkear_versiones_de_pantallas judges a .dis
 * file by its second line. ProjectFile::read pulls the folder, display count, initial display,
 * display list and secondary sequence from a .qpx file. checkProject uses that result to list
 * missing and incompatible displays. The fixture writes each display as a folder with a .dis file
 * beside it.
 */
#include "core/ProjectCheck.h"
#include "core/ProjectFile.h"

#include "support/CaseName.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// One parameterised case: the file bytes and whether they must count as a display; PrintTo lets
// gtest print the case by its name.
struct VersionCase {
    const char* name;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
    QByteArray content;
    bool expected;
};

class DisplayVersion : public ::testing::TestWithParam<VersionCase> {};

// In every case the marker appears, if at all, somewhere in the text after the first line break.
TEST_P(DisplayVersion, IsJudgedOnTheSecondLine) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/d.dis";
    testfiles::write(path, GetParam().content);
    EXPECT_EQ(checkear_versiones_de_pantallas(path), GetParam().expected);
}

// The cases show the match ignores case and accepts the marker inside other text. A one-line file
// holding the marker passes, while a marker on the first line followed by another line fails. The
// key-file layout passes too, because its second line contains the marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayVersion,
    ::testing::Values(VersionCase{"line file", "VERSION 2\r\nES_PIZARRA\r\nmore\r\n", true},
                      VersionCase{"any letter case", "x\r\n..es_Pizarra..", true},
                      VersionCase{"single line", "ES_PIZARRA", true},
                      VersionCase{"marker on first line only", "ES_PIZARRA\r\nother\r\n", false},
                      VersionCase{"key file", "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\n",
                                  true},
                      VersionCase{"empty file", "", false}),
    CaseName());

// A path that cannot be opened yields false, not an error.
TEST(DisplayVersion, MissingFileIsNotADisplay) {
    EXPECT_FALSE(checkear_versiones_de_pantallas("/nonexistent/d.dis"));
}

class ProjectCheckTest : public ::testing::Test {
protected:
    // Creates the display folder and its .dis file, whose first line is filler and whose second
    // line decides compatibility.
    void addDisplay(const QString& name, const QByteArray& second = "ES_PIZARRA") {
        QDir().mkpath(dir.path() + "/" + name);
        testfiles::write(dir.path() + "/" + name + ".dis", "x\r\n" + second + "\r\n");
    }
    // Every call overwrites the same p.qpx and returns its path.
    QString project(const QByteArray& text) {
        testfiles::write(dir.path() + "/p.qpx", text);
        return dir.path() + "/p.qpx";
    }
    QTemporaryDir dir;
};

TEST_F(ProjectCheckTest, ReadsTheProjectFile) {
    // The sequence keys are 0, 1 and 3, and only Pumps and Ghost are read. So reading stops at the
    // first missing index, 2. Ghost is kept even though it is not an available display.
    const ProjectFile p = ProjectFile::read(
        project("[Config]\r\nCant_Pantallas=2\r\nPantallaInicial=Main\r\n[PantallasDisponibles]"
                "\r\n0=Main\r\n1=Pumps\r\n"
                "[Secuencia_NombrePantallasSecundarias]\r\n0=Pumps\r\n1=Ghost\r\n3=Skipped\r\n"));
    // The folder keeps its trailing separator, so display paths are plain concatenations.
    EXPECT_EQ(p.folder, dir.path() + "/");
    EXPECT_EQ(p.displayCount, 2);
    EXPECT_EQ(p.initialDisplay, "Main");
    EXPECT_EQ(p.displays, QStringList({"Main", "Pumps"}));
    EXPECT_EQ(p.sequence, QStringList({"Pumps", "Ghost"}));
    // displayFile appends the name and ".dis" to the folder.
    EXPECT_EQ(p.displayFile("Main"), dir.path() + "/Main.dis");
}

TEST_F(ProjectCheckTest, BackslashProjectPathGivesItsFolder) {
    const ProjectFile p = ProjectFile::read(QString(project("")).replace(u'/', u'\\'));
    // A backslash path yields a backslash folder, so the separator style is kept, not normalised.
    EXPECT_EQ(p.folder, QString(dir.path() + "/").replace(u'/', u'\\'));
}

TEST_F(ProjectCheckTest, CountThatIsNotANumberMeansNoDisplays) {
    // A non-numeric count and an absent count both read as 0, and a project with no displays
    // passes checkProject.
    EXPECT_EQ(ProjectFile::read(project("[Config]\r\nCant_Pantallas=abc\r\n")).displayCount, 0);
    EXPECT_EQ(ProjectFile::read(project("")).displayCount, 0);
    EXPECT_TRUE(checkProject(ProjectFile::read(project(""))).ok());
}

// Gone and Gone2 have neither a folder nor a .dis file. FolderOnly has a folder but no .dis, and
// Old has a .dis whose second line lacks the marker.
TEST_F(ProjectCheckTest, ReportsEveryMissingAndIncompatibleDisplay) {
    addDisplay("Main");
    addDisplay("Old", "VERSION 1");
    QDir().mkpath(dir.path() + "/FolderOnly"); // present, but no .dis beside it
    const ProjectProblems problems = checkProject(ProjectFile::read(project(
        "[Config]\r\nCant_Pantallas=5\r\n[PantallasDisponibles]\r\n0=Main\r\n1=Gone\r\n2=Old\r\n"
        "3=FolderOnly\r\n4=Gone2\r\n")));
    // Each list keeps project order and wraps each name in brackets. FolderOnly counts as
    // incompatible, not missing, because its folder exists.
    EXPECT_EQ(problems.missingDisplays, QStringList({"[Gone]", "[Gone2]"}));
    EXPECT_EQ(problems.incompatibleDisplays, QStringList({"[Old]", "[FolderOnly]"}));
}

} // namespace

} // namespace qarn
