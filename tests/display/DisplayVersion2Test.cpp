// The line layout, read from files written into a temporary folder.
#include "display/DisplayProbes.h"
#include "display/DisplayReader.h"

#include "DisplayFixtures.h"
#include "support/CaseName.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::tagged;

// Unlike the key-file tests, this fixture shares no file between tests. Each test builds a
// fixtures::Version2, or passes {} for its defaults, and the file is always written to Bombas.dis,
// whose base name gives the display's name and the folder name that is checked for code.
class Version2Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path() const { return dir.path() + "/Bombas.dis"; }
    void code(const QString& folder, const QString& name, const QString& text) {
        fixtures::writeText(dir.path() + "/" + folder + "/" + name, text);
    }
    // Returns the result unchecked, for tests that expect a failure. readOk stores its result in
    // the member, so hasProblem can see the problems.
    DisplayReadResult read(const fixtures::Version2& file) {
        testfiles::write(path(), file.bytes());
        return DisplayReader::readFile(path());
    }
    const DisplayDocument& readOk(const fixtures::Version2& file) {
        result = read(file);
        if (!result.display) ADD_FAILURE() << result.failure.toStdString();
        static const DisplayDocument empty;
        return result.display ? *result.display : empty;
    }
    // A null where matches a problem at any place, as in the key-file tests.
    bool hasProblem(DisplayProblem::Kind kind, const QString& where = QString()) const {
        for (const DisplayProblem& p : result.problems) {
            if (p.kind == kind && (where.isNull() || p.where == where)) return true;
        }
        return false;
    }

    QTemporaryDir dir;
    DisplayReadResult result;
};

TEST_F(Version2Test, ReadsTheHeaderLines) {
    // {} is the default fixture. Nothing is overridden here, so every value checked comes from it,
    // and no problem is expected.
    const DisplayDocument& d = readOk({});
    EXPECT_EQ(d.layout, DisplayLayout::Version2);
    EXPECT_EQ(d.unitFactor, 15);
    // The name is the file name without .dis, and directory keeps a trailing slash.
    EXPECT_EQ(d.name, "Bombas");
    EXPECT_EQ(d.directory, dir.path() + "/");
    EXPECT_EQ(d.screenName, "PANTALLA_BOMBAS");
    EXPECT_EQ(d.window.width, 9000);
    EXPECT_EQ(d.window.height, 6000);
    // Board width and height are stored apart from the window's own size.
    EXPECT_EQ(d.window.boardWidth, 12000);
    EXPECT_EQ(d.window.boardHeight, 8000);
    EXPECT_EQ(d.window.state, 2);
    EXPECT_EQ(d.window.titleText, "Bombas");
    EXPECT_EQ(d.window.titleMode, "SI");
    // Line 5's run-time position, as it stands, decides where the window opens.
    EXPECT_EQ(d.window.left, 450);
    EXPECT_EQ(d.window.top, 600);
    EXPECT_EQ(d.window.backColor, 16777215);
    EXPECT_TRUE(result.problems.empty());
}

TEST_F(Version2Test, WithoutRunTimePositionTheWindowKeepsLineThreeDividedBy15) {
    fixtures::Version2 file;
    // Replacing line five drops its run-time position, so top and left come from line three
    // divided by the unit factor: 10 and 20 stand for 150 and 300 twips there.
    file.line5 = {{"Nombre_Pizarra", "P"}};
    const DisplayDocument& d = readOk(file);
    EXPECT_EQ(d.window.top, 10);
    EXPECT_EQ(d.window.left, 20);
}

TEST_F(Version2Test, BoardWidthFallsBackToTheUntaggedKey) {
    fixtures::Version2 file;
    // Line three holds only MeWidth and the plain XBoxPizarraWidth key, so the board width falls
    // back to that key's 777.
    file.line3 = {{"MeWidth", "100"}};
    file.line3.push_back({"XBoxPizarraWidth", "777"});
    EXPECT_EQ(readOk(file).window.boardWidth, 777);
}

TEST_F(Version2Test, ObjectsFolderIsTheDisplaysOwnFolderWhenItExists) {
    // With no folder named Bombas beside the file, the objects folder is the one the file names,
    // Carpeta in the default fixture. Once Bombas exists it takes that place, and
    // objectsFolderPath follows it.
    EXPECT_EQ(readOk({}).objectsFolderName, "Carpeta");
    QDir(dir.path()).mkdir("Bombas");
    const DisplayDocument& d = readOk({});
    EXPECT_EQ(d.objectsFolderName, "Bombas");
    EXPECT_EQ(d.objectsFolderPath, dir.path() + "/Bombas");
}

TEST_F(Version2Test, ReadsALineWithCoordinatesInPixelsAndItsCodePairs) {
    // All three code files go into Carpeta, the default objects folder, where the object's Codigo,
    // CodigoNumerado and AutoEvent names are looked up.
    code("Carpeta", "click.txt", "MsgBox 1\r\nMsgBox 2\r\n");
    code("Carpeta", "clickN.txt", "L_id=1\r\nMsgBox 1\r\n");
    code("Carpeta", "auto.txt", "x = 1");
    fixtures::Version2 file;
    // GrosorLinea fills grozorBorde and VisibleUser fills visible. AutoEventNumerado is empty, so
    // no numbered auto code is read.
    file.objects = {tagged("ObjetoLinea", {{"Nombre", "L1"},
                                           {"ColorBorde", "255"},
                                           {"GrosorLinea", "3"},
                                           {"EstiloBorde", "1"},
                                           {"VisibleUser", "1"},
                                           {"Habilitado", "1"},
                                           {"TextoToolTipText", "tip"},
                                           {"TipEvento", "2"},
                                           {"Codigo", "click.txt"},
                                           {"CodigoNumerado", "clickN.txt"},
                                           {"AutoEvent", "auto.txt"},
                                           {"AutoEventNumerado", ""},
                                           {"Px1", "1500"},
                                           {"Py1", "150"},
                                           {"Px2", "150"},
                                           {"Py2", "1500"}})};
    const DisplayDocument& d = readOk(file);
    const Linea* l = d.objects.lineas.at(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->id, 1);
    EXPECT_EQ(l->nombre, "L1");
    EXPECT_EQ(l->colorBorde, 255);
    EXPECT_EQ(l->grozorBorde, 3);
    EXPECT_EQ(l->estiloBorde, 1);
    EXPECT_EQ(l->visible, 1);
    EXPECT_EQ(l->toolTipText, "tip");
    EXPECT_EQ(l->tipEvento, 2);
    // The event text matches the file exactly, with its CR LF line ends included.
    EXPECT_EQ(l->evento.text, "MsgBox 1\r\nMsgBox 2\r\n");
    EXPECT_EQ(l->evento.numberedFile, "clickN.txt");
    EXPECT_EQ(l->evento.numberedText, "L_id=1\r\nMsgBox 1\r\n");
    EXPECT_EQ(l->autoEvento.text, "x = 1");
    EXPECT_TRUE(l->autoEvento.numberedText.isEmpty());
    // Points as given, never reordered.
    EXPECT_EQ(l->box.x1, 100);
    // Each coordinate is divided by 15: Px1 of 1500 gives 100 and Py1 of 150 gives 10.
    EXPECT_EQ(l->box.y1, 10);
    EXPECT_EQ(l->box.x2, 10);
    EXPECT_EQ(l->box.y2, 100);
    EXPECT_FALSE(l->abandoned);
    EXPECT_TRUE(result.problems.empty());
}

TEST_F(Version2Test, ANumberedNameWithoutPlainNameIsIgnored) {
    code("Carpeta", "n.txt", "numbered");
    fixtures::Version2 file;
    // Codigo is empty, so the numbered file n.txt is not read even though it exists, and its name
    // is not kept either.
    file.objects = {
        tagged("ObjetoBoton", {{"Nombre", "B"}, {"Codigo", ""}, {"CodigoNumerado", "n.txt"}})};
    const DisplayDocument& d = readOk(file);
    EXPECT_TRUE(d.objects.botones.at(1)->evento.numberedText.isEmpty());
    EXPECT_TRUE(d.objects.botones.at(1)->evento.numberedFile.isEmpty());
}

TEST_F(Version2Test, NumbersObjectsPerKindInFileOrderAndCountsUnknownKinds) {
    fixtures::Version2 file;
    file.objects = {
        tagged("ObjetoTexto", {{"Nombre", "T1"}}), tagged("ObjetoBoton", {{"Nombre", "B1"}}),
        tagged("ObjetoRaro", {{"Nombre", "?"}}), tagged("ObjetoTexto", {{"Nombre", "T2"}})};
    // The announced count is written as text, and the line holds the object count the reader
    // compares the object lines against.
    file.count = "3";
    const DisplayDocument& d = readOk(file);
    EXPECT_EQ(d.objects.textos.at(1)->nombre, "T1");
    EXPECT_EQ(d.objects.botones.at(1)->nombre, "B1");
    EXPECT_EQ(d.objects.textos.upperBound(), 1)
        << "the unknown kind used up the third of three objects";
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::UnknownKind, "line 14"));
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::ExtraObject, "line 15"));
}

TEST_F(Version2Test, ABadNumberAbandonsTheRestOfALineButOnlyTheFieldOfAText) {
    fixtures::Version2 file;
    file.objects = {
        tagged("ObjetoLinea", {{"Nombre", "L"},
                               {"ColorBorde", "12"},
                               {"GrosorLinea", "thick"},
                               {"EstiloBorde", "1"},
                               {"VisibleUser", "1"},
                               {"Habilitado", "1"},
                               {"TipEvento", "0"},
                               {"Px1", "150"}}),
        tagged("ObjetoTexto",
               {{"Nombre", "T"}, {"FontTamaño", "big"}, {"Texto", "hola"}, {"Px1", "300"}})};
    const DisplayDocument& d = readOk(file);
    const Linea* l = d.objects.lineas.at(1);
    EXPECT_TRUE(l->abandoned);
    EXPECT_EQ(l->colorBorde, 12);
    EXPECT_EQ(l->estiloBorde, 0);
    EXPECT_EQ(l->box.x1, 0);
    const Texto* t = d.objects.textos.at(1);
    EXPECT_FALSE(t->abandoned);
    EXPECT_EQ(t->font.fuenteTamano, 0);
    EXPECT_EQ(t->contenido, "hola");
    EXPECT_EQ(t->box.x1, 20);
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::NotANumber, "line 12"));
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::NotANumber, "line 13"));
}

// One row of the timer table: the interval base as written, the base expected after reading, and
// whether the timer is abandoned or a TimerInterval problem is reported.
struct TimerCase {
    const char* name;
    // Lets gtest print a case by its name in failure messages instead of as raw bytes.
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
    QString base;
    double expected;
    bool abandoned;
    bool intervalProblem;
};

// Reuses the Version2Test fixture, so each case writes and reads its own Bombas.dis in a fresh
// temporary folder.
class TimerIntervals : public Version2Test, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerIntervals, OnlyIntervalsUpToAMinuteAreTaken) {
    const TimerCase& c = GetParam();
    fixtures::Version2 file;
    // CantIntervalos is read before the base, so it is 3 in every case, including the cases where
    // the base abandons the timer.
    file.objects = {tagged("ObjetoTimer", {{"Nombre", "Tm"},
                                           {"Habilitado", "1"},
                                           {"CantIntervalos", "3"},
                                           {"BaseTiempoIntervalo", c.base},
                                           {"Codigo", ""}})};
    const DisplayDocument& d = readOk(file);
    const Timer* t = d.objects.timers.at(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cantIntervalo, 3);
    // The comparison is exact, so a fractional base such as 0.5 must come back unchanged.
    EXPECT_EQ(t->baseTiempoIntervalo, c.expected);
    EXPECT_EQ(t->abandoned, c.abandoned);
    EXPECT_EQ(hasProblem(DisplayProblem::Kind::TimerInterval), c.intervalProblem);
}

// Bases above 0 and up to 60000 are kept, fractions included. A base of 0, a negative one or 60001
// is stored as 0 with a TimerInterval problem, yet the timer stays. A base that is not a number,
// or is empty, abandons the timer without that problem.
INSTANTIATE_TEST_SUITE_P(Cases, TimerIntervals,
                         ::testing::Values(TimerCase{"one second", "1000", 1000, false, false},
                                           TimerCase{"a minute", "60000", 60000, false, false},
                                           TimerCase{"fraction", "0.5", 0.5, false, false},
                                           TimerCase{"zero", "0", 0, false, true},
                                           TimerCase{"negative", "-20", 0, false, true},
                                           TimerCase{"over a minute", "60001", 0, false, true},
                                           TimerCase{"not a number", "fast", 0, true, false},
                                           TimerCase{"missing", "", 0, true, false}),
                         CaseName());

// One row of the combo table: the text that follows CantItem:, and the item texts and data
// expected from it.
struct ComboCase {
    const char* name;
    friend void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }
    QString tail; // after "CantItem:"
    QStringList texts;
    QList<int> data;
};

class ComboItems : public Version2Test, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboItems, ListTheItemsWritten) {
    const ComboCase& c = GetParam();
    fixtures::Version2 file;
    // The combo line is the tagged fields followed by "CantItem:" and the case's tail, so the item
    // list is the last part of the line.
    file.objects = {tagged("ObjetoComboBox", {{"Nombre", "C"}, {"Texto", "sel"}, {"Px1", "15"}}) +
                    "CantItem:" + c.tail};
    const ComboBox* combo = readOk(file).objects.comboBoxes.at(1);
    ASSERT_NE(combo, nullptr);
    QStringList texts;
    QList<int> data;
    for (const ComboItem& item : combo->items) {
        texts.append(item.text);
        data.append(item.data);
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(data, c.data);
}

// kSep separates the pieces of a line, so each item text and each data value is its own piece
// after the number.
const QString S = fixtures::kSep;
// A number of 2 or 1 yields both written items, while 0 yields none although an item follows. A
// missing data piece leaves that item's data at 0, and a colon inside a text is kept, since items
// are split on kSep only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboItems,
    ::testing::Values(ComboCase{"count of items",
                                "2" + S + "Uno" + S + "1" + S + "Dos" + S + "2" + S,
                                {"Uno", "Dos"},
                                {1, 2}},
                      ComboCase{"highest index",
                                "1" + S + "Uno" + S + "1" + S + "Dos" + S + "2" + S,
                                {"Uno", "Dos"},
                                {1, 2}},
                      ComboCase{"none", "0" + S + "Uno" + S + "1" + S, {}, {}},
                      ComboCase{"missing piece leaves its slot empty",
                                "2" + S + "Uno" + S + "1" + S + "Dos" + S,
                                {"Uno", "Dos"},
                                {1, 0}},
                      ComboCase{"text with colon", "1" + S + "a:b" + S + "7" + S, {"a:b"}, {7}}),
    CaseName());

TEST_F(Version2Test, ZOrderLinesNameObjectsOfTheSevenKinds) {
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T1"}}),
                    tagged("ObjetoTexto", {{"Nombre", "T2"}}),
                    tagged("ObjetoAnimacion", {{"Nombre", "A1"}})};
    file.tail = {tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "T2"}, {"Tipo", "-5"}}), "ignored line",
                 tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "A1"}, {"Tipo", "-8"}}),
                 tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "Ghost"}, {"Tipo", "-1"}}),
                 tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "T1"}, {"Tipo", "x"}})};
    const DisplayDocument& d = readOk(file);
    ASSERT_EQ(d.zOrder.size(), 4u);
    EXPECT_EQ(d.zOrder[0].nombre, "T2");
    EXPECT_EQ(d.zOrder[0].tipo, -5);
    EXPECT_EQ(d.zOrder[0].index, 2);
    EXPECT_EQ(d.zOrder[1].index, -1) << "animations are not moved from the file's list";
    EXPECT_EQ(d.zOrder[2].index, -1);
    EXPECT_EQ(d.zOrder[3].tipo, std::nullopt);
    EXPECT_EQ(d.zOrder[3].origin, "line 19");
}

TEST_F(Version2Test, AFileEndingEarlyKeepsWhatItHas) {
    // Only three lines are written: the version, the marker, and line three, whose MeWidth sets
    // the width. Everything after them is missing, so state and screen name stay unset, yet the
    // display is still returned along with an EarlyEnd problem.
    const QByteArray bytes = fixtures::lines({"v", "ES_PIZARRA", tagged("", {{"MeWidth", "500"}})});
    testfiles::write(path(), bytes);
    result = DisplayReader::readFile(path());
    ASSERT_TRUE(result.display);
    EXPECT_EQ(result.display->window.width, 500);
    EXPECT_EQ(result.display->window.state, std::nullopt);
    EXPECT_TRUE(result.display->screenName.isEmpty());
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::EarlyEnd));
}

TEST_F(Version2Test, FewerObjectLinesThanAnnouncedIsReported) {
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T1"}})};
    // Five objects are announced but only one is written. That one is built, and the shortfall is
    // reported as EarlyEnd.
    file.count = "5";
    EXPECT_EQ(readOk(file).objects.textos.count(), 1);
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::EarlyEnd));
}

TEST_F(Version2Test, ASecondLineWithoutTheMarkerIsNoDisplay) {
    // Three inputs give no display: the marker in lower case on line two, a file whose only line
    // is the marker, and a path with no file.
    testfiles::write(path(), "VERSION 2\r\nes_pizarra\r\n");
    EXPECT_FALSE(DisplayReader::readFile(path()).display);
    testfiles::write(path(), "ES_PIZARRA");
    EXPECT_FALSE(DisplayReader::readFile(path()).display);
    EXPECT_FALSE(DisplayReader::readFile(dir.path() + "/none.dis").display);
}

TEST_F(Version2Test, DisplayCodeFilesAreReadPlainAndNumberedEachWhenNamed) {
    code("Carpeta", "f.txt", "Sub F()\r\nEnd Sub\r\n");
    code("Carpeta", "fn.txt", "numbered");
    code("Carpeta", "open.txt", "open");
    fixtures::Version2 file;
    // Each display code pair is read on its own. Unlike an object's Codigo, an empty plain name on
    // line seven does not stop its numbered file from being read.
    file.line6 = {{"Funciones_Pizarra", "f.txt"}, {"FuncionesNumerado_Pizarra", "fn.txt"}};
    file.line7 = {{"AutoOpenAction_Pizarra", ""}, {"AutoOpenActionNumerado_Pizarra", "open.txt"}};
    file.line8 = {{"AutoCloseAction_Pizarra", "gone.txt"}};
    const DisplayDocument& d = readOk(file);
    EXPECT_EQ(d.functions.text, "Sub F()\r\nEnd Sub\r\n");
    EXPECT_EQ(d.functions.numberedText, "numbered");
    EXPECT_TRUE(d.autoOpen.text.isEmpty());
    EXPECT_EQ(d.autoOpen.numberedText, "open");
    EXPECT_EQ(d.autoClose.file, "gone.txt");
    EXPECT_TRUE(d.autoClose.text.isEmpty());
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::MissingFile, "line 8"));
}

TEST_F(Version2Test, ReadsWindows1252Text) {
    fixtures::Version2 file;
    // The euro sign exists in Windows-1252 but not in Latin-1, so decoding these bytes as Latin-1
    // would fail the check on contenido.
    file.objects = {
        tagged("ObjetoTexto", {{"Nombre", "Señal"}, {"Texto", "Presión €"}, {"FontTamaño", "14"}})};
    const Texto* t = readOk(file).objects.textos.at(1);
    EXPECT_EQ(t->nombre, QString::fromUtf8("Señal"));
    EXPECT_EQ(t->contenido, QString::fromUtf8("Presión €"));
    EXPECT_EQ(t->font.fuenteTamano, 14);
}

TEST_F(Version2Test, ReadsChartsWithTheirPens) {
    fixtures::Version2 file;
    // Pen keys in the line layout have no dot, as in PEN1Color, and aliases reach pen ten,
    // pens[9], unlike the four pens of the key layout. Px1 of 150 and Pos_AuxPx2 of 30 are divided
    // by 15, giving 10 and 2.
    file.objects = {tagged("ObjetoGrafica", {{"Nombre", "G"},
                                             {"Px1", "150"},
                                             {"Pos_AuxPx2", "30"},
                                             {"GraphicType", "2"},
                                             {"VerLeyenda", "1"},
                                             {"Title", "Nivel"},
                                             {"TitleFontBold", "1"},
                                             {"TitleFontSize", "12"},
                                             {"PEN1Color", "255"},
                                             {"PEN1Variable", "LT101"},
                                             {"PEN10Alias", "diez"},
                                             {"PEN2VariableType", "3"}})};
    const Grafica* g = readOk(file).objects.graficas.at(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->box.x1, 10);
    EXPECT_EQ(g->aux.x2, 2);
    EXPECT_EQ(g->graphicType, 2);
    EXPECT_TRUE(g->verLeyenda);
    EXPECT_EQ(g->title, "Nivel");
    EXPECT_TRUE(g->titleFontBold);
    EXPECT_EQ(g->titleFontSize, 12);
    EXPECT_EQ(g->pens[0].color, 255);
    EXPECT_EQ(g->pens[0].variable, "LT101");
    EXPECT_EQ(g->pens[9].alias, "diez");
    EXPECT_EQ(g->pens[1].variableType, 3);
}

} // namespace

namespace {

// The probes tell the two layouts apart without a full read, and displayObjectCount returns the
// announced count from the count line.
TEST_F(Version2Test, ProbesTellTheLayoutAndTheAnnouncedObjectCount) {
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T"}}),
                    tagged("ObjetoTexto", {{"Nombre", "U"}})};
    testfiles::write(path(), file.bytes());
    EXPECT_TRUE(isVersion2DisplayFile(path()));
    EXPECT_FALSE(isVersion1DisplayFile(path()));
    EXPECT_EQ(displayObjectCount(path()), 2);

    // Spaces around the count are ignored, while a count that is not a number gives 0.
    file.count = " 7 ";
    testfiles::write(path(), file.bytes());
    EXPECT_EQ(displayObjectCount(path()), 7);
    file.count = "many";
    testfiles::write(path(), file.bytes());
    EXPECT_EQ(displayObjectCount(path()), 0);

    // A two-line key file passes both probes. It has no count line, so its count is 0.
    testfiles::write(path(), "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\n");
    EXPECT_TRUE(isVersion1DisplayFile(path()));
    EXPECT_TRUE(isVersion2DisplayFile(path())) << "the key itself is on the second line";
    EXPECT_EQ(displayObjectCount(path()), 0);
    EXPECT_FALSE(isVersion2DisplayFile(dir.path() + "/none.dis"));
}

} // namespace

namespace {

TEST_F(Version2Test, ACopiedDisplayKeepsEveryObjectAtItsIndex) {
    fixtures::Version2 file;
    file.objects = {tagged("ObjetoTexto", {{"Nombre", "T1"}}),
                    tagged("ObjetoTexto", {{"Nombre", "T2"}})};
    const DisplayDocument& d = readOk(file);
    // Both the copy constructor and copy assignment are checked. Each copy keeps the slots and the
    // lookup by name, so indexOf("T2") gives 2.
    const ObjectTables copy = d.objects;
    ObjectTables assigned;
    assigned = d.objects;
    const ObjectTables* both[] = {&copy, &assigned};
    for (const ObjectTables* t : both) {
        EXPECT_EQ(t->textos.upperBound(), 2);
        ASSERT_NE(t->textos.at(1), nullptr);
        EXPECT_EQ(t->textos.at(1)->nombre, "T1");
        EXPECT_EQ(t->textos.indexOf("T2"), 2);
    }
}

} // namespace

} // namespace qarn
