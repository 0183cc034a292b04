// Meta objects on the board: the delimiter frames, their items' controls, and
// re-placing a group where its delimiter has moved.
#include "display/DisplayFixtures.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// The group Bomba's delimiter box is taken as given, without dividing by 15, and each item's X1
// and Y1 place it relative to the delimiter's top-left corner.
TEST(MetaObjectBoard, ItemsFollowTheirDelimiter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fixtures::Version1 file;
    // Config_Obj counts one group and three items, and each ItemActf section names its group
    // through PertenecAlActF.
    file.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}, {"NomCarpetaObj", "Obj"}})
        .section("Config_Obj", {{"TotalDE_Grupos_ActF", "1"}, {"Total_MItems_ActF", "3"}})
        .section("Actf0", {{"Nombre", "Bomba"},
                           {"Delimitador.Left", "100"},
                           {"Delimitador.Top", "50"},
                           {"Delimitador.Width", "80"},
                           {"Delimitador.Height", "40"}})
        .section("ItemActf0", {{"PertenecAlActF", "Bomba"},
                               {"TipoObj", "MetaObjetoTexto"},
                               {"Nombre", "BT"},
                               {"Contenido", "P-101"},
                               {"X1", "15"},
                               {"Y1", "30"},
                               {"X2", "40"},
                               {"Y2", "12"}})
        .section("ItemActf1", {{"PertenecAlActF", "Bomba"},
                               {"TipoObj", "MetaObjetoLinea"},
                               {"Nombre", "BL"},
                               {"ColorBorde", "1"},
                               {"GrozorBorde", "1"},
                               {"EstiloBorde", "1"},
                               {"Visible", "1"},
                               {"Habilitado", "1"},
                               {"TipEvento", "0"},
                               {"X1", "0"},
                               {"Y1", "5"},
                               {"X2", "10"},
                               {"Y2", "5"}})
        .section("ItemActf2", {{"PertenecAlActF", "Bomba"},
                               {"TipoObj", "MetaObjetoPoligono"},
                               {"Nombre", "BP"},
                               {"X1", "2"},
                               {"Y1", "3"},
                               {"X2", "20"},
                               {"Y2", "10"}});
    testfiles::write(dir.path() + "/M.dis", file.bytes());
    FrmPizarra window;
    // An empty answer from Abrir_Formulario means the file opened.
    ASSERT_EQ(window.Abrir_Formulario(dir.path() + "/M.dis"), "");
    DisplayBoard& board = *window.board();

    // ShapeActiveF holds the delimiter frames, with its template at index 0.
    ShapeControl* delimiter = board.ShapeActiveF.at(1);
    ASSERT_NE(delimiter, nullptr);
    EXPECT_EQ(delimiter->geometry(), QRect(100, 50, 80, 40));
    EXPECT_EQ(delimiter->BorderStyle(), 0); // a frame nobody sees
    LabelControl* text = board.mlblTextos.at(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Caption(), "P-101");
    ASSERT_NE(board.mLinea.at(1), nullptr);
    ASSERT_NE(board.mFormaPoligono.at(1), nullptr);

    delimiter->setLeft(200);
    delimiter->setTop(120);
    // With the delimiter moved to (200, 120), repositioning puts each item at the new corner plus
    // its offsets: the text at 200 + 15 = 215 and 120 + 30 = 150, the line's X2 at 200 + 10 = 210
    // and Y1 at 120 + 5 = 125, the shape at left 202 and its label at top 123.
    board.REPOSICIONAR_DIFERENCIA_dentro_de_Delimitador(1);
    EXPECT_EQ(text->Left(), 215);
    EXPECT_EQ(text->Top(), 150);
    EXPECT_EQ(board.mLinea.at(1)->X2(), 210);
    EXPECT_EQ(board.mLinea.at(1)->Y1(), 125);
    EXPECT_EQ(board.mFormaPoligono.at(1)->Left(), 202);
    EXPECT_EQ(board.mLblPoligono.at(1)->Top(), 123);

    // What scripts did to the items is read back into the meta tables.
    text->setCaption("P-102");
    text->setVisible(false);
    // Up_ActiveF_TodasMATRICES copies the controls' current caption, position and visibility back
    // into the display's meta-object tables; a hidden text is stored with oculto -1.
    window.Up_ActiveF_TodasMATRICES();
    const Texto* item = window.display()->metaObjects.textos.at(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->contenido, "P-102");
    EXPECT_EQ(item->box.x1, 215);
    EXPECT_EQ(item->oculto, -1);
    EXPECT_EQ(window.display()->metaObjects.lineas.at(1)->box.x2, 210);

    // Removing objects also cuts the meta arrays down to their templates.
    board.RemoverObjetos();
    EXPECT_EQ(board.ShapeActiveF.count(), 1);
    EXPECT_EQ(board.mlblTextos.count(), 1);
}

TEST(BoardSize, AVersion1DisplayDrawsOnTheWindowGrownToItsObjects) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fixtures::Version1 file;
    // Here file units are divided by 15: the 3000 × 3000 window is 200 × 200 and the text starts
    // at 4500 / 15 = 300 with width 1500 / 15 = 100, so the board grows to 400 wide while keeping
    // the window's height.
    file.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"},
                                       {"WidthFormulario", "3000"},
                                       {"HeightFormulario", "3000"}})
        .section("Config_Obj", {{"Num_Obj", "0"}})
        .section("0", {{"TipoObj", "ObjetoTexto"},
                       {"Id", "1"},
                       {"Nombre", "T"},
                       {"X1", "4500"},
                       {"Y1", "150"},
                       {"X2", "1500"},
                       {"Y2", "300"}});
    testfiles::write(dir.path() + "/V1.dis", file.bytes());
    FrmPizarra window;
    ASSERT_EQ(window.Abrir_Formulario(dir.path() + "/V1.dis"), "");
    ASSERT_NE(window.board()->lblTextos.at(1), nullptr);
    EXPECT_EQ(window.board()->boardWidth(), 400);  // the text ends at 300 + 100
    EXPECT_EQ(window.board()->boardHeight(), 200); // the window's own height
}

} // namespace

} // namespace qarn
