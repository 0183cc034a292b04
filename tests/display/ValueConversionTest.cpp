#include "display/ValueConversion.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace qarn {

namespace {

struct NumberCase {
    const char* name;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
    const char16_t* text;
    std::optional<double> asDouble;
    std::optional<qint16> asInt16;
    std::optional<qint32> asInt32;
};

class ValueConversionCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ValueConversionCases, ConvertAsThePlatformDoes) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(ValueConversion::toDouble(c.text), c.asDouble);
    EXPECT_EQ(ValueConversion::toInt16(c.text), c.asInt16);
    EXPECT_EQ(ValueConversion::toInt32(c.text), c.asInt32);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueConversionCases,
    ::testing::Values(
        NumberCase{"integer", u"42", 42, 42, 42}, NumberCase{"blanks around", u"  -7 ", -7, -7, -7},
        NumberCase{"decimal", u"1500.75", 1500.75, 1501, 1501},
        NumberCase{"half rounds to even down", u"2.5", 2.5, 2, 2},
        NumberCase{"half rounds to even up", u"3.5", 3.5, 4, 4},
        NumberCase{"exponent", u"1.5E3", 1500, 1500, 1500},
        NumberCase{"plus sign and leading point", u"+.5", 0.5, 0, 0},
        NumberCase{"colour beyond 16 bits", u"16777215", 16777215, std::nullopt, 16777215},
        NumberCase{"16-bit limit", u"32767", 32767, 32767, 32767},
        NumberCase{"16-bit overflow", u"32768", 32768, std::nullopt, 32768},
        NumberCase{"hexadecimal", u"&HFF", 255, 255, 255},
        NumberCase{"four hex digits are 16-bit", u"&HFFFF", -1, -1, -1},
        NumberCase{"octal", u"&O17", 15, 15, 15},
        NumberCase{"empty", u"", std::nullopt, std::nullopt, std::nullopt},
        NumberCase{"blanks only", u"   ", std::nullopt, std::nullopt, std::nullopt},
        NumberCase{"word", u"abc", std::nullopt, std::nullopt, std::nullopt},
        NumberCase{"trailing text", u"12px", std::nullopt, std::nullopt, std::nullopt},
        NumberCase{"comma decimal", u"1,5", std::nullopt, std::nullopt, std::nullopt},
        NumberCase{"infinity", u"inf", std::nullopt, std::nullopt, std::nullopt},
        NumberCase{"bad hex", u"&HZZ", std::nullopt, std::nullopt, std::nullopt}),
    CaseName());

TEST(ValueConversion, BooleansAcceptNumbersAndWords) {
    EXPECT_EQ(ValueConversion::toBool(u"1"), true);
    EXPECT_EQ(ValueConversion::toBool(u"0"), false);
    EXPECT_EQ(ValueConversion::toBool(u"-1"), true);
    EXPECT_EQ(ValueConversion::toBool(u"True"), true);
    EXPECT_EQ(ValueConversion::toBool(u"FALSE"), false);
    EXPECT_EQ(ValueConversion::toBool(u"yes"), std::nullopt);
    EXPECT_EQ(ValueConversion::toBool(u""), std::nullopt);
}

} // namespace

} // namespace qarn
