/*
 * Checks RecordSet, an ADO-style record set over a RecordTable that scripts receive through a
 * by-reference parameter of a Qt object. Source stands in for the "Func" object: Cargar puts a new
 * RecordSet over its next table into the script variable. load runs that call into rs, and the
 * tests then move the cursor, read fields and trigger errors from script code, reading results
 * back with text. Errors carry ADO's numbers, descriptions and source so that scripts written for
 * ADO keep working.
 */
#include "script/RecordSet.h"
#include "script/QtHostObject.h"
#include "vbscript/ScriptHost.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qarn {

namespace {

// values holds the rows one after another; with 3 names, 9 values make the 3 rows that RecordCount
// reports.
std::shared_ptr<RecordTable> table(std::vector<std::string> names,
                                   std::vector<vbs::Variant> values) {
    auto rows = std::make_shared<RecordTable>();
    rows->names = std::move(names);
    rows->values = std::move(values);
    return rows;
}

// Three pumps and their levels, one without a note.
std::shared_ptr<RecordTable> pumps() {
    using V = vbs::Variant;
    // Nivel mixes a Double with Longs, and bomba2's nota is Null.
    return table({"nombre", "Nivel", "nota"},
                 {V::string("bomba1"), V::long_(10), V::string("ok"), //
                  V::string("bomba2"), V::double_(20.5), V::null(),   //
                  V::string("bomba3"), V::long_(30), V::string("revisar")});
}

// Hands record sets to scripts the way "Func" does: by reference, through
// the Qt bridge.
class Source : public QObject {
    Q_OBJECT
public:
    std::shared_ptr<const RecordTable> next;
    // Each call builds a new RecordSet over next, so every load starts at the first row. The call
    // always returns true.
    Q_INVOKABLE bool Cargar(qarn::ScriptValue& recordSet) {
        recordSet.value = vbs::Variant::object(std::make_shared<RecordSet>(next));
        return true;
    }
};

class RecordSetTest : public ::testing::Test {
protected:
    // source is declared before host, so host is destroyed first while source still exists.
    RecordSetTest() { host.addObject("Func", wrapQObject(&source)); }

    // Loads `rows` into the script's variable rs.
    void load(std::shared_ptr<const RecordTable> rows) {
        source.next = std::move(rows);
        // Dim rs gives Cargar a variable to write into. These ASSERTs only leave load, not the
        // calling test, which then goes on with its own checks.
        ASSERT_EQ(run("Dim rs\r\nok = Func.Cargar(rs)"), 0) << host.lastError().description;
        ASSERT_EQ(text("ok"), "True");
    }

    int run(const std::string& code) {
        host.addCode(code);
        return host.lastError().number;
    }

    std::string text(const std::string& expression) {
        vbs::Variant result;
        EXPECT_TRUE(host.eval(expression, result))
            << expression << ": " << host.lastError().description;
        // text reads the result through vbs::ValueOf; cases such as rs.Fields(1) expecting "10"
        // rely on a Field coming back as its value.
        return vbs::ToString(vbs::ValueOf(result));
    }

    Source source;
    vbs::ScriptHost host;
};

TEST_F(RecordSetTest, ScriptWalksTheRowsAsWithAdo) {
    load(pumps());
    // The first loop ends when MoveNext passes the last row and EOF turns True. The second walks
    // back from MoveLast until BOF, and "NIVEL" matches the field named Nivel.
    ASSERT_EQ(run("s = \"\"\r\n"
                  "Do Until rs.EOF\r\n"
                  "  s = s & rs(\"nombre\") & \"=\" & rs(1) & \";\"\r\n"
                  "  rs.MoveNext\r\n"
                  "Loop\r\n"
                  "names = \"\"\r\n"
                  "For Each f In rs.Fields\r\n"
                  "  names = names & f.Name & \",\"\r\n"
                  "Next\r\n"
                  "back = \"\"\r\n"
                  "rs.MoveLast\r\n"
                  "While Not rs.BOF\r\n"
                  "  back = back & rs.Fields(\"NIVEL\").Value & \" \"\r\n"
                  "  rs.MovePrevious\r\n"
                  "Wend"),
              0)
        << host.lastError().description;
    EXPECT_EQ(text("s"), "bomba1=10;bomba2=20.5;bomba3=30;");
    EXPECT_EQ(text("names"), "nombre,Nivel,nota,");
    EXPECT_EQ(text("back"), "30 20.5 10 ");
}

// Ordinals start at 0 and names match in any case. rs(...) and rs.Fields(...) give Field objects
// that read as their values, and State is 1 while the set is open.
TEST_F(RecordSetTest, DefaultMembersAndFields) {
    load(pumps());
    struct Case {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"rs(\"nombre\")", "bomba1"},
        {"rs(\"NOMBRE\")", "bomba1"},
        {"rs(0)", "bomba1"},
        {"rs(1) + 1", "11"},
        {"rs.Fields(1)", "10"},
        {"rs.Fields(\"nivel\").Value", "10"},
        {"rs.Fields.Item(2)", "ok"},
        {"rs.Fields(2).Name", "nota"},
        {"rs(\"nivel\").Name", "Nivel"},
        {"rs.Fields.Count", "3"},
        {"rs.RecordCount", "3"},
        {"rs.State", "1"},
        {"rs.BOF & \" \" & rs.EOF", "False False"},
        {"TypeName(rs)", "Recordset"},
        {"TypeName(rs.Fields)", "Fields"},
        {"TypeName(rs(0))", "Field"},
        {"TypeName(rs(0).Value)", "String"},
        {"rs(\"nombre\") = \"bomba1\"", "True"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.expression), c.expected) << c.expression;
}

TEST_F(RecordSetTest, FieldFollowsTheCursorAndNullStaysNull) {
    load(pumps());
    // f keeps following the cursor: it reads "ok", then Null on bomba2's row (IsNull is True),
    // then "revisar".
    ASSERT_EQ(run("Set f = rs(\"nota\")\r\nv1 = f\r\nrs.MoveNext\r\nv2 = IsNull(f)\r\n"
                  "rs.MoveNext\r\nv3 = f.Value"),
              0)
        << host.lastError().description << " line " << host.lastError().line;
    EXPECT_EQ(text("v1"), "ok");
    EXPECT_EQ(text("v2"), "True");
    EXPECT_EQ(text("v3"), "revisar");
}

// The cursor's ends, as scripts written for ADO expect them: the error
// numbers are ADO's (3021 no current record, 3265 no such field, 3704
// closed, 3251 read-only).
TEST_F(RecordSetTest, EndsOfTheCursor) {
    struct Case {
        const char* name;
        bool empty;
        const char* code;
        int error;              // of the last line
        const char* expression; // then read, when given
        const char* expected;
    } cases[] = {
        {"empty set is at both ends", true, "x = 1", 0, "rs.BOF & rs.EOF & rs.RecordCount",
         "TrueTrue0"},
        {"empty set moves to its ends quietly", true, "rs.MoveFirst\r\nrs.MoveLast", 0,
         "rs.BOF & rs.EOF", "TrueTrue"},
        {"empty set has no next", true, "rs.MoveNext", 3021, nullptr, nullptr},
        {"empty set has no previous", true, "rs.MovePrevious", 3021, nullptr, nullptr},
        {"empty set has no value", true, "x = rs(0)", 3021, nullptr, nullptr},
        {"empty set still names its fields", true, "x = 1", 0, "rs.Fields(1).Name", "Nivel"},
        {"past the end", false, "rs.MoveLast\r\nrs.MoveNext\r\nrs.MoveNext", 3021, "rs.EOF",
         "True"},
        {"value at the end", false, "rs.MoveLast\r\nrs.MoveNext\r\nx = rs(\"nombre\")", 3021,
         nullptr, nullptr},
        {"before the start", false, "rs.MovePrevious", 0, "rs.BOF & rs.EOF", "TrueFalse"},
        {"past the start", false, "rs.MovePrevious\r\nrs.MovePrevious", 3021, nullptr, nullptr},
        {"back from the start", false, "rs.MovePrevious\r\nrs.MoveNext", 0, "rs(0)", "bomba1"},
        {"back from the end", false, "rs.MoveLast\r\nrs.MoveNext\r\nrs.MovePrevious", 0, "rs(0)",
         "bomba3"},
        {"first again", false, "rs.MoveLast\r\nrs.MoveFirst", 0, "rs(0)", "bomba1"},
        {"unknown name", false, "x = rs(\"caudal\")", 3265, nullptr, nullptr},
        {"ordinal past the fields", false, "x = rs.Fields(3)", 3265, nullptr, nullptr},
        {"negative ordinal", false, "x = rs(-1)", 3265, nullptr, nullptr},
        {"written value", false, "rs(\"nivel\") = 5", 3251, nullptr, nullptr},
        {"closed", false, "rs.Close\r\nx = rs.EOF", 3704, "rs.State", "0"},
        {"closed twice", false, "rs.Close\r\nrs.Close", 3704, nullptr, nullptr},
        {"field of a closed set", false, "Set f = rs(0)\r\nrs.Close\r\nx = f.Value", 3704, nullptr,
         nullptr},
        {"no such member", false, "rs.Update", 438, nullptr, nullptr},
    };
    // On an empty set BOF and EOF are both True and MoveFirst or MoveLast raise nothing. On three
    // rows, one MovePrevious from the first row only sets BOF, a second raises 3021, and MoveNext
    // from BOF returns to the first row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty table names two fields and has no values, so it has no rows. load runs for
        // each case, so every case starts on a fresh set at its first row.
        load(c.empty ? table({"nombre", "Nivel"}, {}) : pumps());
        EXPECT_EQ(run(c.code), c.error) << host.lastError().description;
        // Every raised error also carries a description.
        if (c.error) {
            EXPECT_NE(host.lastError().description, "");
        }
        if (c.expression) {
            EXPECT_EQ(text(c.expression), c.expected);
        }
    }
}

TEST_F(RecordSetTest, ErrorsAreTrappedByTheScript) {
    // On Error Resume Next traps the 3021, so run reports 0 while Err keeps the number, ADO's
    // description and the ADODB.Recordset source.
    load(table({"a"}, {}));
    ASSERT_EQ(run("On Error Resume Next\r\nrs.MoveNext\r\nn = Err.Number\r\n"
                  "d = Err.Description\r\nsrc = Err.Source"),
              0);
    EXPECT_EQ(text("n"), "3021");
    EXPECT_EQ(text("d"), "Either BOF or EOF is True, or the current record has been deleted. "
                         "Requested operation requires a current record.");
    EXPECT_EQ(text("src"), "ADODB.Recordset");
}

} // namespace

} // namespace qarn

#include "RecordSetTest.moc"
