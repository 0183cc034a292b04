// What the chart makes of its text settings, and of empty ones.
#include "objects/ChartTextSettings.h"

#include <gtest/gtest.h>

namespace qarn {

namespace {

// One duration text and the milliseconds it should read as; nullopt marks text that gives no
// duration.
struct DurationCase {
    const char* text;
    std::optional<qint64> ms;
};

class DurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, ReadsLengthsOfTime) {
    EXPECT_EQ(durationMs(QString::fromUtf8(GetParam().text)), GetParam().ms) << GetParam().text;
}

// Bare numbers are seconds. Suffixes s, m or min, h, d and ms take fractions and compounds, as
// 1.5d gives 129,600,000 and 1h30m gives 5,400,000. Two colon parts read as hours and minutes,
// three as hours, minutes and seconds. Zero, negatives, blanks and unknown units give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTest,
    ::testing::Values(DurationCase{"90", 90'000}, DurationCase{"90s", 90'000},
                      DurationCase{"30m", 1'800'000}, DurationCase{"30 min", 1'800'000},
                      DurationCase{"8h", 28'800'000}, DurationCase{"1.5d", 129'600'000},
                      DurationCase{"1h30m", 5'400'000}, DurationCase{"01:30", 5'400'000},
                      DurationCase{"00:01:30", 90'000}, DurationCase{"500ms", 500},
                      DurationCase{"", std::nullopt}, DurationCase{"  ", std::nullopt},
                      DurationCase{"0", std::nullopt}, DurationCase{"abc", std::nullopt},
                      DurationCase{"8x", std::nullopt}, DurationCase{"-5m", std::nullopt}));

TEST(ButtonsEnabled, NamesListsAndTheWholeSet) {
    // Empty, "All" and "1" enable every button, and "None" and "0" enable none. Otherwise names
    // split on commas, semicolons or spaces, in any case, and unknown words are ignored.
    EXPECT_EQ(enabledButtonsOf(""), unsigned(AllButtons));
    EXPECT_EQ(enabledButtonsOf("All"), unsigned(AllButtons));
    EXPECT_EQ(enabledButtonsOf("1"), unsigned(AllButtons));
    EXPECT_EQ(enabledButtonsOf("None"), 0u);
    EXPECT_EQ(enabledButtonsOf("0"), 0u);
    EXPECT_EQ(enabledButtonsOf("live, pause;CSV  print Nonsense"),
              unsigned(ButtonLive | ButtonPause | ButtonCsv | ButtonPrint));
}

TEST(PenStile, WordsInAnyOrder) {
    // Empty text gives a solid, one-wide, visible pen with no steps or points.
    const PenStyle plain = penStyleOf("");
    EXPECT_EQ(plain.dash, PenStyle::Solid);
    EXPECT_EQ(plain.width, 1);
    EXPECT_FALSE(plain.steps || plain.points || plain.hidden);
    const PenStyle s = penStyleOf("dash+Step 3");
    EXPECT_EQ(s.dash, PenStyle::DashLine);
    EXPECT_TRUE(s.steps);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(penStyleOf("DashDotDot").dash, PenStyle::DashDotDotLine);
    EXPECT_TRUE(penStyleOf("points").points);
    EXPECT_TRUE(penStyleOf("Hidden").hidden);
    // A bare number sets the width, but 40 is held to 10.
    EXPECT_EQ(penStyleOf("40").width, 10) << "widths stay drawable";
}

TEST(SampleType, ChangeOrValue) {
    EXPECT_EQ(sampleTypeOf(""), SampleType::Value);
    EXPECT_EQ(sampleTypeOf("Value"), SampleType::Value);
    EXPECT_EQ(sampleTypeOf("change"), SampleType::Change);
    // Any word but change means Value.
    EXPECT_EQ(sampleTypeOf("whatever"), SampleType::Value);
}

class TimingTest : public ::testing::Test {
protected:
    // A fixed now at noon makes the clock-time cases fall either side of it.
    const QDateTime now{QDate(2026, 3, 10), QTime(12, 0)};
    ChartSettings s;
};

// With no settings the span is one hour, so the history begins 3600 s before now.
TEST_F(TimingTest, EmptySettingsShowTheLastHourAtOneSecond) {
    const ChartTiming t = chartTimingOf(s, now);
    EXPECT_EQ(t.spanMs, 3'600'000);
    EXPECT_EQ(t.refreshMs, 1000);
    EXPECT_EQ(t.sampleMs, 1000);
    EXPECT_EQ(t.historyFrom, now.addSecs(-3600));
}

TEST_F(TimingTest, RefreshTimeIsMillisecondsAndSmallValuesSeconds) {
    s.refreshTime = 2000;
    EXPECT_EQ(chartTimingOf(s, now).refreshMs, 2000);
    // Small values count as seconds, so 5 gives 5000 ms; 2000 stays milliseconds; a negative value
    // falls back to 1000.
    s.refreshTime = 5;
    EXPECT_EQ(chartTimingOf(s, now).refreshMs, 5000);
    s.refreshTime = -1;
    EXPECT_EQ(chartTimingOf(s, now).refreshMs, 1000);
}

TEST_F(TimingTest, StartBeforeGivesTheHistoryAndTheSpanWhenNoSpanIsSet) {
    s.gridXStartBeforeHours = "2";
    s.gridXStartBeforeMinutes = "30";
    // 2 h 30 min is 9000 s, so without a span setting the span is 9,000,000 ms. A 10m span later
    // narrows the view but not the history start.
    ChartTiming t = chartTimingOf(s, now);
    EXPECT_EQ(t.historyFrom, now.addSecs(-9000));
    EXPECT_EQ(t.spanMs, 9'000'000);
    s.gridXTimeSpan = "10m";
    t = chartTimingOf(s, now);
    EXPECT_EQ(t.spanMs, 600'000);
    EXPECT_EQ(t.historyFrom, now.addSecs(-9000)) << "the history reaches back beyond the span";
}

TEST_F(TimingTest, StartBeforeTimeIsAClockTimeDaysBack) {
    s.gridXStartBeforeTime = "06:00";
    EXPECT_EQ(chartTimingOf(s, now).historyFrom, QDateTime(now.date(), QTime(6, 0)));
    s.gridXStartBeforeDays = "1";
    EXPECT_EQ(chartTimingOf(s, now).historyFrom, QDateTime(now.date().addDays(-1), QTime(6, 0)));
    s.gridXStartBeforeDays = "";
    // 18:00 is still to come at noon, so it means yesterday, while 06:00 means today; days step
    // back further from there.
    s.gridXStartBeforeTime = "18:00";
    EXPECT_EQ(chartTimingOf(s, now).historyFrom, QDateTime(now.date().addDays(-1), QTime(18, 0)))
        << "a clock time still to come today means yesterday's";
}

TEST_F(TimingTest, StartQueryXFixesTheHistorysStartOrTurnsItOff) {
    s.startQueryX = "2026-03-09 08:00";
    EXPECT_EQ(chartTimingOf(s, now).historyFrom, QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    // "None" gives a null start, and text that is no date falls back to the one-hour default.
    s.startQueryX = "None";
    EXPECT_FALSE(chartTimingOf(s, now).historyFrom);
    s.startQueryX = "not a date";
    EXPECT_EQ(chartTimingOf(s, now).historyFrom, now.addSecs(-3600));
}

TEST(Labels, DecimalsAndTimePatterns) {
    // Decimals are the digits after the point, and empty gives 2.
    EXPECT_EQ(decimalsOf("0.00"), 2);
    EXPECT_EQ(decimalsOf("#,##0.0"), 1);
    EXPECT_EQ(decimalsOf("0"), 0);
    EXPECT_EQ(decimalsOf(""), 2);
    EXPECT_EQ(timeLabelPatternOf("hh:nn", 0), "hh:mm");
    // With no pattern, a 5-minute span shows seconds, an hour shows minutes, and three days add
    // the date.
    EXPECT_EQ(timeLabelPatternOf("", 300'000), "HH:mm:ss");
    EXPECT_EQ(timeLabelPatternOf("", 3'600'000), "HH:mm");
    EXPECT_EQ(timeLabelPatternOf("", 3 * 86'400'000LL), "dd/MM HH:mm");
    EXPECT_EQ(titleAlignmentOf(""), int(Qt::AlignHCenter));
    EXPECT_EQ(titleAlignmentOf("left"), int(Qt::AlignLeft));
    // Empty text centres the title, "left" aligns it left, and "1" aligns it right.
    EXPECT_EQ(titleAlignmentOf("1"), int(Qt::AlignRight));
}

} // namespace

} // namespace qarn
