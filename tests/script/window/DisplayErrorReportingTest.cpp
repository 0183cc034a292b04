#include "script/window/DisplayErrorReporting.h"

#include "script/window/FrmErrores.h"
#include "script/window/FrmMostrarCodigo.h"
#include "vbscript/ScriptHost.h"

#include <QCheckBox>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qarn {

QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace {

QString joined(std::initializer_list<QString> lines) {
    return QStringList(lines).join("\r\n");
}

class DisplayErrorReportingTest : public ::testing::Test {
protected:
    DisplayErrorReportingTest() { list = window->findChild<QTreeWidget*>("ListView1"); }
    ~DisplayErrorReportingTest() override { delete window; }

    // Runs code as the dispatcher does; the host's error number.
    double run(const QString& code) {
        host.addCode(code.toStdString());
        return host.lastError().number;
    }

    QStringList entry(int row) const {
        QStringList columns;
        const QTreeWidgetItem* item = list->topLevelItem(row);
        for (int column = 1; column < 9; ++column)
            columns << item->text(column);
        return columns;
    }

    vbs::ScriptHost host;
    DisplayErrorReporting reporting{host};
    FrmErrores* window = FrmErrores::newReportingInstance();
    QTreeWidget* list = nullptr;
};

TEST_F(DisplayErrorReportingTest, PlainErrorOfObjectCode) {
    const QString code = "x = 1\r\ny = x / 0";
    double number = run(code);
    ASSERT_EQ(number, 11);
    reporting.ControlDeError_CODIGOUser(number, "Boton1", code);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(entry(0).mid(0, 3),
              QStringList({"Boton1 - Division by zero - Linea de Script con error: 2",
                           "Division by zero", code}));
    EXPECT_EQ(host.lastError().number, 0);
    EXPECT_TRUE(window->isVisible());

    // Display functions and automatic events build their origin's start.
    const QString bad = "a = 1\r\nb = c(";
    ASSERT_NE(run(bad), 0);
    reporting.reportWithOriginPrefix("FUNCIONES DEL DISPLAY - ", bad);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(entry(1)[0].startsWith("FUNCIONES DEL DISPLAY -  - ")) << entry(1)[0].toStdString();
    EXPECT_TRUE(entry(1)[0].endsWith(" - Linea de Script con error: 2"))
        << entry(1)[0].toStdString();
}

TEST_F(DisplayErrorReportingTest, DescriptionColumnIsTheStandardTextWhenThereIsOne) {
    struct Case {
        QString code;
        QString origin;
        QString column;
    } cases[] = {
        {"Err.Raise 11, \"x\", \"mi texto\"", "B - mi texto - Linea de Script con error: 1",
         "Division by zero"},
        {"Err.Raise 4321, \"x\", \"fallo propio\"",
         "B - fallo propio - Linea de Script con error: 1", "fallo propio"},
    };
    int row = 0;
    for (const Case& c : cases) {
        double number = run(c.code);
        ASSERT_NE(number, 0);
        reporting.ControlDeError_CODIGOUser(number, "B", c.code);
        ASSERT_EQ(list->topLevelItemCount(), row + 1);
        EXPECT_EQ(entry(row)[0], c.origin);
        EXPECT_EQ(entry(row)[1], c.column);
        ++row;
    }
}

TEST_F(DisplayErrorReportingTest, NumberedErrorInsideADisplayFunction) {
    const QString track = "Pantalla1_id_de_lineas_scripts";
    // Declared at module level, or assignments inside functions would make
    // a local of that name.
    const QString functions =
        joined({"Dim " + track, "Function Dividir(a, b)", track + "=1", "Dim r", track + "=2",
                "r = a / b", track + "=3", "Dividir = r", "End Function"});
    ASSERT_EQ(run(functions), 0);
    reporting.setDisplayFunctions("Pantalla1", functions);

    const QString click = "Btn1_id_de_lineas_scripts_cod_click";
    const QString numbered =
        joined({click + "=1", "x = 5", click + "=2", "y = Dividir(x, 0)", click + "=3", "z = 1"});
    double number = run(numbered);
    ASSERT_EQ(number, 11);
    reporting.reportNumbered("Btn1", numbered, click);

    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QString function =
        "Function Dividir(a, b)\r\nDim r\r\nr = a / b\r\nDividir = r\r\nEnd Function";
    EXPECT_EQ(
        entry(0).join(" | "),
        QStringList({"Btn1 - Division by zero - Linea de Script con error: 2", "Division by zero",
                     "x = 5\r\ny = Dividir(x, 0)\r\nz = 1", "y = Dividir(x, 0)", "8", function,
                     QString::number(function.indexOf("r = a / b") + 1), "9"})
            .join(" | "));
    EXPECT_EQ(host.lastError().number, 0);

    // The viewer marks the user's line, its second window the function's.
    FrmMostrarCodigo* viewer = window->mostrarCodigo(list->topLevelItem(0));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->markedText(), "y = Dividir(x, 0)");
    FrmMostrarCodigo* aux = viewer->verCodigoAux();
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->markedText(), "r = a / b");
}

TEST_F(DisplayErrorReportingTest, NumberedErrorOutsideFunctionsHasNoAuxiliaryCode) {
    const QString click = "Btn1_id_de_lineas_scripts_cod_click";
    const QString numbered = joined({click + "=1", "x = 5", click + "=2", "y = x / 0"});
    ASSERT_EQ(run(numbered), 11);
    reporting.setDisplayFunctions("Pantalla1", "");
    reporting.reportNumbered("Btn1", numbered, click);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(entry(0)[3], "y = x / 0");
    EXPECT_EQ(entry(0)[5], "");
}

TEST_F(DisplayErrorReportingTest, SameErrorTwiceIsOneEntry) {
    const QString code = "y = 1 / 0";
    for (int i = 0; i < 2; ++i) {
        double number = run(code);
        reporting.ControlDeError_CODIGOUser(number, "Boton1", code);
    }
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

TEST_F(DisplayErrorReportingTest, StopHoldsEveryPath) {
    window->findChild<QCheckBox*>("ChStop")->setChecked(true);
    const QString code = "y = 1 / 0";
    double number = run(code);
    reporting.ControlDeError_CODIGOUser(number, "Boton1", code);
    EXPECT_EQ(host.lastError().number, 0);
    run(code);
    reporting.reportWithOriginPrefix("X", code);
    run(code);
    reporting.reportNumbered("X", code, "t");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DisplayErrorReportingTest, NumberZeroOnlyClearsTheHostError) {
    ASSERT_NE(run("y = 1 / 0"), 0);
    double zero = 0;
    reporting.ControlDeError_CODIGOUser(zero, "Boton1", "y = 1 / 0");
    EXPECT_EQ(host.lastError().number, 0);
    reporting.mostrarErrorEnParticular(zero, "Boton1", "y = 1 / 0");
    ASSERT_EQ(run("x = 1"), 0);
    reporting.reportNumbered("Boton1", "x = 1", "t");
    reporting.reportWithOriginPrefix("Boton1", "x = 1");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DisplayErrorReportingTest, TrackingValueIsANumberOrMinusOne) {
    ASSERT_EQ(run("a = 7 : b = \"12\" : c = \"doce\" : d = \"\" : Set e = Nothing"), 0);
    const struct {
        const char* name;
        double value;
    } cases[] = {{"a", 7}, {"b", 12}, {"c", -1}, {"d", -1}, {"e", -1}, {"nunca_asignada", -1},
                 {"(", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(reporting.obtener_valor_de_variable(c.name), c.value) << c.name;
}

} // namespace

} // namespace qarn
