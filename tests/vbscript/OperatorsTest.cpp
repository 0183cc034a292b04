/*
 * Checks the value and subtype that ScriptHost::eval gives for a table of VBScript expressions.
 * Each row is evaluated alone in a fresh host. TypeNameOf must match the row's type and, unless
 * the result is Null, ToString must match its text. PrintTo prints only the row's name, so a
 * failure names the row instead of dumping its fields.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "vbscript/ScriptHost.h"

namespace {

using namespace vbs;

// Each expression's text and type name, as TypeName and CStr give them.
struct OperatorCase {
    std::string name;
    std::string expression;
    // The expected ToString result; left empty for rows whose result is Null, since it is not
    // compared for them.
    std::string text;
    // The expected TypeNameOf result, such as Integer, Long, Double or Null.
    std::string type;
    friend void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.name; }
};

class Operators : public testing::TestWithParam<OperatorCase> {};

TEST_P(Operators, GiveVBScriptValuesAndTypes) {
    const auto& c = GetParam();
    // A new host per row, so no variable or state carries from one expression to the next.
    ScriptHost host;
    Variant v;
    // A failed evaluation stops the row here and prints the host's error description.
    ASSERT_TRUE(host.eval(c.expression, v)) << host.lastError().description;
    EXPECT_EQ(TypeNameOf(v), c.type);
    // Null has no text to compare, so Null rows check only the type.
    if (!v.isNull()) {
        EXPECT_EQ(ToString(v), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Operators,
    testing::Values(OperatorCase{"int_plus_int", "1 + 2", "3", "Integer"},
                    OperatorCase{"int_overflow_widens", "32767 + 1", "32768", "Long"},
                    OperatorCase{"long_overflow_widens", "2147483647 + 1", "2147483648", "Double"},
                    OperatorCase{"int_times_int_widens", "300 * 300", "90000", "Long"},
                    OperatorCase{"byte_plus_byte", "CByte(1) + CByte(2)", "3", "Byte"},
                    OperatorCase{"single_plus_int", "CSng(1.5) + 1", "2.5", "Single"},
                    OperatorCase{"single_plus_long", "CSng(1.5) + 40000", "40001.5", "Double"},
                    OperatorCase{"currency_plus_int", "CCur(1.25) + 1", "2.25", "Currency"},
                    OperatorCase{"date_plus_number", "#1/1/2000# + 1", "1/2/2000", "Date"},
                    OperatorCase{"date_minus_date", "#1/3/2000# - #1/1/2000#", "2", "Double"},
                    OperatorCase{"text_plus_text", "\"a\" + \"b\"", "ab", "String"},
                    OperatorCase{"text_plus_number", "\"1.5\" + 1", "2.5", "Double"},
                    OperatorCase{"empty_plus_text", "Empty + \"x\"", "x", "String"},
                    OperatorCase{"bool_plus_bool", "True + True", "-2", "Integer"},
                    OperatorCase{"divide_always_double", "4 / 2", "2", "Double"},
                    OperatorCase{"intdiv_rounds_operands", "5.5 \\ 2", "3", "Long"},
                    OperatorCase{"mod_banker_rounding", "4.5 Mod 3", "1", "Long"},
                    OperatorCase{"mod_long", "100000 Mod 7", "5", "Long"},
                    OperatorCase{"power_double", "3 ^ 2", "9", "Double"},
                    OperatorCase{"negate_min_integer", "-(-32768)", "32768", "Long"},
                    OperatorCase{"negate_text", "-\"2\"", "-2", "Double"},
                    OperatorCase{"negate_empty", "-Empty", "0", "Integer"},
                    OperatorCase{"not_empty", "Not Empty", "-1", "Integer"},
                    OperatorCase{"and_bool", "True And True", "True", "Boolean"},
                    OperatorCase{"and_mixed", "True And 6", "6", "Integer"},
                    OperatorCase{"or_long", "65536 Or 1", "65537", "Long"},
                    OperatorCase{"concat_number", "1 & 2", "12", "String"},
                    OperatorCase{"concat_null", "Null & \"a\"", "a", "String"},
                    OperatorCase{"null_plus", "Null + 1", "", "Null"},
                    OperatorCase{"compare_null", "Null = Null", "", "Null"},
                    OperatorCase{"compare_text_number_literal", "\"5\" = 5", "True", "Boolean"},
                    OperatorCase{"compare_empty_zero", "Empty = 0", "True", "Boolean"},
                    OperatorCase{"compare_text_binary", "\"a\" = \"A\"", "False", "Boolean"}),
    CaseName());

} // namespace
