/*
 * Checks the NumberedCode helpers on script code that has tracking lines of the form "name=N"
 * placed before each user statement. One helper strips those lines to give back the author's code,
 * one finds the user line a tracking value points at, and one finds the function around the line
 * where execution stopped. The fixtures are built from line lists, so the same code can be checked
 * with CRLF and LF line ends.
 */
#include "script/NumberedCode.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using namespace NumberedCode;

// Joins the lines with lineEnd, which is CRLF by default, so a fixture can also be built with LF.
QString joined(std::initializer_list<QString> lines,
               const QString& lineEnd = QStringLiteral("\r\n")) {
    return QStringList(lines).join(lineEnd);
}

const QString kClick = QStringLiteral("Btn1_id_de_lineas_scripts_cod_click");

// Click code as the display editor numbers it, and as its author wrote it.
QString numberedClick(const QString& lineEnd = QStringLiteral("\r\n")) {
    // Each "kClick=N" line marks the statement after it as number N. Statement 3 spans two lines
    // through the " _" continuation, and the numbering jumps from 4 to 10, so the values in
    // between track nothing.
    return joined({kClick + "=1", "x = 1", kClick + "=2", "If x > 0 Then", kClick + "=3",
                   "y = MODULO.leer_var(\"a\") + _", "  2", kClick + "=4", "End If", "",
                   kClick + "=10", "z = 3"},
                  lineEnd);
}

// This is numberedClick with every tracking line removed and the rest joined by CRLF; the blank
// line after "End If" stays.
const QString kPlainClick = QStringLiteral(
    "x = 1\r\nIf x > 0 Then\r\ny = MODULO.leer_var(\"a\") + _\r\n  2\r\nEnd If\r\n\r\nz = 3");

TEST(NumberedCodeTest, WithoutTrackingLinesIsTheAuthorsCode) {
    EXPECT_EQ(sinSeguimiento(numberedClick(), kClick), kPlainClick);
    // The result is compared with CRLF text even when the input uses LF, so the stripped code
    // always comes back joined by CRLF.
    EXPECT_EQ(sinSeguimiento(numberedClick("\n"), kClick), kPlainClick);
    // With an empty tracking name, code that has no tracking lines comes back as it is.
    EXPECT_EQ(sinSeguimiento("a = 1", QString()), "a = 1");
}

TEST(NumberedCodeTest, UserLineOfATrackingValue) {
    struct Case {
        double value;
        bool found;
        QString line;
    } cases[] = {
        {1, true, "x = 1"},
        {2, true, "If x > 0 Then"},
        {3, true, "y = MODULO.leer_var(\"a\") + _\r\n  2"}, // a continued statement
        {4, true, "End If"}, // the blank line after it is no part of it
        {10, true, "z = 3"}, // last line, and not taken for line 1
        {5, false, {}},
        {0, false, {}},
        {-1, false, {}}, // the tracking variable held no number
        {2.5, false, {}},
    };
    for (const QString& lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        const QString code = numberedClick(lineEnd);
        for (const Case& c : cases) {
            // For value 3 the expected pintarLinea keeps the continued statement joined by CRLF,
            // and the loop checks this with LF input too.
            const UserLine line = interpretar_codigo(code, kClick, c.value);
            EXPECT_EQ(line.found, c.found) << c.value;
            EXPECT_EQ(line.pintarLinea, c.line) << c.value;
            // aPartir is a one-based offset into the stripped code, hence the -1 before indexOf;
            // finding the text exactly there proves the offset points at this occurrence and not
            // at an earlier copy.
            if (c.found) {
                // The viewer searches the author's code from aPartir on and
                // must land on this very line.
                EXPECT_EQ(kPlainClick.indexOf(line.pintarLinea, line.aPartir - 1), line.aPartir - 1)
                    << c.value;
            }
        }
    }
}

TEST(NumberedCodeTest, TrackingNameMatchesWholeAndInAnyCase) {
    // The first name only ends with kClick and must not match, so its "mal = 1" line is skipped.
    // The upper-case kClick line does match, and the line after it is returned.
    const QString code = "otroBtn1_id_de_lineas_scripts_cod_click=1\r\nmal = 1\r\n" +
                         kClick.toUpper() + "=1\r\nbien = 1";
    const UserLine line = interpretar_codigo(code, kClick, 1);
    ASSERT_TRUE(line.found);
    EXPECT_EQ(line.pintarLinea, "bien = 1");
    // An empty tracking name matches no tracking line, even though the code has them.
    EXPECT_FALSE(interpretar_codigo(code, QString(), 1).found);
}

const QString kFunctions = QStringLiteral("P_id_de_lineas_scripts");

QString numberedFunctions() {
    // The functions use different keyword case. Dividir's second line ends in "Exit Function ",
    // which must not be taken for the function's end, because statement 3 comes after it.
    return joined({"Function Sumar(a, b)", kFunctions + "=1", "Sumar = a + b", "End Function", "",
                   "function Dividir(a, b)", kFunctions + "=2", "If b = 0 Then Exit Function ",
                   kFunctions + "=3", "Dividir = a / b", "end function", ""});
}

TEST(NumberedCodeTest, FunctionWhereExecutionStopped) {
    const QString dividir =
        "function Dividir(a, b)\r\nIf b = 0 Then Exit Function \r\nDividir = a / b\r\nend function";
    struct Case {
        double value;
        bool found;
        QString function;
        QString line;
    } cases[] = {
        {1, true, "Function Sumar(a, b)\r\nSumar = a + b\r\nEnd Function", "Sumar = a + b"},
        {2, true, dividir, "If b = 0 Then Exit Function "},
        {3, true, dividir, "Dividir = a / b"}, // past an "Exit Function "
        {7, false, {}, {}},
        {-1, false, {}, {}},
    };
    for (const Case& c : cases) {
        // codAux is the text of the enclosing function with its tracking lines removed, joined by
        // CRLF. desde (one-based) and largo pick the stopped statement out of codAux.
        const StoppedFunction stopped =
            seDetuboEnUnaFuncionLocal(numberedFunctions(), kFunctions, c.value);
        EXPECT_EQ(stopped.found, c.found) << c.value;
        EXPECT_EQ(stopped.codAux, c.function) << c.value;
        if (c.found) {
            EXPECT_EQ(stopped.codAux.mid(stopped.desde - 1, stopped.largo), c.line) << c.value;
        }
    }
}

// A stopped line counts only inside a Function ... End Function pair.
TEST(NumberedCodeTest, NoEnclosingFunctionIsNotFound) {
    // Module-level code, and a function left unclosed.
    EXPECT_FALSE(seDetuboEnUnaFuncionLocal(kFunctions + "=1\r\nx = 1", kFunctions, 1).found);
    // An opening with no closing line after it finds nothing.
    EXPECT_FALSE(
        seDetuboEnUnaFuncionLocal("Function F()\r\n" + kFunctions + "=1\r\nx = 1", kFunctions, 1)
            .found);
    // A closing line that comes before the tracking line does not open a function, so the later
    // "End Function" closes nothing.
    EXPECT_FALSE(
        seDetuboEnUnaFuncionLocal("End Function \r\n" + kFunctions + "=1\r\nx = 1\r\nEnd Function",
                                  kFunctions, 1)
            .found);
}

} // namespace

} // namespace qarn
