// A display's data grid filled and exported by the display's own script
// through Func, against each history database.
#include "ScriptFixture.h"

#include "script/DatabaseFunctions.h"
#include "script/QueryReader.h"
#include "script/RecordSetModel.h"
#include "support/OdbcTestDatabases.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>

namespace qarn {

namespace {

using scriptfixture::OpenDisplay;

// The table "lecturas" holds `kRows` readings: more than the grid reads at
// once, so showing them and exporting them take different roads.
constexpr int kRows = 2500;

class DataGridDatabaseTest : public testdb::BothDatabases {
protected:
    void SetUp() override {
        testdb::BothDatabases::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setPath(dir.path());
        ASSERT_EQ(testdb::exec(backend(),
                               {"DROP TABLE IF EXISTS lecturas",
                                "CREATE TABLE lecturas (n INTEGER, variable VARCHAR(20), valor "
                                "DOUBLE PRECISION)",
                                QStringLiteral("INSERT INTO lecturas (n, variable, valor) WITH "
                                               "RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + "
                                               "1 FROM s WHERE i < %1) SELECT i, 'Tanque' || "
                                               "(i % 3), i * 0.5 FROM s")
                                    .arg(kRows)}),
                  QString());
        const QString source = dsn();
        functions.setDataSourceName([source] { return source; });

        fixtures::Version2 file;
        file.objects = {fixtures::tagged("ObjetoDataGrid", {{"Nombre", "Grilla"},
                                                            {"VisibleUser", "1"},
                                                            {"Px1", "150"},
                                                            {"Py1", "150"},
                                                            {"Px2", "6000"},
                                                            {"Py2", "3000"}})};
        const QString path = dir.path() + "/Lecturas.dis";
        testfiles::write(path, file.bytes());
        ScriptServices services = scriptfixture::quietServices();
        services.Func = &functions;
        display.script = std::make_unique<DisplayScript>(display.window, std::move(services));
        display.script->Cargar_CLIENTE_OPC_En_Script();
        ASSERT_EQ(display.window.Abrir_Formulario(path), QString());
        display.script->CargarOBJ_locales();
        grid = display.board().CtrlDataGrid.at(1);
        ASSERT_NE(grid, nullptr);
        display.window.show();
    }

    void run(const QString& code) {
        ASSERT_TRUE(display.host().addCode(code.toStdString()))
            << code.toStdString() << "\n-> " << display.host().lastError().description;
    }
    // Exports the grid from the script with `operation` and reads the file back.
    QStringList exported(const char* operation) {
        const QString file = dir.filePath("grilla.csv");
        run(QStringLiteral("p = \"%1\"\r\nok = Func.%2(Grilla, p, \"CSV\", \";\", \"\", "
                           "\"Lecturas\", \"Fin\")")
                .arg(file, QLatin1String(operation)));
        EXPECT_EQ(display.eval("ok"), "True");
        QStringList lines = QString::fromLatin1(testfiles::read(file)).split("\r\n");
        EXPECT_EQ(lines.takeLast(), "") << "the file ends with a line end";
        return lines;
    }

    QTemporaryDir dir;
    DatabaseFunctions functions;
    OpenDisplay display;
    DataGridControl* grid = nullptr;
};

TEST_P(DataGridDatabaseTest, BoundReboundAndExported) {
    run("ok = Func.Consultar(\"select n, variable, valor from lecturas order by n\", Grilla)");
    EXPECT_EQ(display.eval("ok"), "True");
    // Shown without reading every row.
    EXPECT_EQ(display.eval("Grilla.ApproxCount"), std::to_string(RecordSetModel::kPiece));
    EXPECT_EQ(grid->ColumnCaption(1), "variable");

    // The export writes every row, whatever the grid has read so far.
    for (const char* operation : {"ExportDT", "ExportDG"}) {
        SCOPED_TRACE(operation);
        const QStringList lines = exported(operation);
        ASSERT_EQ(lines.size(), kRows + 3); // header, captions, rows, footer
        EXPECT_EQ(lines[0], "Lecturas");
        EXPECT_EQ(lines[1], "n;variable;valor");
        EXPECT_EQ(lines[2], "1;Tanque1;0.5");
        EXPECT_EQ(lines[kRows + 1], QStringLiteral("%1;Tanque1;1250").arg(kRows));
        EXPECT_EQ(lines.last(), "Fin");
    }

    // A second query replaces the rows.
    run("ok = Func.Consultar(\"select valor, variable from lecturas where n <= 2 order by n "
        "desc\", Grilla)");
    EXPECT_EQ(display.eval("ok & Grilla.ApproxCount"), "True2");
    EXPECT_EQ(exported("ExportDT"),
              QStringList({"Lecturas", "valor;variable", "1;Tanque2", "0.5;Tanque1", "Fin"}));

    // A query that fails leaves the rows shown.
    run("ok = Func.Consultar(\"select * from no_hay\", Grilla)");
    EXPECT_EQ(display.eval("ok & Grilla.ApproxCount"), "False2");
}

TEST_P(DataGridDatabaseTest, ColumnsTheOperatorHidIsNotExported) {
    run("ok = Func.Consultar(\"select n, variable, valor from lecturas where n = 3\", Grilla)");
    QMenu menu;
    grid->fillColumnMenu(menu);
    for (QAction* action : menu.actions()) {
        if (action->text() == "variable") action->trigger();
    }
    EXPECT_EQ(exported("ExportDG"), QStringList({"Lecturas", "n;valor", "3;1.5", "Fin"}));
    // Still hidden when the display reads the rows again.
    run("ok = Func.Consultar(\"select n, variable, valor from lecturas where n = 4\", Grilla)");
    EXPECT_EQ(exported("ExportDT"), QStringList({"Lecturas", "n;valor", "4;2", "Fin"}));
}

TEST_P(DataGridDatabaseTest, RowsComeInPiecesUntilTheLast) {
    QString error;
    auto reader = QueryReader::open(dsn(), "select n from lecturas order by n", error);
    ASSERT_NE(reader, nullptr) << error.toStdString();
    RecordSetModel rows(std::move(reader));
    const int piece = int(RecordSetModel::kPiece);
    EXPECT_EQ(rows.rowCount(), piece);
    ASSERT_TRUE(rows.canFetchMore({}));
    rows.fetchMore({});
    EXPECT_EQ(rows.rowCount(), 2 * piece);
    EXPECT_EQ(rows.index(2 * piece - 1, 0).data().toString(), QString::number(2 * piece));
    // The tester asks for the rest, checking every insertion on the way.
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    while (rows.canFetchMore({}))
        rows.fetchMore({});
    EXPECT_EQ(rows.rowCount(), kRows);
    EXPECT_EQ(rows.index(kRows - 1, 0).data().toString(), QString::number(kRows));
}

INSTANTIATE_FOR_BOTH_DATABASES(DataGridDatabaseTest);

} // namespace

} // namespace qarn
