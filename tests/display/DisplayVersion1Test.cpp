// The key-file layout, read from files written into a temporary folder.
#include "display/DisplayReader.h"

#include "DisplayFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::Pairs;

// Each test edits the key-file fixture in memory, and readOk then writes it to Tanques.dis and
// reads it back. SetUp makes Config_Formulario the first section, carrying the ES_PIZARRA marker
// and the objects folder name "Objetos", which is the folder that code() writes into.
class Version1Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A temporary folder that could not be made stops the test here, before any file is
        // written into it.
        ASSERT_TRUE(dir.isValid());
        file.section("Config_Formulario",
                     {{"ES_PIZARRA", "ES_PIZARRA"}, {"NomCarpetaObj", "Objetos"}});
    }
    QString path() const { return dir.path() + "/Tanques.dis"; }
    void code(const QString& folder, const QString& name, const QString& text) {
        fixtures::writeText(dir.path() + "/" + folder + "/" + name, text);
    }
    // Returns the pairs of the first section, which SetUp makes Config_Formulario. Every later
    // section is appended behind it, so window keys added through here stay in that section.
    Pairs& form() { return file.sections.front().second; }
    // Appends the new pairs after the existing ones in the given order, so added keys follow the
    // marker and the folder name.
    static void add(Pairs& to, const Pairs& more) { to.insert(to.end(), more.begin(), more.end()); }
    // Num_Obj is the highest numbered object section to read, not a count: objects(0) still reads
    // section "0", and objects(3) reads sections 0 to 3.
    void objects(int upper) { file.section("Config_Obj", {{"Num_Obj", QString::number(upper)}}); }

    // Rewrites the whole file from the fixture on each call, so a test may change the fixture and
    // read again. A failed read is recorded and a static empty document is returned, so the
    // expectations that follow compare against defaults instead of dereferencing a missing
    // display.
    const DisplayDocument& readOk() {
        testfiles::write(path(), file.bytes());
        result = DisplayReader::readFile(path());
        if (!result.display) ADD_FAILURE() << result.failure.toStdString();
        static const DisplayDocument empty;
        return result.display ? *result.display : empty;
    }
    // A null where, the default, matches a problem at any place. An empty but non-null QString
    // would match only problems whose where is empty.
    bool hasProblem(DisplayProblem::Kind kind, const QString& where = QString()) const {
        for (const DisplayProblem& p : result.problems) {
            if (p.kind == kind && (where.isNull() || p.where == where)) return true;
        }
        return false;
    }

    QTemporaryDir dir;
    fixtures::Version1 file;
    // Holds the last read, so hasProblem inspects the problems of the most recent readOk.
    DisplayReadResult result;
};

TEST_F(Version1Test, MissingSettingsTakeTheirDefaults) {
    // Only the marker and the folder name are written, so every value below is the reader's
    // default, and no problem is reported for the keys that are absent.
    const DisplayDocument& d = readOk();
    EXPECT_EQ(d.layout, DisplayLayout::Version1);
    EXPECT_EQ(d.unitFactor, 15);
    EXPECT_EQ(d.window.width, 600);
    EXPECT_EQ(d.window.height, 800);
    EXPECT_EQ(d.window.state, std::nullopt) << "an empty state leaves the window as it is";
    EXPECT_EQ(d.window.titleMode, "SI");
    EXPECT_EQ(d.window.left, 0);
    EXPECT_EQ(d.window.top, 0);
    EXPECT_EQ(d.window.backColor, std::nullopt);
    EXPECT_TRUE(result.problems.empty());
}

TEST_F(Version1Test, ReadsTheWindowSettings) {
    add(form(), {{"WidthFormulario", "9600"},
                 {"HeightFormulario", "7200"},
                 {"ESTADOFormulario", "2"},
                 {"TituloFormulario", "Tanques"},
                 {"Titulo_S_N", "NO"},
                 {"Nombre_Pizarra", "TANQUES"},
                 {"Posicion_LEFT_Al_inicio_EN_EJECUCION", "10"},
                 {"Posicion_TOP_Al_inicio_EN_EJECUCION", "20"},
                 {"FONDO_PIZARRA", "12632256"}});
    const DisplayDocument& d = readOk();
    // Width and height stay as written, 9600 and 7200, while the start positions are multiplied by
    // the unit factor of 15: 10 gives 150 and 20 gives 300.
    EXPECT_EQ(d.window.width, 9600);
    EXPECT_EQ(d.window.height, 7200);
    EXPECT_EQ(d.window.state, 2);
    EXPECT_EQ(d.window.titleText, "Tanques");
    EXPECT_EQ(d.window.titleMode, "NO");
    EXPECT_EQ(d.screenName, "TANQUES");
    EXPECT_EQ(d.window.left, 150) << "pixels, placed in twips";
    EXPECT_EQ(d.window.top, 300);
    EXPECT_EQ(d.window.backColor, 12632256);
}

TEST_F(Version1Test, OnlyExactlyPixelMakesCoordinatesPixels) {
    // objects(0) makes section "0" the only object section.
    objects(0);
    file.section("0", {{"TipoObj", "ObjetoTexto"}, {"Id", "1"}, {"X1", "30"}, {"Y1", "45"}});
    // With the default factor of 15, X1 of 30 becomes 30 / 15 = 2.
    EXPECT_EQ(readOk().objects.textos.at(1)->box.x1, 2);
    // The setting is compared case-sensitively, so "pixel" in lower case leaves the factor at 15.
    form().push_back({"TamañoPizarra", "pixel"});
    EXPECT_EQ(readOk().unitFactor, 15);
    // back() is the TamañoPizarra pair just pushed. With "PIXEL" the factor becomes 1, and
    // coordinates are kept as written.
    form().back().second = "PIXEL";
    const DisplayDocument& d = readOk();
    EXPECT_EQ(d.unitFactor, 1);
    EXPECT_EQ(d.objects.textos.at(1)->box.x1, 30);
    EXPECT_EQ(d.objects.textos.at(1)->box.y1, 45);
}

TEST_F(Version1Test, ObjectsTakeTheirIndexFromTheirId) {
    objects(3);
    // Section numbers only set the reading order, while the Id picks the slot: section 0 lands at
    // 4 and section 1 at 2. Section 2 is absent, and section 3 holds a kind the reader does not
    // know.
    file.section("0", {{"TipoObj", "ObjetoTexto"}, {"Id", "4"}, {"Nombre", "Cuarto"}})
        .section("1", {{"TipoObj", "ObjetoTexto"}, {"Id", "2"}, {"Nombre", "Segundo"}})
        .section("3", {{"TipoObj", "ObjetoPantalla"}, {"Id", "1"}});
    const DisplayDocument& d = readOk();
    // The upper bound is the highest Id used, 4, and a slot without an object, such as 1, reads as
    // null.
    EXPECT_EQ(d.objects.textos.upperBound(), 4);
    EXPECT_EQ(d.objects.textos.at(1), nullptr);
    EXPECT_EQ(d.objects.textos.at(2)->nombre, "Segundo");
    EXPECT_EQ(d.objects.textos.at(4)->nombre, "Cuarto");
    // origin names the section the object came from, in the same form used as the where of its
    // problems.
    EXPECT_EQ(d.objects.textos.at(4)->origin, "section [0]");
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::UnknownKind, "section [3]"));
}

TEST_F(Version1Test, AnObjectWithoutUsableIdIsNotBuiltAndARepeatedIdReplaces) {
    objects(2);
    // Section 0 has no Id and is skipped with MissingId. Sections 1 and 2 share Id 1, so the later
    // one replaces the earlier and the duplicate is reported where it was found, section [2],
    // leaving a single button.
    file.section("0", {{"TipoObj", "ObjetoBoton"}, {"Nombre", "SinId"}})
        .section("1", {{"TipoObj", "ObjetoBoton"}, {"Id", "1"}, {"Nombre", "Primero"}})
        .section("2", {{"TipoObj", "ObjetoBoton"}, {"Id", "1"}, {"Nombre", "Segundo"}});
    const DisplayDocument& d = readOk();
    EXPECT_EQ(d.objects.botones.count(), 1);
    EXPECT_EQ(d.objects.botones.at(1)->nombre, "Segundo");
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::MissingId, "section [0]"));
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::DuplicateId, "section [2]"));
}

TEST_F(Version1Test, ButtonsAndComboBoxesHaveTheirOwnDefaults) {
    objects(1);
    // Both sections use Id 1 without a DuplicateId problem, because they hold different kinds.
    file.section("0", {{"TipoObj", "ObjetoBoton"}, {"Id", "1"}})
        .section("1", {{"TipoObj", "ObjetoComboBox"}, {"Id", "1"}, {"Nombre", "C"}});
    const DisplayDocument& d = readOk();
    const Boton* b = d.objects.botones.at(1);
    // With only TipoObj and Id given, a button falls back to these defaults, and its caption is a
    // single space.
    EXPECT_EQ(b->nombre, "Boton");
    EXPECT_EQ(b->visible, 1);
    EXPECT_EQ(b->habilitado, 1);
    EXPECT_EQ(b->caption, " ");
    const ComboBox* c = d.objects.comboBoxes.at(1);
    // The combo box's default corners are 100 twips each, divided by the factor of 15, about 6.67.
    EXPECT_DOUBLE_EQ(c->box.x1, 100.0 / 15);
    EXPECT_DOUBLE_EQ(c->box.y2, 100.0 / 15);
    EXPECT_TRUE(c->items.empty());
    EXPECT_TRUE(result.problems.empty());
}

TEST_F(Version1Test, ComboBoxesHoldExactlyTheirCountOfItems) {
    objects(0);
    // Cantidad_ITEM is 2, so Item_0 and Item_1 are read with their ItemData, and Item_2 is left
    // out although it is present.
    file.section("0", {{"TipoObj", "ObjetoComboBox"},
                       {"Id", "1"},
                       {"Cantidad_ITEM", "2"},
                       {"Item_0", "Abierto"},
                       {"ItemData_0", "1"},
                       {"Item_1", "Cerrado"},
                       {"ItemData_1", "0"},
                       {"Item_2", "Extra"}});
    const ComboBox* c = readOk().objects.comboBoxes.at(1);
    ASSERT_EQ(c->items.size(), 2u);
    EXPECT_EQ(c->items[0].text, "Abierto");
    EXPECT_EQ(c->items[0].data, 1);
    EXPECT_EQ(c->items[1].text, "Cerrado");
}

TEST_F(Version1Test, InlineCodeGivesWayToACodeFile) {
    // The file goes into Objetos, the folder named by NomCarpetaObj, where RutCodEvento names are
    // looked up.
    code("Objetos", "click.txt", "from file");
    objects(1);
    // Object 1 has only inline code and keeps it. Object 2 also names a file with RutCodEvento, so
    // the file's text replaces its inline CodEvento, while evento.file keeps the name.
    file.section("0", {{"TipoObj", "ObjetoTexto"}, {"Id", "1"}, {"CodEvento", "MsgBox 1"}})
        .section("1", {{"TipoObj", "ObjetoTexto"},
                       {"Id", "2"},
                       {"CodEvento", "MsgBox 2"},
                       {"RutCodEvento", "click.txt"}});
    const DisplayDocument& d = readOk();
    EXPECT_EQ(d.objects.textos.at(1)->evento.text, "MsgBox 1");
    EXPECT_EQ(d.objects.textos.at(2)->evento.text, "from file");
    EXPECT_EQ(d.objects.textos.at(2)->evento.file, "click.txt");
}

TEST_F(Version1Test, DisplayCodeComesFromTheDisplaysFolderAndObjectFilesFromTheNamedOne) {
    // A folder named after the display file, Tanques for Tanques.dis, holds the display's own
    // code. funciones.txt is read from there although Objetos holds a file of the same name, while
    // the line's event code and the picture come from Objetos.
    QDir(dir.path()).mkdir("Tanques");
    code("Tanques", "funciones.txt", "display folder");
    code("Objetos", "funciones.txt", "named folder");
    code("Objetos", "click.txt", "object code");
    code("Objetos", "tanque.bmp", "BM");
    add(form(), {{"RutFuncionesPizarra", "funciones.txt"}});
    objects(1);
    // The line gives every number it needs, so it is not abandoned. The image in section 1 also
    // has Id 1, which is no duplicate because its kind differs.
    file.section("0", {{"TipoObj", "ObjetoLinea"},
                       {"Id", "1"},
                       {"ColorBorde", "0"},
                       {"GrozorBorde", "1"},
                       {"EstiloBorde", "1"},
                       {"Visible", "1"},
                       {"Habilitado", "1"},
                       {"TipEvento", "0"},
                       {"RutCodEvento", "click.txt"},
                       {"X1", "15"},
                       {"Y1", "15"},
                       {"X2", "30"},
                       {"Y2", "30"}})
        .section("1", {{"TipoObj", "ObjetoImagen"}, {"Id", "1"}, {"RutPicture", "tanque.bmp"}});
    const DisplayDocument& d = readOk();
    EXPECT_EQ(d.functions.text, "display folder");
    EXPECT_EQ(d.codeFolderPath, dir.path() + "/Tanques");
    EXPECT_EQ(d.objectsFolderName, "Objetos");
    EXPECT_EQ(d.objectsFolderPath, dir.path() + "/Objetos");
    EXPECT_EQ(d.objects.lineas.at(1)->evento.text, "object code");
    EXPECT_FALSE(d.objects.lineas.at(1)->abandoned);
    EXPECT_EQ(d.objects.imagenes.at(1)->picturePath, dir.path() + "/Objetos/tanque.bmp");
    EXPECT_TRUE(result.problems.empty());
}

TEST_F(Version1Test, ALineMissingANumberIsAbandonedThere) {
    objects(0);
    // EstiloBorde, read before the missing Visible, keeps its 1. X1, read after it, stays 0
    // although 15 is written, and a NotANumber problem names the section.
    file.section("0", {{"TipoObj", "ObjetoLinea"},
                       {"Id", "1"},
                       {"Nombre", "L"},
                       {"ColorBorde", "5"},
                       {"GrozorBorde", "2"},
                       {"EstiloBorde", "1"},
                       {"X1", "15"}});
    const Linea* l = readOk().objects.lineas.at(1);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->abandoned) << "\"Visible\" has no value and no default";
    EXPECT_EQ(l->estiloBorde, 1);
    EXPECT_EQ(l->box.x1, 0);
    EXPECT_TRUE(hasProblem(DisplayProblem::Kind::NotANumber, "section [0]"));
}

TEST_F(Version1Test, TimersDefaultToOneIntervalOfOneSecond) {
    objects(0);
    // Neither the interval count nor the base is given, yet the timer is not abandoned: the count
    // defaults to 1 and the base to 1000.
    file.section("0",
                 {{"TipoObj", "ObjetoTimer"}, {"Id", "1"}, {"Nombre", "T"}, {"Habilitado", "1"}});
    const Timer* t = readOk().objects.timers.at(1);
    EXPECT_EQ(t->cantIntervalo, 1);
    EXPECT_EQ(t->baseTiempoIntervalo, 1000);
    EXPECT_FALSE(t->abandoned);
}

TEST_F(Version1Test, ChartPenAliasesStopAtPenFour) {
    objects(0);
    // Key-file pen keys carry a dot, as in PEN1.Color. Aliases are read for pens one to four only,
    // so PEN5.Alias is dropped although pens has a fifth slot. AuxX1 of 150 is divided by 15,
    // giving 10.
    file.section("0", {{"TipoObj", "ObjetoGrafica"},
                       {"Id", "1"},
                       {"GraphicType", "3"},
                       {"RefreshTime", "5"},
                       {"PEN1.Color", "255"},
                       {"PEN4.Alias", "cuatro"},
                       {"PEN5.Alias", "cinco"},
                       {"AuxX1", "150"}});
    const Grafica* g = readOk().objects.graficas.at(1);
    EXPECT_EQ(g->graphicType, 0) << "a version 2 key";
    EXPECT_EQ(g->refreshTime, 5);
    EXPECT_EQ(g->pens[0].color, 255);
    EXPECT_EQ(g->pens[3].alias, "cuatro");
    EXPECT_TRUE(g->pens[4].alias.isEmpty());
    EXPECT_EQ(g->aux.x1, 10);
}

TEST_F(Version1Test, LongSectionsKeepTheFirstOfARepeatedKeyInAnyLetterCase) {
    objects(0);
    // The section ends up with 25 pairs: three head keys, twenty pen keys, then TITLE and
    // pen3.variable. Those two repeat title and PEN3.Variable in another letter case, and in each
    // case the value written first is kept.
    Pairs chart{{"TipoObj", "ObjetoGrafica"}, {"Id", "1"}, {"title", "primero"}};
    for (int pen = 1; pen <= 10; ++pen)
        chart.push_back(
            {QStringLiteral("PEN%1.Variable").arg(pen), QStringLiteral("V%1").arg(pen)});
    for (int pen = 1; pen <= 10; ++pen)
        chart.push_back(
            {QStringLiteral("PEN%1.DB_Table").arg(pen), QStringLiteral("T%1").arg(pen)});
    chart.push_back({"TITLE", "segundo"});
    chart.push_back({"pen3.variable", "otra"});
    file.section("0", chart);
    const Grafica* g = readOk().objects.graficas.at(1);
    EXPECT_EQ(g->title, "primero");
    EXPECT_EQ(g->pens[2].variable, "V3");
    EXPECT_EQ(g->pens[9].dbTable, "T10");
}

TEST_F(Version1Test, ZOrderEntriesNameObjectsByKindCode) {
    objects(1);
    // Two polygons share the name P, with Ids 3 and 5, and the z-order section names P three times
    // with different kind codes.
    file.section("0", {{"TipoObj", "ObjetoPoligono"}, {"Id", "3"}, {"Nombre", "P"}})
        .section("1", {{"TipoObj", "ObjetoPoligono"}, {"Id", "5"}, {"Nombre", "P"}})
        .section("HACIA_ATRAS_ADELANTE", {{"Cantidad", "3"},
                                          {"1_Tipo", "-2"},
                                          {"1_Nombre", "P"},
                                          {"2_Tipo", "6"},
                                          {"2_Nombre", "P"},
                                          {"3_Tipo", "-1"},
                                          {"3_Nombre", "P"}});
    const DisplayDocument& d = readOk();
    ASSERT_EQ(d.zOrder.size(), 3u);
    EXPECT_EQ(d.zOrder[0].index, 3) << "the first in index order wins";
    // Codes 6 and -1 find no object named P for their kind, so their index is left at -1.
    EXPECT_EQ(d.zOrder[1].index, -1);
    EXPECT_EQ(d.zOrder[2].index, -1);
}

TEST_F(Version1Test, AMarkerInLowerCaseIsNotAKeyFile) {
    // Assigning to form() replaces the whole first section, and the marker's value is now in lower
    // case, so the file is not taken as a key file.
    form() = {{"NomCarpetaObj", "Objetos"}, {"ES_PIZARRA", "es_pizarra"}};
    testfiles::write(path(), file.bytes());
    EXPECT_FALSE(DisplayReader::readFile(path()).display)
        << "read as a line file, whose second line lacks it";

    // With the marker pair alone, the file's second line begins with ES_PIZARRA, which the line
    // layout accepts, so the same reader yields a Version2 document.
    form() = {{"ES_PIZARRA", "es_pizarra"}};
    testfiles::write(path(), file.bytes());
    const DisplayReadResult asLines = DisplayReader::readFile(path());
    ASSERT_TRUE(asLines.display) << "the key itself is on the second line";
    EXPECT_EQ(asLines.display->layout, DisplayLayout::Version2);
}

} // namespace

} // namespace qarn
