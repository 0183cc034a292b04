/*
 * Tests the code viewer: CargarDatos fills the information list and a numbered code view, can mark
 * one line found from a start position, and can carry a second block of code that a button opens
 * in a second viewer. The helpers read the viewer's state back through child widgets found by
 * object name: "LstInfo" for the information, "RichTextBox1" for the code and its mark, and
 * "btnVerCodigoAux" for the button. The fixture keeps one viewer, so a test that loads it several
 * times relies on each load replacing the previous text and mark.
 */
#include "script/window/FrmMostrarCodigo.h"

#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class FrmMostrarCodigoTest : public ::testing::Test {
protected:
    // Item texts of the information list, in list order.
    QStringList info(const FrmMostrarCodigo& v) const {
        QStringList lines;
        const auto* list = v.findChild<QListWidget*>("LstInfo");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    // The shown line (0-based) where the mark starts.
    int markedLine(const FrmMostrarCodigo& v) const {
        // The mark is read from the first extra selection of the code view; no extra selection
        // means no mark.
        const auto selections = v.findChild<QTextEdit*>("RichTextBox1")->extraSelections();
        if (selections.isEmpty()) return -1;
        QTextCursor start = selections.first().cursor;
        // Collapsing the cursor onto the selection start makes blockNumber report where the mark
        // begins rather than the line of the cursor position.
        start.setPosition(start.selectionStart());
        return start.blockNumber();
    }
    QString shown(const FrmMostrarCodigo& v) const {
        return v.findChild<QTextEdit*>("RichTextBox1")->toPlainText();
    }
    bool auxButtonShown(const FrmMostrarCodigo& v) const {
        return !v.findChild<QPushButton*>("btnVerCodigoAux")->isHidden();
    }

    FrmMostrarCodigo viewer;
};

TEST_F(FrmMostrarCodigoTest, InformationAndNumberedLines) {
    // The code uses CRLF breaks, but the view shows "\n" breaks, and each line is prefixed with a
    // three-digit zero-padded number and three spaces, so "x = 1" becomes "001   x = 1".
    viewer.CargarDatos("10:11:12 13/12/2026", "Boton1", "Division by zero", "x = 1\r\ny = x / 0");
    EXPECT_EQ(info(viewer), QStringList({"FECHA/HORA: 10:11:12 13/12/2026", "Objeto: Boton1",
                                         "Desc: Division by zero"}));
    EXPECT_TRUE(shown(viewer).startsWith("001   x = 1\n002   y = x / 0"))
        << shown(viewer).toStdString();
    // No line argument is given, so nothing is marked and no auxiliary button appears.
    EXPECT_EQ(markedLine(viewer), -1);
    EXPECT_FALSE(auxButtonShown(viewer));
}

TEST_F(FrmMostrarCodigoTest, LineMarkedFromTheStartPositionOn) {
    const QString code = "y = 1\r\nIf a Then\r\ny = 1\r\nz = 2 + _\r\n  3\r\nEnd If";
    struct Case {
        QString line;
        double aPartir;
        int shownLine;
        // A continued line is marked through its continuation, so the following line keeps its
        // "005   " prefix plus its own indent inside the marked text.
        QString marked; // as shown, numbers of following lines included
    } cases[] = {
        {"y = 1", 1, 0, "y = 1"},
        {"y = 1", 8, 2, "y = 1"}, // the same text again, further down
        {"z = 2 + _\r\n  3", 1, 3, "z = 2 + _\n005     3"},
        {"nada", 1, -1, ""},
        {"y = 1", 500, -1, ""}, // past the end: nothing to mark
    };
    for (const Case& c : cases) {
        viewer.CargarDatos("t", "o", "d", code, c.line, c.aPartir);
        EXPECT_EQ(markedLine(viewer), c.shownLine) << c.line.toStdString() << " " << c.aPartir;
        EXPECT_EQ(viewer.markedText(), c.marked) << c.line.toStdString();
    }
}

TEST_F(FrmMostrarCodigoTest, LinesPastNineHundredNinetyNine) {
    QStringList lines;
    for (int i = 1; i <= 1200; ++i)
        lines << QString("v%1 = %1").arg(i);
    const QString code = lines.join("\r\n");
    viewer.CargarDatos("t", "o", "d", code, "v1100 = 1100", 1);
    EXPECT_EQ(markedLine(viewer), 1099);
    EXPECT_EQ(viewer.markedText(), "v1100 = 1100");
    EXPECT_TRUE(shown(viewer).contains("\n1100   v1100 = 1100\n"));
}

TEST_F(FrmMostrarCodigoTest, AuxiliaryCodeOpensASecondViewer) {
    const QString function = "Function Dividir(a, b)\r\nDividir = a / b\r\nEnd Function";
    // indexOf is 0-based, so adding 1 gives the 1-based start position that CargarDatos expects.
    const int desde = static_cast<int>(function.indexOf("Dividir = a / b")) + 1;
    viewer.CargarDatos("t", "Boton1", "Division by zero", "y = Dividir(1, 0)", "y = Dividir(1, 0)",
                       1, function, desde, 15);
    EXPECT_TRUE(auxButtonShown(viewer));
    EXPECT_EQ(viewer.markedText(), "y = Dividir(1, 0)");

    // verCodigoAux returns the second viewer it opens, already visible, with its date taken from
    // the first viewer and fixed object and description texts.
    FrmMostrarCodigo* second = viewer.verCodigoAux();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(info(*second), QStringList({"FECHA/HORA: t", "Objeto: FUNCION",
                                          "Desc: Aqui se detubo la ejecucion"}));
    EXPECT_TRUE(shown(*second).startsWith("001   Function Dividir(a, b)"));
    EXPECT_EQ(second->markedText(), "Dividir = a / b");
    EXPECT_EQ(markedLine(*second), 1);
    // The second viewer has no code of its own to open, so only one extra level is possible.
    EXPECT_FALSE(auxButtonShown(*second));
}

} // namespace

} // namespace qarn
