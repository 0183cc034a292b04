// The reduction per pixel column against a reference that looks at every
// sample for every column.
#include "objects/ColumnReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace qarn {

namespace {

// Column c holds t when from + span*c/columns <= t < from + span*(c+1)/columns,
// compared exactly (scaled by columns); `to` itself belongs to the last one.
ReducedPen bruteForce(const PenSamples& s, qint64 from, qint64 to, int columns) {
    // The reference fills each column by scanning every sample once per column. It is slow but has
    // no search or running state, so any disagreement points at the reduction under test.
    ReducedPen r;
    r.columns.resize(size_t(columns));
    // Worked example for the column rule: from=0, to=1000, columns=10 and t=250 give scaled=2500.
    // Since 2000 <= 2500 < 3000 that sample lands in column 2.
    const qint64 span = to - from;
    for (int c = 0; c < columns; ++c) {
        ColumnExtent& e = r.columns[size_t(c)];
        for (size_t i = 0; i < s.size(); ++i) {
            const qint64 t = s.times()[i];
            const double v = s.values()[i];
            // NaN values and samples outside [from, to] go to no column; both ends of the window
            // are inclusive.
            if (std::isnan(v) || t < from || t > to) continue;
            // Comparing t-from times columns against span times c avoids dividing, so no rounding
            // error can move a sample across a column edge. 128 bits hold any qint64 difference
            // times an int.
            const __int128 scaled = __int128(t - from) * columns;
            // With the strict upper bound, t == to would give scaled == span*columns and fall
            // outside every column. The second clause puts it in the last one.
            const bool inside = (scaled >= __int128(span) * c && scaled < __int128(span) * (c + 1)) ||
                                (t == to && c == columns - 1);
            if (!inside) continue;
            // The first sample seeds first, min and max, so they never compare against whatever
            // default the extent holds.
            if (e.count == 0) e.first = e.min = e.max = v;
            e.min = std::min(e.min, v);
            e.max = std::max(e.max, v);
            // `last` is overwritten on every match, so it ends as the latest matching sample in
            // storage order.
            e.last = v;
            ++e.count;
        }
    }
    // `before` keeps being overwritten, so it ends as the last non-NaN sample earlier than `from`
    // in storage order. `after` is set only once, so it is the first non-NaN sample past `to`.
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::isnan(s.values()[i])) continue;
        if (s.times()[i] < from) r.before = std::pair{s.times()[i], s.values()[i]};
        if (s.times()[i] > to && !r.after) r.after = std::pair{s.times()[i], s.values()[i]};
    }
    return r;
}

// Column counts must match in size and count before values are compared; ASSERT stops at the first
// mismatch.
void expectSame(const ReducedPen& got, const ReducedPen& want) {
    ASSERT_EQ(got.columns.size(), want.columns.size());
    for (size_t c = 0; c < got.columns.size(); ++c) {
        const ColumnExtent& g = got.columns[c];
        const ColumnExtent& w = want.columns[c];
        ASSERT_EQ(g.count, w.count) << "column " << c;
        // Empty columns carry no meaningful min, max, first or last, so only their count is
        // checked.
        if (w.count == 0) continue;
        EXPECT_EQ(g.min, w.min) << "column " << c;
        EXPECT_EQ(g.max, w.max) << "column " << c;
        EXPECT_EQ(g.first, w.first) << "column " << c;
        EXPECT_EQ(g.last, w.last) << "column " << c;
    }
    EXPECT_EQ(got.before, want.before);
    EXPECT_EQ(got.after, want.after);
}

struct Case {
    const char* name;
    int samples;
    qint64 step;     // mean time between samples (ms)
    qint64 from, to; // the window, relative to the first sample
    int columns;
    bool gaps;       // NaN values and uneven steps
};

class ReductionTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReductionTest, MatchesTheBruteForceReference) {
    const Case& c = GetParam();
    // A fixed seed makes every run draw the same values and steps.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> value(-50, 150);
    // Steps range over 0 to 2*step, so their mean is `step` and two samples may share a time when
    // a step of 0 is drawn.
    std::uniform_int_distribution<qint64> jitter(0, c.step * 2);
    PenSamples s;
    // Window bounds are offsets from this epoch millisecond time, so the data starts at a
    // realistic absolute time.
    const qint64 start = 1'700'000'000'000;
    qint64 t = start;
    for (int i = 0; i < c.samples; ++i) {
        // With gaps, indices 3, 20, 37 and so on (every 17th from 3) hold NaN.
        const bool hole = c.gaps && i % 17 == 3;
        s.append(t, hole ? std::numeric_limits<double>::quiet_NaN() : value(random));
        t += c.gaps ? jitter(random) : c.step;
    }
    expectSame(reduceToColumns(s, start + c.from, start + c.to, c.columns),
               bruteForce(s, start + c.from, start + c.to, c.columns));
}

// The cases cover dense and sparse columns, windows inside and past the data, NaNs with uneven
// steps, a single column, and a span (30011-7=30004) that 613 columns do not divide evenly. Each
// case's name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Windows, ReductionTest,
    ::testing::Values(
        Case{"ManySamplesPerColumn", 20'000, 1000, 0, 20'000'000, 300, false},
        Case{"FewerSamplesThanColumns", 50, 1000, 0, 50'000, 640, false},
        Case{"WindowInsideTheData", 5'000, 1000, 1'234'567, 3'456'789, 97, false},
        Case{"WindowBeyondBothEnds", 3'000, 1000, -500'000, 4'000'000, 211, false},
        Case{"UnevenStepsAndHoles", 8'000, 700, 10'000, 5'000'000, 333, true},
        Case{"OneColumn", 1'000, 10, 0, 10'000, 1, false},
        Case{"SpanNotAMultipleOfTheColumns", 10'007, 3, 7, 30'011, 613, true}),
    [](const auto& info) { return std::string(info.param.name); });

// t=0 maps to column 0, and t=1000 equals `to`, so it goes to column 9 under the last-column rule.
// No sample lies outside the window, so `before` and `after` stay empty.
TEST(Reduction, SampleAtTheWindowsEndGoesToTheLastColumn) {
    PenSamples s;
    s.append(0, 1);
    s.append(1000, 5);
    const ReducedPen r = reduceToColumns(s, 0, 1000, 10);
    EXPECT_EQ(r.columns[0].count, 1);
    EXPECT_EQ(r.columns[9].count, 1);
    EXPECT_EQ(r.columns[9].last, 5);
    EXPECT_FALSE(r.before);
    EXPECT_FALSE(r.after);
}

// A zero span, a reversed window and zero columns each yield an empty column list.
TEST(Reduction, AnEmptyOrBackwardWindowGivesNoColumns) {
    PenSamples s;
    s.append(5, 1);
    EXPECT_TRUE(reduceToColumns(s, 10, 10, 100).columns.empty());
    EXPECT_TRUE(reduceToColumns(s, 10, 0, 100).columns.empty());
    EXPECT_TRUE(reduceToColumns(s, 0, 10, 0).columns.empty());
}

} // namespace

} // namespace qarn
