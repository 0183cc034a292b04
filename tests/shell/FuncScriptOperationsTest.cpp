#include "shell/MDIFormPrincipal.h"

#include "core/ProgramFolder.h"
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
        ASSERT_TRUE(host.addObject("Func", wrapQObject(window.get())));
    }
    QVariant eval(const char* expression) {
        vbs::Variant result;
        EXPECT_TRUE(host.eval(expression, result))
            << expression << ": " << host.lastError().description;
        return toQVariant(result);
    }

    QTemporaryDir dir;
    std::unique_ptr<MDIFormPrincipal> window;
    vbs::ScriptHost host;
};

TEST_F(FuncScriptOperationsTest, AboutShowsOneModelessWindow) {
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
    EXPECT_EQ(eval("Func.RINI(\"informe.ini\", \"Turno\", \"Nadie\", \"-\")"),
              QVariant(QString("-")));
    EXPECT_TRUE(QFile::exists(dir.path() + "/informe.ini"));
    EXPECT_EQ(
        eval("Func.FORMATO(DateSerial(2026, 12, 4) + TimeSerial(15, 7, 9), \"YYYY mm dd HHmmss\")"),
        QVariant(QString("2026 12 04 150709")));
    EXPECT_EQ(eval("Func.Formato(1234.5, \"#,##0.0\")"), QVariant(QString("1,234.5")));
}

} // namespace

} // namespace qarn
