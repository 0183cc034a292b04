// A running chart's data without a widget: samples from readings, history
// beside live samples, the window and the shown data's export.
#include "objects/TrendView.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// A fixed "now" keeps windows and sample times independent of the clock.
const qint64 kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();

class TrendViewTest : public ::testing::Test {
protected:
    // The view takes the settings when configured, so each test sets them before calling this.
    void configure() { view.configure(settings, kNow); }
    ChartSettings settings;
    TrendView view;
};

// Readings arrive every second for 31 seconds. A 10 s sample period keeps those at 0, 10, 20 and
// 30 s. The reading's first argument counts pens from 1, while pens() is indexed from 0.
TEST_F(TrendViewTest, ValueSamplesComeOncePerSamplePeriod) {
    settings.gridXSampleTime = "10s";
    settings.pens[0].variable = "LT101";
    configure();
    for (int s = 0; s <= 30; ++s)
        view.addReading(1, kNow + s * 1000, s);
    const PenSamples& samples = view.pens()[0].samples;
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_EQ(samples.values(), (std::vector<double>{0, 10, 20, 30}));
    // `current` follows every reading even when no sample is kept.
    EXPECT_EQ(view.pens()[0].current, 30) << "the legend shows every reading";
}

// In change mode the readings 5, 5, 6, 6, 6, 5 keep only the moves: 5, 6, 5.
TEST_F(TrendViewTest, ChangeSamplesComeOnlyWhenTheValueMoves) {
    settings.gridXSampleType = "Change";
    settings.pens[1].variable = "TT201";
    configure();
    for (double v : {5.0, 5.0, 6.0, 6.0, 6.0, 5.0})
        view.addReading(2, kNow, v);
    EXPECT_EQ(view.pens()[1].samples.values(), (std::vector<double>{5, 6, 5}));
}

// The live sample at kNow covers history from kNow on. History at kNow and kNow+1000 is dropped,
// leaving 1, 2, 50.
TEST_F(TrendViewTest, LiveSamplesWinOverTheHistoryTheyOverlap) {
    settings.pens[0].variable = "LT101";
    configure();
    view.addReading(1, kNow, 50);
    view.pens()[0].samples.mergeHistory({kNow - 2000, kNow - 1000, kNow, kNow + 1000},
                                        {1, 2, 3, 4});
    EXPECT_EQ(view.pens()[0].samples.values(), (std::vector<double>{1, 2, 50}));
    // A time between samples gives the earlier sample's value, and a time before any sample gives
    // none.
    EXPECT_EQ(view.pens()[0].samples.valueAt(kNow - 1500), 1);
    EXPECT_FALSE(view.pens()[0].samples.valueAt(kNow - 5000));
}

// The one-hour span is 3,600,000 ms. Zooming by 0.5 halves it to 1,800,000 around `middle`, so
// `to` becomes middle+900,000 and a pan of -600,000 moves it to middle+300,000.
TEST_F(TrendViewTest, ZoomAndPanLeaveLiveAndGoingLiveRestoresTheSpan) {
    settings.gridXTimeSpan = "1h";
    configure();
    EXPECT_TRUE(view.live());
    const qint64 middle = view.from() + view.span() / 2;
    view.zoom(0.5, middle);
    EXPECT_FALSE(view.live());
    EXPECT_EQ(view.span(), 1'800'000);
    EXPECT_EQ(view.from() + view.span() / 2, middle) << "the time under the mouse stays put";
    view.pan(-600'000);
    EXPECT_EQ(view.to(), middle + 900'000 - 600'000);
    // While not live, following now leaves the window where it is.
    view.followNow(kNow + 5000);
    EXPECT_EQ(view.to(), middle + 300'000) << "a paused chart does not move";
    // Going live brings back the configured span and ends the window at the time given.
    view.goLive(kNow + 5000);
    EXPECT_TRUE(view.live());
    EXPECT_EQ(view.to(), kNow + 5000);
    EXPECT_EQ(view.span(), 3'600'000);
}

// Pen 1 has a configured scale and returns it unchanged. Pen 2 has none, so its range comes from
// its data (10 and 30) with room strictly beyond both ends. valueRange takes one-based pen
// numbers.
TEST_F(TrendViewTest, ValueRangeIsTheConfiguredScaleOrTheShownData) {
    settings.pens[0].variable = "A";
    settings.pens[0].valueOnButton = 0;
    settings.pens[0].valueOnTop = 200;
    settings.pens[1].variable = "B";
    configure();
    view.addReading(2, kNow - 1000, 10);
    view.pens()[1].samples.append(kNow - 500, 30);
    EXPECT_EQ(view.valueRange(1), std::pair(0.0, 200.0));
    const auto [low, high] = view.valueRange(2);
    EXPECT_LT(low, 10);
    EXPECT_GT(high, 30);
}

// The one-minute window is [kNow-60000, kNow], so pen 1's sample at -120 s is left out and hidden
// pen 3 has no column. Each distinct time becomes a row, with an empty field for a pen without a
// sample at that time.
TEST_F(TrendViewTest, CsvHoldsTheShownPensInTheWindow) {
    settings.gridXTimeSpan = "1m";
    settings.pens[0].variable = "LT101";
    settings.pens[0].alias = "Nivel; 1";
    settings.pens[1].variable = "LT102";
    settings.pens[2].variable = "LT103";
    configure();
    view.pens()[0].samples.mergeHistory({kNow - 120'000, kNow - 30'000, kNow - 10'000},
                                        {1, 2, 3});
    view.pens()[1].samples.mergeHistory({kNow - 30'000, kNow - 20'000}, {7.5, 8});
    view.pens()[2].samples.mergeHistory({kNow - 30'000}, {99});
    view.pens()[2].shown = false;
    const QString stamp = QDateTime::fromMSecsSinceEpoch(kNow - 30'000)
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QStringList lines = view.shownDataCsv().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << view.shownDataCsv().toStdString();
    // The alias holds the ';' separator, so it is quoted; pen 2 has no alias and is headed by its
    // variable name.
    EXPECT_EQ(lines[0], "Fecha;\"Nivel; 1\";LT102");
    EXPECT_EQ(lines[1], stamp + ";2;7.5");
    // Rows at -20 s and -10 s hold only pen 2's 8 and only pen 1's 3. The text ends with a line
    // break, so splitting leaves a last empty line.
    EXPECT_TRUE(lines[2].endsWith(";;8"));
    EXPECT_TRUE(lines[3].endsWith(";3;"));
    EXPECT_EQ(lines[4], "");
}

} // namespace

} // namespace qarn
