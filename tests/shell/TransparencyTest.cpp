/*
 * Table-driven checks of transparencyFor, which turns percentage text into a percent and an alpha
 * of 255 * p / 100 rounded to the nearest integer. Surrounding blanks are accepted, and zero,
 * negative, above-100, non-numeric or empty input falls back to fully opaque at 100 and 255.
 */
#include "shell/TransparentForm.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace qarn {

namespace {

struct TransparencyCase {
    const char* name;
    const char* percent;
    double expectedPercent;
    int expectedAlpha;
    // Prints the case name, so a failure names its row.
    friend void PrintTo(const TransparencyCase& c, std::ostream* os) { *os << c.name; }
};

class TransparencyFor : public ::testing::TestWithParam<TransparencyCase> {};

TEST_P(TransparencyFor, GivesTheAlphaOfThePercentage) {
    // Latin-1 decoding is enough because every percent text in the table is plain ASCII.
    const Transparency t = transparencyFor(QString::fromLatin1(GetParam().percent));
    EXPECT_EQ(t.percent, GetParam().expectedPercent);
    EXPECT_EQ(t.alpha, GetParam().expectedAlpha);
}

// 255 * p / 100 falls on a half for every odd multiple of 10: those round to even.
INSTANTIATE_TEST_SUITE_P(, TransparencyFor,
                         ::testing::Values(TransparencyCase{"Opaque", "100", 100, 255},
                                           TransparencyCase{"Faintest", "1", 1, 3},
                                           TransparencyCase{"HalfRoundsUpToEven", "10", 10, 26},
                                           TransparencyCase{"HalfRoundsDownToEven", "30", 30, 76},
                                           TransparencyCase{"HalfwayOpaque", "50", 50, 128},
                                           TransparencyCase{"SeventyHalfDown", "70", 70, 178},
                                           TransparencyCase{"NinetyHalfUp", "90", 90, 230},
                                           TransparencyCase{"Fraction", "50.5", 50.5, 129},
                                           TransparencyCase{"Blanks", " 20 ", 20, 51},
                                           TransparencyCase{"Zero", "0", 100, 255},
                                           TransparencyCase{"AboveRange", "101", 100, 255},
                                           TransparencyCase{"Negative", "-5", 100, 255},
                                           TransparencyCase{"NotANumber", "abc", 100, 255},
                                           TransparencyCase{"Empty", "", 100, 255}),
                         CaseName());

} // namespace

} // namespace qarn
