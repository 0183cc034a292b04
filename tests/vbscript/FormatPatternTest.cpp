/*
 * Checks FormatPattern, which renders a Variant through a Format-style pattern, against tables of
 * value, pattern and expected text. Each test fills a local array of Case rows and passes its
 * bounds to Check, which compares every result and names the value and pattern of any mismatch.
 * The rows cover digit placeholders, rounding, scaling by commas, exponents, literal text,
 * semicolon sections, date tokens, and values given as text or left empty.
 */
#include "vbscript/FormatPattern.h"

#include <gtest/gtest.h>

using vbs::FormatPattern;
using vbs::Variant;

namespace {

struct Case {
    Variant value;
    const char* pattern;
    const char* expected;
};

Variant D(double x) {
    return Variant::double_(x);
}
Variant S(const char* x) {
    return Variant::string(x);
}
// 2026-12-04 15:07:09, a Friday.
Variant When() {
    // The fraction of the day adds the time: 54429 seconds out of 86400, about 0.62997, which the
    // TextAndEmptyValues row shows as a serial ending in .63.
    return Variant::date(vbs::DateFromParts(2026, 12, 4) + (15 * 3600 + 7 * 60 + 9) / 86400.0);
}

void Check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(FormatPattern(c->value, c->pattern), c->expected)
            << "value " << vbs::ToString(c->value) << " pattern \"" << c->pattern << "\"";
}

TEST(FormatPattern, Numbers) {
    // Halves round away from zero (12.5 to 13, -12.5 to -13, 2.5 to 3), and 1.005 must give 1.01
    // although its double lies just below 1.005. Each comma after the last digit divides by a
    // thousand: 1234567 gives 1,235 with #,##0, and 1.2 with 0,,.0. A result that rounds to zero
    // drops its sign, and the currency 123456 reads as 12.3456.
    const Case cases[] = {
        {D(12.5), "0", "13"},
        {D(-12.5), "0", "-13"},
        {D(2.5), "0", "3"},
        {D(0.125), "0.00", "0.13"},
        {D(1.005), "0.00", "1.01"},
        {D(3), "0.00", "3.00"},
        {D(1234567.891), "#,##0.0", "1,234,567.9"},
        {D(999.96), "#,##0.0", "1,000.0"},
        {D(12), "#,##0.0", "12.0"},
        {D(0.5), "#.##", ".5"},
        {D(5), "#.##", "5."},
        {D(1.5), "0.0#", "1.5"},
        {D(1.256), "0.0#", "1.26"},
        {D(7), "000", "007"},
        {D(12345), "000", "12345"},
        {D(0), "#", ""},
        {D(0), "#0", "0"},
        {D(0.256), "0%", "26%"},
        {D(0.256), "0.0%", "25.6%"},
        {D(1234567), "#,##0,", "1,235"},
        {D(12345678), "#,##0", "12,345,678"},
        {D(20000), "#,##0", "20,000"},
        {D(1234567), "0,,.0", "1.2"},
        {D(5551234), "000-0000", "555-1234"},
        {D(12345), "$#,##0.00", "$12,345.00"},
        {D(-12345), "$#,##0.00", "-$12,345.00"},
        {D(-0.001), "0.00", "0.00"},
        {D(42), "0 \"kg\"", "42 kg"},
        {D(42), "0\\%", "42%"},
        {D(12345.678), "0.00E+00", "1.23E+04"},
        {D(0.00012), "0.0E-0", "1.2E-4"},
        {D(12345), "0.0E-0", "1.2E4"},
        {D(9.99), "0.0E+00", "1.0E+01"},
        {D(0), "0.00E+00", "0.00E+00"},
        {Variant::long_(17), "0.0", "17.0"},
        {Variant::boolean(true), "0", "-1"},
        {Variant::currency(123456), "0.00", "12.35"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(FormatPattern, Sections) {
    // Sections go positive;negative;zero;Null. A negative section prints the magnitude inside its
    // own frame, an empty one falls back to the first with a minus, 0.01 takes the zero section,
    // and Null with one section gives empty text.
    const Case cases[] = {
        {D(5), "0.0;(0.0)", "5.0"},
        {D(-5), "0.0;(0.0)", "(5.0)"},
        {D(-5), "0.0;", "-5.0"},
        {D(0), "0.0;(0.0);\"cero\"", "cero"},
        {D(0.01), "0.0;(0.0);\"cero\"", "cero"},
        {D(-3), "0;-0;\"cero\"", "-3"},
        {Variant::null(), "0;-0;0;\"nada\"", "nada"},
        {Variant::null(), "0", ""},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(FormatPattern, Dates) {
    // MM or mm after an hour or before seconds means minutes and elsewhere the month, so MM:SS
    // gives 07:09. In q y w the numbers are quarter, day of the year and weekday; a plain double
    // under a date pattern is read as a date serial.
    const Case cases[] = {
        {When(), "YYYY-MM-DD HH:MM:SS", "2026-12-04 15:07:09"},
        {When(), "yyyy-mm-dd hh:mm:ss", "2026-12-04 15:07:09"},
        {When(), "YYYY mm dd HHmmss", "2026 12 04 150709"},
        {When(), "HH:mm:ss dd/mm/YYYY", "15:07:09 04/12/2026"},
        {When(), "YYYY/mm/dd HH:mm:ss", "2026/12/04 15:07:09"},
        {When(), "dd/mm/YY", "04/12/26"},
        {When(), "_YYYY_MM", "_2026_12"},
        {When(), "MM:SS", "07:09"},
        {When(), "h:nn AM/PM", "3:07 PM"},
        {When(), "hh:nn am/pm", "03:07 pm"},
        {When(), "h A/P", "3 P"},
        {When(), "d-m-yy", "4-12-26"},
        {When(), "dddd d mmmm yyyy", "Friday 4 December 2026"},
        {When(), "ddd mmm", "Fri Dec"},
        {When(), "q y w", "4 338 6"},
        {When(), "\"Fecha:\" dd\\d", "Fecha: 04d"},
        {When(), "HH", "15"},
        {Variant::date(vbs::DateFromParts(2026, 1, 2) + 0.25), "hh:nn AMPM", "06:00 AM"},
        {Variant::date(vbs::DateFromParts(2026, 1, 1)), "ww", "1"},
        {Variant::date(vbs::DateFromParts(2026, 1, 4)), "ww", "2"},
        {D(46360.5), "yyyy-mm-dd hh:nn", "2026-12-04 12:00"},
        {S("2026-12-04 15:07:09"), "dd/mm/yyyy HH:MM", "04/12/2026 15:07"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(FormatPattern, TextAndEmptyValues) {
    // Text that reads as a number is formatted as one, with blanks around it ignored; other text
    // comes back unchanged, Empty, Nothing and empty text give empty text, and an empty pattern
    // gives the plain conversion.
    const Case cases[] = {
        {S("12.5"), "0", "13"},        {S("  7 "), "000", "007"}, {S("OPEN"), "0.00", "OPEN"},
        {S("OPEN"), "YYYY", "OPEN"},   {S(""), "0.00", ""},       {Variant(), "0.00", ""},
        {D(12.5), "", "12.5"},         {S("abc"), "", "abc"},     {When(), "0.00", "46360.63"},
        {Variant::nothing(), "0", ""},
    };
    Check(std::begin(cases), std::end(cases));
}

} // namespace
