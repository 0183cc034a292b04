/*
 * Drives the database functions a display script calls as Func, through a script host, against
 * each database back end in turn. Each test fills a fresh trend table, runs script code, and reads
 * script values back as text. The fixture gives the functions a getter for the data source name
 * and registers them and a fake grid as script objects. Separate tests cover a data source that
 * does not exist and the text of the range query built for RS.
 */
#include "script/DatabaseFunctions.h"
#include "script/QtHostObject.h"
#include "script/ScriptDatabase.h"
#include "support/FakeDataGrid.h"
#include "support/OdbcTestDatabases.h"
#include "support/TestFiles.h"
#include "vbscript/ScriptHost.h"

#include <QAbstractItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace qarn {

namespace {

// Func's database operations from a display script, against each back end.
// The table "tendencia" is a trend table as scripts query it: a time stamp
// "fecha" first, then a value, then a note that may be NULL.
class DatabaseFunctionsTest : public testdb::BothDatabases {
protected:
    void SetUp() override {
        testdb::BothDatabases::SetUp();
        // When the base setup has already failed fatally there is no database to fill, so nothing
        // else runs.
        if (HasFatalFailure()) return;
        // The rows sit around the edges of one day: one second before it starts, its first second,
        // midday with a NULL note, one minute before it ends, and the next midnight.
        ASSERT_EQ(testdb::exec(backend(),
                               {"DROP TABLE IF EXISTS tendencia",
                                "CREATE TABLE tendencia (fecha TIMESTAMP NOT NULL, nivel DOUBLE "
                                "PRECISION, nota VARCHAR(40))",
                                "INSERT INTO tendencia VALUES ('2026-12-03 23:59:59', 1, 'ayer')",
                                "INSERT INTO tendencia VALUES ('2026-12-04 00:00:00', 2.5, 'a')",
                                "INSERT INTO tendencia VALUES ('2026-12-04 12:30:00', 3, NULL)",
                                "INSERT INTO tendencia VALUES ('2026-12-04 23:59:00', 4, 'b')",
                                "INSERT INTO tendencia VALUES ('2026-12-05 00:00:00', 5, 'hoy')"}),
                  QString());
        const QString source = dsn();
        // The name is captured by value, so the getter keeps its own copy after SetUp returns.
        functions.setDataSourceName([source] { return source; });
        grid.setObjectName("Grid1");
        host.addObject("Func", wrapQObject(&functions));
        host.addObject("Grid1", wrapQObject(&grid));
    }

    // Runs `code`, which must not raise: failures are answers, not errors.
    void run(const std::string& code) {
        // addCode answers false when the code raised an error; the error number and text are
        // printed to show why.
        EXPECT_TRUE(host.addCode(code))
            << code << "\n-> " << host.lastError().number << " " << host.lastError().description;
    }
    // Evaluates an expression and gives its value as text, so checks compare strings as the script
    // would print them.
    std::string text(const std::string& expression) {
        vbs::Variant result;
        EXPECT_TRUE(host.eval(expression, result)) << host.lastError().description;
        return vbs::ToString(vbs::ValueOf(result));
    }

    DatabaseFunctions functions;
    FakeDataGrid grid;
    vbs::ScriptHost host;
};

// The start comes in as text and the end as a date literal. Only the rows at 00:00, 12:30 and
// 23:59 fall inside, so the sum is 2.5 + 3 + 4 = 9.5. e held text before the call and is emptied
// on success.
TEST_P(DatabaseFunctionsTest, RsWalksTheRangeWithBothEndsIncluded) {
    run("Dim rs, e\r\n"
        "e = \"not cleared\"\r\n"
        "ok = Func.RS(\"tendencia\", \"2026-12-04 00:00:00\", #12/4/2026 11:59:00 PM#, rs, e)\r\n"
        "s = \"\" : n = 0\r\n"
        "Do While Not rs.EOF\r\n"
        "  s = s & rs(\"nivel\") & \"/\" & Hour(rs(\"fecha\")) & \";\"\r\n"
        "  n = n + rs.Fields(1).Value\r\n"
        "  rs.MoveNext\r\n"
        "Loop\r\n"
        "rs.MoveFirst");
    EXPECT_EQ(text("ok"), "True");
    EXPECT_EQ(text("e"), "");
    EXPECT_EQ(text("s"), "2.5/0;3/12;4/23;");
    EXPECT_EQ(text("n"), "9.5");
    // Fields(0) is "fecha", the table's first column, so the fields keep the table's column order.
    EXPECT_EQ(text("rs.RecordCount & \" \" & rs.Fields.Count & \" \" & rs.Fields(0).Name"),
              "3 3 fecha");
    EXPECT_EQ(text("TypeName(rs(\"fecha\").Value)"), "Date");
}

// rs("NOTA") shows that field names match in any case. Ordered by fecha, the third row is the
// 12:30 row, whose note is NULL.
TEST_P(DatabaseFunctionsTest, CargarRecordSetGivesRowsNullsAndEmptyResults) {
    run("Dim rs, vacio\r\n"
        "ok = Func.CargarRecordSet(\"select nivel, nota from tendencia order by fecha\", rs)\r\n"
        "rs.MoveLast\r\nultimo = rs(\"NOTA\")\r\n"
        "rs.MoveFirst\r\nrs.MoveNext\r\nrs.MoveNext\r\nnulo = IsNull(rs(\"nota\"))\r\n"
        "ok2 = Func.CargarRecordSet(\"select * from tendencia where nivel > 100\", vacio)");
    EXPECT_EQ(text("ok"), "True");
    EXPECT_EQ(text("ultimo"), "hoy");
    EXPECT_EQ(text("nulo"), "True");
    EXPECT_EQ(text("ok2"), "True");
    // An empty result still carries the three columns of select *, and it stands at both BOF and
    // EOF.
    EXPECT_EQ(text("vacio.EOF & vacio.BOF & vacio.RecordCount & vacio.Fields.Count"), "TrueTrue03");
}

// Three records fall inside the day. m is 2 by 4: row 0 holds the times (VarType 7, a Date) and
// row 1 the values. The fourth column is left Empty. A range with no rows still gives a 2 by 1
// matrix and no error text.
TEST_P(DatabaseFunctionsTest, MatrixHoldsTimesAndValuesWithOneSpareColumn) {
    run("Dim m, e, vacia\r\n"
        "ok = Func.Matrix(\"tendencia\", #12/4/2026#, #12/4/2026 11:59:00 PM#, m, e)\r\n"
        "ok2 = Func.Matrix(\"tendencia\", #1/1/2020#, #1/2/2020#, vacia, e)");
    EXPECT_EQ(text("ok & \" \" & UBound(m, 1) & \" \" & UBound(m, 2)"), "True 1 3");
    EXPECT_EQ(text("VarType(m(0, 0)) & \" \" & m(0, 1) & \" \" & m(1, 0) & \" \" & m(1, 2)"),
              "7 12/4/2026 12:30:00 PM 2.5 4");
    EXPECT_EQ(text("IsEmpty(m(0, 3)) And IsEmpty(m(1, 3))"), "True");
    EXPECT_EQ(text("ok2 & \" \" & UBound(vacia, 1) & \" \" & UBound(vacia, 2) & e"), "True 1 0");
}

// The inserted row is read back through a second query to show that the statement took effect.
TEST_P(DatabaseFunctionsTest, EjecutarSqlChangesTheData) {
    run("ok = Func.EjecutarSql(\"INSERT INTO tendencia VALUES ('2026-12-04 06:00:00', 7, "
        "'nuevo')\")\r\n"
        "Dim rs\r\nok2 = Func.CargarRecordSet(\"select nota from tendencia where nivel = 7\", rs)");
    EXPECT_EQ(text("ok & ok2 & rs(0)"), "TrueTruenuevo");
}

// Two queries bind the grid twice, and the grid keeps the last result: the rows with nivel 1 and
// 2.5. The export takes its captions from the column names and leaves out the empty header and
// footer.
TEST_P(DatabaseFunctionsTest, ConsultarBindsRowsAndTheExportWritesThem) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("x.csv").toStdString();
    run("ok = Func.Consultar(\"select nivel from tendencia\", Grid1)\r\n"
        "ok2 = Func.Consultar(\"select nota, nivel from tendencia where nivel < 3 order by "
        "nivel\", Grid1)\r\n"
        "p = \"" +
        file + "\"\r\nok3 = Func.ExportDT(Grid1, p, \"csv\", \";\", \"\", \"\", \"\")");
    EXPECT_EQ(text("ok & ok2 & ok3"), "TrueTrueTrue");
    EXPECT_EQ(grid.bindings, 2);
    ASSERT_NE(grid.dataSource(), nullptr);
    EXPECT_EQ(grid.dataSource()->rowCount(), 2);
    EXPECT_EQ(testfiles::read(QString::fromStdString(file)), "nota;nivel\r\nayer;1\r\na;2.5\r\n");
}

// Failures answer False and raise nothing; what the caller passed by
// reference for the result stays as it was, the error text says why.
TEST_P(DatabaseFunctionsTest, FailuresAnswerFalseWithoutAMessage) {
    // Before each case, rs is set to Empty and e to an empty string, so the check can see what the
    // failed call changed.
    struct Case {
        const char* name;
        const char* code;
        const char* check; // True when the failure left things as expected
    } cases[] = {
        {"bad SQL", "ok = Func.CargarRecordSet(\"selec nada\", rs)", "IsEmpty(rs)"},
        {"missing table", "ok = Func.CargarRecordSet(\"select * from no_hay\", rs)", "IsEmpty(rs)"},
        {"range of a missing table", "ok = Func.RS(\"no_hay\", Now, Now, rs, e)",
         "IsEmpty(rs) And Len(e) > 0"},
        {"range with a date that is none", "ok = Func.RS(\"tendencia\", \"ayer\", Now, rs, e)",
         "IsEmpty(rs) And Len(e) > 0"},
        {"matrix of a missing table", "ok = Func.Matrix(\"no_hay\", Now, Now, rs, e)",
         "UBound(rs, 1) = 1 And UBound(rs, 2) = 0 And Len(e) > 0"},
        {"statement that fails", "ok = Func.EjecutarSql(\"DELETE FROM no_hay\")", "True"},
        {"query for a grid that fails", "ok = Func.Consultar(\"select * from no_hay\", Grid1)",
         "True"},
        {"query for what is no grid", "ok = Func.Consultar(\"select * from tendencia\", Func)",
         "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(std::string("rs = Empty : e = \"\"\r\n") + c.code);
        EXPECT_EQ(text("ok"), "False");
        EXPECT_EQ(text(c.check), "True");
    }
    // None of the failed Consultar calls bound anything, including the one whose query was valid
    // but whose target was not a grid.
    EXPECT_EQ(grid.bindings, 0);
}

// Runs every test of the fixture once per back end.
INSTANTIATE_FOR_BOTH_DATABASES(DatabaseFunctionsTest);

// Each operation answers False. The record set stays Empty and e receives a message, which gives
// five Falses followed by two Trues.
TEST(DatabaseFunctionsNoSourceTest, AnUnknownDataSourceFailsEveryOperationQuietly) {
    testdb::odbcIniPath(); // the tests' own odbc.ini: no machine source answers
    DatabaseFunctions functions;
    functions.setDataSourceName([] { return QStringLiteral("NoSuchSourceAnywhere"); });
    FakeDataGrid grid;
    vbs::ScriptHost host;
    host.addObject("Func", wrapQObject(&functions));
    host.addObject("Grid1", wrapQObject(&grid));
    ASSERT_TRUE(host.addCode("Dim rs, m, e\r\n"
                             "r = Func.CargarRecordSet(\"select 1\", rs) & Func.RS(\"t\", Now, "
                             "Now, rs, e) & Func.Matrix(\"t\", Now, Now, m, e) & "
                             "Func.Consultar(\"select 1\", Grid1) & Func.EjecutarSql(\"select "
                             "1\")"))
        << host.lastError().description;
    vbs::Variant r;
    ASSERT_TRUE(host.eval("r & IsEmpty(rs) & (Len(e) > 0)", r));
    EXPECT_EQ(vbs::ToString(r), "FalseFalseFalseFalseFalseTrueTrue");
}

// The query renders both ends as yyyy-MM-dd HH:mm:ss and includes both through >= and <=. For
// example, day + 1439/1440 is 23:59:00, day + 0.5 is 12:00:00, and day + 1 is the next midnight.
TEST(RangeQueryTest, TextOfTheRangeQuery) {
    const double day = vbs::DateFromParts(2026, 12, 4);
    struct Case {
        QString table;
        double from, to;
        QString expected;
    } cases[] = {
        {"tendencia", day, day + (23 * 60 + 59) / 1440.0,
         "Select * from tendencia where fecha >= '2026-12-04 00:00:00' and fecha <= "
         "'2026-12-04 23:59:00'"},
        // The table name goes in as it is, blanks and quotes too.
        {"mi tabla", day + 0.5, day + 1,
         "Select * from mi tabla where fecha >= "
         "'2026-12-04 12:00:00' and fecha <= '2026-12-05 00:00:00'"},
        {"t'x", day, day,
         "Select * from t'x where fecha >= '2026-12-04 00:00:00' and fecha <= "
         "'2026-12-04 00:00:00'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptDatabase::rangeQuery(c.table, c.from, c.to), c.expected);
}

} // namespace

} // namespace qarn
