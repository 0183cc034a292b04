/*
 * Tests LanguageTable, which reads Lenguaje.ini and replaces captions in a widget tree. The
 * window's title uses the window's object name as its key, and each captioned child uses the
 * window name, an underscore and the child's name. Keys are looked up in the "<program>_<code>"
 * section, with the code taken from LENGUAJE in CONFIG_USING_FLAG; when that is absent, the ESP
 * section is used. Only captions change: a line edit's text and the controls of a child dialog are
 * left alone.
 */
#include "core/Idiomas.h"

#include "support/TestFiles.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class IdiomasTest : public ::testing::Test {
protected:
    // Builds a form with two labels sharing one name, a button inside a group box, a line edit, a
    // menu with an action, and a child dialog holding its own Label1.
    void SetUp() override {
        window.setObjectName("FrmHistorial");
        window.setWindowTitle("Historial");
        for (QLabel* l : {&label, &label2}) {
            l->setParent(&window);
            l->setObjectName("Label1"); // two elements of one control array
            l->setText("Etiqueta");
        }
        box.setParent(&window);
        box.setObjectName("Frame1");
        box.setTitle("Marco");
        button.setParent(&box); // nested inside a frame
        button.setObjectName("BtnAceptar");
        button.setText("Aceptar");
        edit.setParent(&window);
        edit.setObjectName("Text1");
        edit.setText("entrada");
        menuBar.setParent(&window);
        menu = menuBar.addMenu("Archivo");
        menu->setObjectName("MnuArchivo");
        action = menu->addAction("Salir");
        action->setObjectName("MnuSalir");
        // The window owns the dialog as its parent. The dialog's label reuses the name Label1, so
        // the tests can show that translating the form leaves the dialog's controls alone.
        dialog = new QDialog(&window);
        dialog->setObjectName("FrmOtro");
        auto* inner = new QLabel("interno", dialog);
        inner->setObjectName("Label1");
    }
    void table(const QByteArray& text) { testfiles::write(dir.path() + "/Lenguaje.ini", text); }
    // Builds a fresh table on each call, for the program name QarnV3.
    void apply() { LanguageTable(dir.path() + "/Lenguaje.ini", "QarnV3").apply(&window); }

    QTemporaryDir dir;
    QWidget window;
    QLabel label, label2;
    QGroupBox box;
    QPushButton button;
    QLineEdit edit;
    QMenuBar menuBar;
    QMenu* menu = nullptr;
    QAction* action = nullptr;
    QDialog* dialog = nullptr;
};

// With no Lenguaje.ini, every caption keeps its designed text.
TEST_F(IdiomasTest, NoFileLeavesEveryTextAsDesigned) {
    apply();
    EXPECT_EQ(window.windowTitle(), "Historial");
    EXPECT_EQ(label.text(), "Etiqueta");
    EXPECT_EQ(action->text(), "Salir");
}

// No CONFIG_USING_FLAG section, so ESP is used. Both Label1 labels take the same text, and the
// button is reached through its frame. The menu's title and the action's text change, while
// Text1's entry text and the dialog's label stay.
TEST_F(IdiomasTest, ReplacesCaptionsOfEveryCaptionedElement) {
    table("[QarnV3_ESP]\r\nFrmHistorial=History\r\nFrmHistorial_Label1=Tag\r\nFrmHistorial_Frame1="
          "Frame\r\n"
          "FrmHistorial_BtnAceptar=OK\r\nFrmHistorial_MnuArchivo=File\r\nFrmHistorial_MnuSalir="
          "Quit\r\n"
          "FrmHistorial_Text1=not a caption\r\n");
    apply();
    EXPECT_EQ(window.windowTitle(), "History");
    EXPECT_EQ(label.text(), "Tag");
    EXPECT_EQ(label2.text(), "Tag");
    EXPECT_EQ(box.title(), "Frame");
    EXPECT_EQ(button.text(), "OK");
    EXPECT_EQ(menu->title(), "File");
    EXPECT_EQ(action->text(), "Quit");
    EXPECT_EQ(edit.text(), "entrada");
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(), "interno");
}

TEST_F(IdiomasTest, LanguageCodeChoosesTheSection) {
    table("[CONFIG_USING_FLAG]\r\nLENGUAJE=ENG\r\n[QarnV3_ESP]\r\nFrmHistorial=Historia\r\n"
          "[QarnV3_ENG]\r\nFrmHistorial=History\r\n[OtherProgram_ENG]\r\nFrmHistorial=Other\r\n");
    apply();
    EXPECT_EQ(window.windowTitle(), "History");
}

// An empty value still replaces the caption and blanks the label. A 300-character value is cut to
// 254.
TEST_F(IdiomasTest, EmptyValueIsACaptionAndLongOnesAreCut) {
    table("[QarnV3_ESP]\r\nFrmHistorial_Label1=\r\nFrmHistorial_BtnAceptar=" +
          QByteArray(300, 'y') + "\r\n");
    apply();
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(button.text(), QString(254, u'y'));
}

} // namespace

} // namespace qarn
