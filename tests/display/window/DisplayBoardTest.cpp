// Controls built from small displays: geometry, colours, lists, stacking,
// removal, overlay labels, scaling and what the board draws.
#include "BoardFixture.h"

#include "display/window/BgrColor.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>

namespace qarn {

namespace {

using namespace boardfixture;

// Qt keeps a parent's children in stacking order, and raise() moves a widget to the end of that
// list, so a larger index here means the widget is drawn above its siblings.
int stackPosition(QWidget* w) {
    return int(w->parentWidget()->children().indexOf(w));
}

// The shape's box comes through unchanged as the geometry of both the shape and its overlay label,
// which share index 1; index 0 of each array is the hidden template element.
TEST_F(BoardTest, ShapesAndTheirOverlayLabelsCoverTheirBoxInBoardPixels) {
    fixtures::Version2 file;
    file.objects = {shape("P1", "255", 10, 20, 100, 50)};
    open(file);
    ShapeControl* s = board().FormaPoligono.at(1);
    LabelControl* label = board().LblPoligono.at(1);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(s->geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 50));
    // The control also answers to property names, and the colour comes back as the raw number from
    // the file.
    EXPECT_EQ(s->property("BackColor").toInt(), 255);
    EXPECT_EQ(s->property("Left").toDouble(), 10);
    EXPECT_EQ(board().FormaPoligono.count(), 2); // the template and the object
    EXPECT_TRUE(board().FormaPoligono.templateElement()->isHidden());
}

TEST_F(BoardTest, LinesKeepTheirPointsAsGiven) {
    fixtures::Version2 file;
    // The file's points are divided by 15 and kept in their given order, not sorted: 1500, 150,
    // 150, 1500 become X1 100, Y1 10, X2 10, Y2 100.
    file.objects = {line("L1", "65280", "3", "1500", "150", "150", "1500")};
    open(file);
    LineControl* l = board().Linea.at(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->X1(), 100);
    EXPECT_EQ(l->Y1(), 10);
    EXPECT_EQ(l->X2(), 10);
    EXPECT_EQ(l->Y2(), 100);
    EXPECT_EQ(l->BorderWidth(), 3);
    EXPECT_EQ(l->property("BorderColor").toInt(), 65280);
    // The overlay label spans the points' bounding box: x from 10 to 100 and y from 10 to 100 give
    // QRect(10, 10, 90, 90).
    EXPECT_EQ(board().LblFormaLinea.at(1)->geometry(), QRect(10, 10, 90, 90));
}

TEST_F(BoardTest, LabelsTextBoxesButtonsAndComboBoxesCarryTheirFields) {
    const QString S = fixtures::kSep;
    fixtures::Version2 file;
    // Px1 and Py1 are the corner and Px2 and Py2 the size, each divided by 15: the button's 300,
    // 450, 1200, 450 become QRect(20, 30, 80, 30). The combo box's tail gives CantItem, then each
    // item's text and then its number, each followed by kSep.
    file.objects = {
        text("T1", "Hola", 5, 6, 80, 20, 12),
        tagged("ObjetoTxtBox", {{"Nombre", "X1"},
                                {"Texto", "secreto"},
                                {"VisibleUser", "0"},
                                {"Bloqueado", "1"},
                                {"LargoCaracteres", "8"},
                                {"CaracterDePassWord", "*"},
                                {"FontTamaño", "9"},
                                {"Px1", "150"},
                                {"Py1", "150"},
                                {"Px2", "1500"},
                                {"Py2", "300"}}),
        tagged("ObjetoBoton", {{"Nombre", "B1"},
                               {"Px1", "300"},
                               {"Py1", "450"},
                               {"Px2", "1200"},
                               {"Py2", "450"},
                               {"VisibleUser", "1"},
                               {"Habilitado", "0"},
                               {"Texto", "Marcha"}}),
        tagged("ObjetoComboBox", {{"Nombre", "C1"},
                                  {"VisibleUser", "1"},
                                  {"Px1", "1500"},
                                  {"Py1", "1500"},
                                  {"Px2", "1800"},
                                  {"Py2", "300"}}) +
            "CantItem:2" + S + "uno" + S + "10" + S + "dos" + S + "20" + S,
    };
    open(file);
    LabelControl* label = board().lblTextos.at(1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Hola");
    EXPECT_EQ(label->ForeColor(), 255);
    EXPECT_EQ(label->Alignment(), 2);
    EXPECT_EQ(label->FontSize(), 12);
    EXPECT_EQ(label->geometry(), QRect(5, 6, 80, 20));

    TextBoxControl* box = board().TxtBox.at(1);
    ASSERT_NE(box, nullptr);
    // VisibleUser 0 hides the box, and a CaracterDePassWord character puts its editor into
    // password echo mode.
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(box->Text(), "secreto");
    EXPECT_TRUE(box->Locked());
    EXPECT_EQ(box->MaxLength(), 8);
    EXPECT_EQ(box->editor()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box->FontSize(), 9);

    ButtonControl* button = board().Boton.at(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), "Marcha");
    // Habilitado 0 leaves the button disabled.
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(button->geometry(), QRect(20, 30, 80, 30));

    ComboBoxControl* combo = board().ControlComboBox.at(1);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->ListCount(), 2);
    EXPECT_EQ(combo->List(1), "dos");
    // ItemData holds the number written after each item's text: 10 for "uno", 20 for "dos".
    EXPECT_EQ(combo->ItemData(0), 10);
    EXPECT_EQ(combo->ItemData(1), 20);
    // 1500 / 15 = 100 for Left and 1800 / 15 = 120 for Width.
    EXPECT_EQ(combo->Left(), 100);
    EXPECT_EQ(combo->Width(), 120);
}

TEST_F(BoardTest, TheZOrderListBringsObjectsForward) {
    fixtures::Version2 file;
    file.objects = {shape("P1", "255", 0, 0, 50, 50), text("T1", "a", 0, 0, 50, 50)};
    // The tail's HACIA_ATRAS_ADELANTE entry names P1 with Tipo -2 and is applied once all objects
    // have been built.
    file.tail = {tagged("HACIA_ATRAS_ADELANTE", {{"Nombre", "P1"}, {"Tipo", "-2"}})};
    open(file);
    // Built in file order (the text over the shape), then the list put the shape on top,
    // its overlay label above it.
    EXPECT_GT(stackPosition(board().FormaPoligono.at(1)), stackPosition(board().lblTextos.at(1)));
    EXPECT_GT(stackPosition(board().LblPoligono.at(1)), stackPosition(board().FormaPoligono.at(1)));
}

TEST_F(BoardTest, OnlyInsertOrdenMovesAnimations) {
    fixtures::Version2 file;
    file.objects = {
        tagged("ObjetoAnimacion",
               {{"Nombre", "A1"}, {"Px1", "0"}, {"Py1", "0"}, {"Px2", "300"}, {"Py2", "300"}}),
        text("T1", "a", 0, 0, 50, 50)};
    open(file);
    QWidget* animation = board().CtrlAnimaciones.at(1);
    ASSERT_NE(animation, nullptr);
    const int before = stackPosition(animation);
    // Calling the physical send-forward directly leaves the animation where it was; only
    // InsertOrden, which also records the entry in zOrderList, raises it.
    board().realizar_ENVIAR_ADELANTE_FISICAMENTE(1, -8);
    EXPECT_EQ(stackPosition(animation), before);
    board().InsertOrden(1, -8, 0);
    EXPECT_GT(stackPosition(animation), stackPosition(board().lblTextos.at(1)));
    // After a second entry, Tipo -5 with order 1, the text still stays below the animation.
    board().InsertOrden(1, -5, 1);
    EXPECT_LT(stackPosition(board().lblTextos.at(1)), stackPosition(animation));
    // Each InsertOrden call adds one entry, kept in call order, and an empty entry with Tipo 0
    // follows them.
    ASSERT_EQ(board().zOrderList().size(), 3u);
    EXPECT_EQ(board().zOrderList()[0].tipo, -8);
    EXPECT_EQ(board().zOrderList()[1].orden, 1);
    EXPECT_EQ(board().zOrderList()[2].tipo, 0); // the list ends with an empty entry
}

TEST_F(BoardTest, RemovingObjectsLeavesTheTemplates) {
    fixtures::Version2 file;
    file.objects = {shape("P1", "255", 0, 0, 50, 50), text("T1", "a", 0, 0, 50, 50),
                    tagged("ObjetoTimer", {{"Nombre", "TM"},
                                           {"Habilitado", "1"},
                                           {"CantIntervalos", "1"},
                                           {"BaseTiempoIntervalo", "250.4"}})};
    open(file);
    ASSERT_NE(board().CtrlTimer.at(1), nullptr);
    // BaseTiempoIntervalo 250.4 becomes the integer interval 250, and Habilitado 1 leaves the
    // timer enabled.
    EXPECT_EQ(board().CtrlTimer.at(1)->Interval(), 250);
    EXPECT_TRUE(board().CtrlTimer.at(1)->Enabled());
    // Every array, the timer's included, keeps only its template at index 0.
    board().RemoverObjetos();
    EXPECT_EQ(board().FormaPoligono.count(), 1);
    EXPECT_EQ(board().lblTextos.count(), 1);
    EXPECT_EQ(board().CtrlTimer.count(), 1);
    EXPECT_NE(board().lblTextos.templateElement(), nullptr);
}

TEST_F(BoardTest, OverlayLabelsFollowTheirShapes) {
    fixtures::Version2 file;
    file.objects = {shape("P1", "255", 0, 0, 50, 50)};
    open(file);
    ShapeControl* s = board().FormaPoligono.at(1);
    // The overlay label picks up the shape's new Left and visibility only when
    // reubicar_LebelsDePoligonos is called.
    s->setProperty("Left", 33.0);
    s->setProperty("Visible", false);
    board().reubicar_LebelsDePoligonos();
    EXPECT_EQ(board().LblPoligono.at(1)->Left(), 33);
    EXPECT_TRUE(board().LblPoligono.at(1)->isHidden());
}

TEST_F(BoardTest, UndoingAFitRestoresLabelFontSizesFromTheTable) {
    fixtures::Version2 file;
    file.objects = {text("T1", "a", 10, 10, 100, 20, 10),
                    line("L1", "0", "1", "0", "0", "1500", "0")};
    open(file);
    const double width = board().boardWidth();
    // X factor 1.5 and Y factor 2: the label's Left 10 becomes 15, its Top 10 becomes 20 and its
    // font 10 becomes 15, and the line's border width 1 × 1.5 = 1.5 rounds to 2.
    board().Apli_factores(1.5, 2);
    LabelControl* label = board().lblTextos.at(1);
    EXPECT_DOUBLE_EQ(label->FontSize(), 15);
    EXPECT_DOUBLE_EQ(label->Left(), 15);
    EXPECT_DOUBLE_EQ(label->Top(), 20);
    ASSERT_NE(board().Linea.at(1), nullptr);
    EXPECT_EQ(board().Linea.at(1)->BorderWidth(), 2);
    EXPECT_DOUBLE_EQ(board().boardWidth(), width * 1.5);
    // Undoing with the reciprocal factors gives the font back exactly as 10 from the stored table,
    // while Left goes through 15 × (1 / 1.5) and is only compared within 1e-9.
    board().deshacer_factores(1 / 1.5, 1 / 2.0);
    EXPECT_DOUBLE_EQ(label->FontSize(), 10);
    EXPECT_NEAR(label->Left(), 10, 1e-9);
}

TEST_F(BoardTest, TheBoardDrawsShapesAndLinesInTheirColours) {
    fixtures::Version2 file;
    // MeWidth and MeHeight of 3000 make the 200 × 200 image, and BoxPizarraBackColor 16777215 is
    // white in either byte order.
    file.line5 = {{"Nombre_Pizarra", "P"}, {"BoxPizarraBackColor", "16777215"}};
    file.line3 = {{"MeWidth", "3000"},
                  {"MeHeight", "3000"},
                  {"BoxPizarraWidth", "3000"},
                  {"BoxPizarraHeight", "3000"}};
    // The shape's colour 255 holds red in its low byte; the line runs from (10, 100) to (100, 100)
    // once divided by 15, so pixel (50, 100) lies on it.
    file.objects = {shape("P1", "255", 10, 20, 100, 50),
                    line("L1", "16711680", "1", "150", "1500", "1500", "1500")};
    open(file);
    const QImage image = board().grab().toImage();
    ASSERT_EQ(image.size(), QSize(200, 200));
    EXPECT_EQ(QColor(image.pixel(60, 45)), QColor(255, 0, 0));   // inside the filled shape
    EXPECT_EQ(QColor(image.pixel(10, 20)), QColor(0, 0, 0));     // its border
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(255, 255, 255)); // the board
    EXPECT_EQ(QColor(image.pixel(50, 100)),
              QColor(0, 0, 255)); // on the line (BGR 0xFF0000 is blue)
}

// Two 2 × 2 frames, red then blue, 100 ms each, looping.
const QByteArray kTwoFrameGif = QByteArray::fromHex(
    "47494638396102000200800000ff00000000ff21ff0b4e45545343415045322e30030100000021f904000a0000002c"
    "0000000002"
    "000200000204044110050021f904000a0000002c00000000020002000002040cc33005003b");

TEST_F(BoardTest, AnimationsTakeTheirFramesFromTheObjectsFolderAndPlayWhenAutoRun) {
    // RutaAnimacion holds only a file name, which the board looks up under the Prueba folder
    // written here.
    testfiles::write(dir.path() + "/Prueba/bomba.gif", kTwoFrameGif);
    fixtures::Version2 file;
    auto animation = [](const QString& name, const QString& autoRun) {
        return tagged("ObjetoAnimacion", {{"Nombre", name},
                                          {"RutaAnimacion", "bomba.gif"},
                                          {"AutoRun", autoRun},
                                          {"VisibleUser", "1"},
                                          {"Px1", "0"},
                                          {"Py1", "0"},
                                          {"Px2", "300"},
                                          {"Py2", "300"}});
    };
    // A1 has AutoRun 1 and A2 AutoRun 0; both load the same two-frame GIF.
    file.objects = {animation("A1", "1"), animation("A2", "0")};
    open(file);
    AnimationControl* playing = board().CtrlAnimaciones.at(1);
    AnimationControl* still = board().CtrlAnimaciones.at(2);
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(playing->FrameCount(), 2);
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_FALSE(still->isPlaying());
    // A control that is not playing still shows the first frame, red at (10, 10).
    EXPECT_EQ(QColor(still->grab().toImage().pixel(10, 10)), QColor(255, 0, 0)); // the first frame
    still->Play();
    EXPECT_TRUE(still->isPlaying());
}

} // namespace

} // namespace qarn
