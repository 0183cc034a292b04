/*
 * Checks ExportDT and ExportDG, which write a grid's visible rows as separated text in
 * Windows-1252 when called from a script. Each case binds a record set model of a small pump table
 * to a fake grid, may hide columns, then runs both operations on the same file and compares its
 * bytes. The save-file chooser is replaced by a function that records its three arguments and
 * returns a preset answer. Other tests cover how the format is normalised, the dialog for an empty
 * path, and failures.
 */
#include "script/DatabaseFunctions.h"
#include "script/QtHostObject.h"
#include "script/RecordSet.h"
#include "script/RecordSetModel.h"
#include "support/CaseName.h"
#include "support/FakeDataGrid.h"
#include "support/TestFiles.h"
#include "vbscript/ScriptHost.h"

#include <QObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qarn {

namespace {

// Values are listed row by row across the three names. The second row's note is NULL and is
// exported as an empty field; withRows false gives the columns with no rows.
std::shared_ptr<RecordTable> pumps(bool withRows = true) {
    using V = vbs::Variant;
    auto rows = std::make_shared<RecordTable>();
    rows->names = {"nombre", "Nivel", "nota"};
    if (withRows)
        rows->values = {V::string("bomba1"), V::long_(10),     V::string("año"),
                        V::string("bomba2"), V::double_(20.5), V::null()};
    return rows;
}

struct ExportCase {
    std::string name;
    bool withRows;
    QSet<int> hidden;
    const char* arguments; // after the grid and the path: format, separator, line end,
                           // header, footer
    QByteArray expected;
};

class GridExportTest : public ::testing::TestWithParam<ExportCase> {
protected:
    // The chooser records its arguments and returns answer, which is empty unless a test sets it,
    // as a cancelled dialog would.
    GridExportTest() {
        grid.setObjectName("Grid1");
        functions.setSaveFileChooser(
            [this](const QString& title, const QString& filter, const QString& proposed) {
                asked = {title, filter, proposed};
                return answer;
            });
        host.addObject("Func", wrapQObject(&functions));
        host.addObject("Grid1", wrapQObject(&grid));
    }

    // Returns the script error number, 0 when the code ran without raising.
    int run(const std::string& code) {
        host.addCode(code);
        return host.lastError().number;
    }
    std::string text(const std::string& expression) {
        vbs::Variant result;
        EXPECT_TRUE(host.eval(expression, result)) << host.lastError().description;
        return vbs::ToString(result);
    }
    // Wraps the path in double quotes to form a script string literal.
    std::string literal(const QString& path) { return "\"" + path.toStdString() + "\""; }

    QTemporaryDir dir;
    FakeDataGrid grid;
    DatabaseFunctions functions;
    vbs::ScriptHost host;
    QStringList asked;
    QString answer;
};

// Every line ends with CR LF; text is Windows-1252 ("año" is 0xF1).
const ExportCase exportCases[] = {
    {"header caption rows footer",
     true,
     {},
     "\"CSV\", \";\", \"\", \"Reporte\", \"Fin\"",
     "Reporte\r\nnombre;Nivel;nota\r\nbomba1;10;a\xf1o\r\nbomba2;20.5;\r\nFin\r\n"},
    {"blank header and footer are left out",
     true,
     {},
     "\"CSV\", \",\", \"\", \"   \", \"\"",
     "nombre,Nivel,nota\r\nbomba1,10,a\xf1o\r\nbomba2,20.5,\r\n"},
    {"line end text before the line break",
     true,
     {},
     "\"CSV\", \";\", \"|\", \"\", \"\"",
     "nombre;Nivel;nota|\r\nbomba1;10;a\xf1o|\r\nbomba2;20.5;|\r\n"},
    {"two character separator keeps its first character",
     true,
     {},
     "\"CSV\", \";;\", \"\", \"\", \"\"",
     "nombre;;Nivel;;nota;\r\nbomba1;;10;;a\xf1o;\r\nbomba2;;20.5;;;\r\n"},
    {"hidden column left out of captions and rows",
     true,
     {1},
     "\"CSV\", \";\", \"\", \"\", \"\"",
     "nombre;nota\r\nbomba1;a\xf1o\r\nbomba2;\r\n"},
    {"empty grid writes the captions",
     false,
     {},
     "\"CSV\", \";\", \"\", \"Cabecera\", \"Pie\"",
     "Cabecera\r\nnombre;Nivel;nota\r\nPie\r\n"},
    {"lower-case format writes the same text",
     true,
     {},
     "\"xls\", vbTab, \"\", \"\", \"\"",
     "nombre\tNivel\tnota\r\nbomba1\t10\ta\xf1o\r\nbomba2\t20.5\t\r\n"},
};

TEST_P(GridExportTest, WritesTheGridAsSeparatedText) {
    const ExportCase& c = GetParam();
    grid.setDataSource(std::make_unique<RecordSetModel>(pumps(c.withRows)));
    grid.hidden = c.hidden;
    const QString file = dir.filePath("out.csv");
    // The file starts with other text, so a byte-for-byte match shows it is replaced, not appended
    // to. Both operations must produce the same bytes.
    testfiles::write(file, "old content that must go away");
    for (const char* operation : {"ExportDT", "ExportDG"}) {
        SCOPED_TRACE(operation);
        ASSERT_EQ(run(std::string("p = ") + literal(file) + "\r\nok = Func." + operation +
                      "(Grid1, p, " + c.arguments + ")"),
                  0)
            << host.lastError().description;
        EXPECT_EQ(text("ok"), "True");
        EXPECT_EQ(testfiles::read(file), c.expected);
        EXPECT_TRUE(asked.isEmpty()); // a path was given: no dialog
    }
}

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Cases, GridExportTest, ::testing::ValuesIn(exportCases), CaseName());

// f is passed by reference and comes back upper-cased; any format other than XLS, empty included,
// becomes CSV.
TEST_F(GridExportTest, FormatIsUpperCasedAndOnlyXlsOrCsv) {
    grid.setDataSource(std::make_unique<RecordSetModel>(pumps()));
    const QString file = dir.filePath("f.txt");
    struct Case {
        const char* given;
        const char* after;
    } cases[] = {{"xls", "XLS"}, {"Csv", "CSV"}, {"txt", "CSV"}, {"", "CSV"}};
    for (const Case& c : cases) {
        ASSERT_EQ(run("p = " + literal(file) + "\r\nf = \"" + c.given +
                      "\"\r\nok = Func.ExportDT(Grid1, p, f, \";\", \"\", \"\", \"\")"),
                  0);
        EXPECT_EQ(text("ok & f"), std::string("True") + c.after) << c.given;
    }
}

// An empty path opens the chooser with a fixed title, a filter built from the format, and a
// proposed name of date, time and extension. The chosen path is written back into p.
TEST_F(GridExportTest, EmptyPathAsksForTheFileAndGivesItBack) {
    grid.setDataSource(std::make_unique<RecordSetModel>(pumps()));
    answer = dir.filePath("elegido.xls");
    ASSERT_EQ(run("p = \"\"\r\nf = \"xls\"\r\nok = Func.ExportDT(Grid1, p, f, \";\", \"\", \"\", "
                  "\"\")"),
              0);
    EXPECT_EQ(text("ok"), "True");
    EXPECT_EQ(text("p"), answer.toStdString());
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0], "Exportar Registros");
    EXPECT_EQ(asked[1], "*.XLS");
    EXPECT_TRUE(QRegularExpression("^Reporte \\d{4} \\d{2} \\d{2} \\d{6}\\.XLS$")
                    .match(asked[2])
                    .hasMatch())
        << asked[2].toStdString();
    EXPECT_TRUE(testfiles::read(answer).startsWith("nombre;Nivel;nota\r\n"));
}

// Each failure answers False without raising, and no file is written. p keeps the path the last
// case gave it.
TEST_F(GridExportTest, FailuresAnswerFalseWithoutAnError) {
    grid.setDataSource(std::make_unique<RecordSetModel>(pumps()));
    FakeDataGrid unbound;
    QObject notAGrid;
    host.addObject("Unbound", wrapQObject(&unbound));
    host.addObject("NotAGrid", wrapQObject(&notAGrid));
    const std::string good = literal(dir.filePath("x.csv"));
    struct Case {
        const char* name;
        std::string code;
    } cases[] = {
        {"cancelled dialog", "p = \"\"\r\nok = Func.ExportDT(Grid1, p, \"CSV\", \";\", \"\", \"\", "
                             "\"\")"},
        {"file not writable", "p = " + literal(dir.filePath("no/such/folder/x.csv")) +
                                  "\r\nok = Func.ExportDT(Grid1, p, \"CSV\", \";\", \"\", "
                                  "\"\", \"\")"},
        {"grid with no rows bound", "p = " + good +
                                        "\r\nok = Func.ExportDG(Unbound, p, \"CSV\", \";\", "
                                        "\"\", \"\", \"\")"},
        {"not a grid", "p = " + good +
                           "\r\nok = Func.ExportDT(NotAGrid, p, \"CSV\", \";\", \"\", \"\", "
                           "\"\")"},
    };
    for (const Case& c : cases) {
        // A zero here means the call raised nothing: the failure shows only in ok.
        ASSERT_EQ(run(c.code), 0) << c.name << ": " << host.lastError().description;
        EXPECT_EQ(text("ok"), "False") << c.name;
    }
    EXPECT_EQ(text("p"), good.substr(1, good.size() - 2));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));
}

} // namespace

} // namespace qarn
