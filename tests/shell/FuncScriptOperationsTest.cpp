/*
 * Tests the main window as scripts reach it: the window is wrapped as a host object named "Func",
 * and each test runs script code through it. Results come back through toQVariant for comparison.
 * SetUp points the program folder at a temporary directory, so the INI files the scripts write
 * land there.
 */
#include "shell/MDIFormPrincipal.h"

#include "core/ProgramFolder.h"
#include "display/window/ComboBoxControl.h"
#include "script/QtHostObject.h"
#include "script/VariantConversion.h"
#include "vbscript/ScriptHost.h"

#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// The main window as scripts reach it, under "Func".
class FuncScriptOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName("QarnV3");
        window = std::make_unique<MDIFormPrincipal>();
        // The window has to exist before it is registered, because the host gets a wrapper around
        // that pointer.
        ASSERT_TRUE(host.addObject("Func", wrapQObject(window.get())));
    }
    QVariant eval(const char* expression) {
        vbs::Variant result;
        // A failed evaluation is reported with the host's error description but still returns a
        // converted value, so the test carries on.
        EXPECT_TRUE(host.eval(expression, result))
            << expression << ": " << host.lastError().description;
        return toQVariant(result);
    }

    QTemporaryDir dir;
    std::unique_ptr<MDIFormPrincipal> window;
    vbs::ScriptHost host;
};

TEST_F(FuncScriptOperationsTest, AboutShowsOneModelessWindow) {
    // Two calls with different letter case still leave one dialog, which shows the member names
    // are matched regardless of case and the second call reuses the open window.
    ASSERT_TRUE(host.addCode("Func.About\nFunc.about"));
    const auto abouts = window->findChildren<QDialog*>("FrmAbout");
    ASSERT_EQ(abouts.size(), 1);
    EXPECT_TRUE(abouts[0]->isVisible());
    EXPECT_FALSE(abouts[0]->isModal());
    abouts[0]->close();
}

TEST_F(FuncScriptOperationsTest, IniAndFormatAnswerAsOnModulo) {
    ASSERT_TRUE(host.addCode("Func.WINI \"informe.ini\", \"Turno\", \"Jefe\", \"Ana\""));
    EXPECT_EQ(eval("Func.RINI(\"informe.ini\", \"Turno\", \"Jefe\", \"\")"),
              QVariant(QString("Ana")));
    // A key that is not in the file gives back the default argument, here "-".
    EXPECT_EQ(eval("Func.RINI(\"informe.ini\", \"Turno\", \"Nadie\", \"-\")"),
              QVariant(QString("-")));
    // The INI name is resolved inside the program folder.
    EXPECT_TRUE(QFile::exists(dir.path() + "/informe.ini"));
    EXPECT_EQ(
        eval("Func.FORMATO(DateSerial(2026, 12, 4) + TimeSerial(15, 7, 9), \"YYYY mm dd HHmmss\")"),
        QVariant(QString("2026 12 04 150709")));
    EXPECT_EQ(eval("Func.Formato(1234.5, \"#,##0.0\")"), QVariant(QString("1,234.5")));
}

TEST_F(FuncScriptOperationsTest, PrintersFillAComboAndTheChosenOneIsTheStationsPrinter) {
    // The printer list takes two functions: one lists the printer names and one names the current
    // printer.
    window->setPrinterList({[] {
                                return QStringList{"HP", "Zebra", "PDF"};
                            },
                            [] { return QString("Zebra"); }});
    ComboBoxControl combo;
    combo.AddItem("viejo");
    ASSERT_TRUE(host.addObject("Combo1", wrapQObject(&combo)));
    ASSERT_TRUE(host.addObject("Printer", wrapQObject(window->currentPrinter())));
    ASSERT_TRUE(host.addCode("Func.ImpresorasEnCombo Combo1")) << host.lastError().description;
    // The old "viejo" entry is replaced, and ListIndex 1 points at Zebra, the current printer.
    EXPECT_EQ(eval("Combo1.ListCount & Combo1.List(0) & Combo1.List(2) & Combo1.ListIndex"),
              QVariant(QString("3HPPDF1")));
    EXPECT_EQ(eval("Printer.DeviceName"), QVariant(QString("Zebra")));

    ASSERT_TRUE(host.addCode("Func.SeleccionarImpresora 2\nFunc.ImpresorasEnCombo Combo1"));
    // SeleccionarImpresora counts from 0, so 2 chooses PDF, and refilling the combo moves its
    // index to that printer.
    EXPECT_EQ(eval("Combo1.ListCount & Combo1.ListIndex & Printer.DeviceName"),
              QVariant(QString("32PDF")));
    // A bad index, or something that is no combo box: no effect, no error.
    ASSERT_TRUE(host.addCode("Func.SeleccionarImpresora 3\nFunc.SeleccionarImpresora -1\n"
                             "Func.ImpresorasEnCombo Func"))
        << host.lastError().description;
    // The printer is still PDF after the ignored calls.
    EXPECT_EQ(eval("Printer.DeviceName"), QVariant(QString("PDF")));
}

TEST_F(FuncScriptOperationsTest, DatabaseOperationsAnswerFalseWhenTheSourceIsMissing) {
    // The data source name is swapped for one that does not exist, so every database call fails.
    window->databaseFunctions().setDataSourceName([] { return QString("NoSuchSourceAnywhere"); });
    ASSERT_TRUE(host.addCode("Dim rs, m, e\n"
                             "r = Func.CargarRecordSet(\"select 1\", rs) & Func.RS(\"t\", Now, "
                             "Now, rs, e) & Func.Matrix(\"t\", Now, Now, m, e) & "
                             "Func.EjecutarSql(\"select 1\") & Func.Consultar(\"select 1\", Func)"))
        << host.lastError().description;
    // All five results are joined with &, so one string checks that each returns False rather than
    // raising an error.
    EXPECT_EQ(eval("r"), QVariant(QString("FalseFalseFalseFalseFalse")));
}

} // namespace

} // namespace qarn
