// Fitting arithmetic, captions, scroll ranges, shapes and colours: the rules
// of the display window that need no window.
#include "display/window/BgrColor.h"
#include "display/window/DisplayScaling.h"
#include "display/window/ShapeGeometry.h"
#include "display/window/WindowTitle.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace qarn {

namespace {

// One case: the input to the fit plan, the expected factor, whether the window is resized and the
// window width expected back; PrintTo prints only the name.
struct FitCase {
    const char* name;
    ScreenFitInput in;
    double factor;
    bool resizesWindow;
    double windowWidth;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class FitToScreen : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToScreen, TakesTwoDecimalFactors) {
    const FitCase& c = GetParam();
    const ScreenFit fit = ajustar_display_plan(c.in);
    EXPECT_DOUBLE_EQ(fit.factor, c.factor);
    EXPECT_EQ(fit.resizesWindow, c.resizesWindow);
    EXPECT_DOUBLE_EQ(fit.windowWidth, c.windowWidth);
}

// In the first case 19200 / 12000 = 1.6, so the window width becomes 12000 × 1.6; with 2000 as the
// first value the factor is 19200 / 30000 = 0.64 and the width stays 12000.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToScreen,
    ::testing::Values(
        // A board that fits across the screen: the window grows by screen / window.
        FitCase{"board_fits_window_grows",
                {1000, 700, 12000, 9000, 19200, 15360},
                1.6,
                true,
                12000 * 1.6},
        // A board wider than the screen: board to screen, the window stays.
        FitCase{
            "board_wider_than_screen", {2000, 700, 12000, 9000, 19200, 15360}, 0.64, false, 12000},
        // 19200 / 9000 = 2.1333...: two decimals.
        FitCase{"factor_cut_to_two_decimals",
                {1000, 700, 9000, 9000, 19200, 15360},
                2.13,
                true,
                9000 * 2.13}),
    CaseName());

TEST(IndependentFit, FitsEachAxisOnItsOwn) {
    // Each axis gets its own factor: 19200 / 30000 = 0.64 across, and 15360 / 15000 = 1.024, cut
    // to 1.02, down.
    const IndependentFit fit = ajustar_display2_plan({2000, 1000, 0, 0, 19200, 15360});
    EXPECT_DOUBLE_EQ(fit.factorX, 0.64);
    EXPECT_DOUBLE_EQ(fit.factorY, 1.02);
}

// 1 × 1.5 = 1.5 and 3 × 0.5 = 1.5 go to 2, 0.5 goes to 0, 2.5 goes to 2, 3 / 0.64 ≈ 4.69 goes to
// 5, and 60000 is held at 32767, the largest signed 16-bit value.
TEST(ScaledBorderWidth, RoundsHalfToEven) {
    EXPECT_EQ(scaledBorderWidth(1, 1.5), 2);
    EXPECT_EQ(scaledBorderWidth(1, 0.5), 0);
    EXPECT_EQ(scaledBorderWidth(5, 0.5), 2);
    EXPECT_EQ(scaledBorderWidth(3, 0.5), 2);
    EXPECT_EQ(scaledBorderWidth(3, 1 / 0.64), 5);
    EXPECT_EQ(scaledBorderWidth(30000, 2), 32767);
}

TEST(FactorWithTwoDecimals, GuardsAnEmptyDenominator) {
    EXPECT_DOUBLE_EQ(factorWithTwoDecimals(19200, 30000), 0.64);
    // A zero denominator gives the factor 1 rather than a division by zero.
    EXPECT_DOUBLE_EQ(factorWithTwoDecimals(1, 0), 1);
}

TEST(WindowTitle, FollowsTheModeWhileReadingAndAfter) {
    // While reading, only an exact SI shows the text and NO shows nothing, while any other mode,
    // even lower-case si, gives a single space; on a mode change, SI with no text shows "." and an
    // unknown mode shows the text.
    EXPECT_EQ(captionWhileReading("SI", "Bombas"), "Bombas");
    EXPECT_EQ(captionWhileReading("NO", "Bombas"), "");
    EXPECT_EQ(captionWhileReading("si", "Bombas"), " ");
    EXPECT_EQ(captionOnModeChange("NO", "Bombas"), "");
    EXPECT_EQ(captionOnModeChange("SI", ""), ".");
    EXPECT_EQ(captionOnModeChange("X", "Bombas"), "Bombas");
}

TEST(ScrollMaximum, IsWhatLiesBeyondTheWindowIn16Bits) {
    // The maximum is board size minus window size, may go negative, and is capped at 32767.
    EXPECT_EQ(scrollMaximum(800, 600), 200);
    EXPECT_EQ(scrollMaximum(500, 600), -100);
    EXPECT_EQ(scrollMaximum(100000, 0), 32767);
}

TEST(ShapeOutline, SquaresAndCirclesTakeTheShorterSideCentred) {
    // Shape 1 is a square and shape 3 a circle, each as wide as the shorter side and centred along
    // the longer one, so 100 × 50 gives x 25; shape 2 fills the box, 4 rounds its corners, and the
    // unknown 9 falls back to the full box.
    const ShapeOutline square = shapeOutline(1, 100, 50);
    EXPECT_EQ(square.rect, QRectF(25, 0, 50, 50));
    EXPECT_FALSE(square.ellipse);
    const ShapeOutline circle = shapeOutline(3, 40, 80);
    EXPECT_EQ(circle.rect, QRectF(0, 20, 40, 40));
    EXPECT_TRUE(circle.ellipse);
    EXPECT_EQ(shapeOutline(2, 100, 50).rect, QRectF(0, 0, 100, 50));
    EXPECT_GT(shapeOutline(4, 100, 50).cornerRadius, 0);
    EXPECT_EQ(shapeOutline(9, 100, 50).rect, QRectF(0, 0, 100, 50));
    EXPECT_EQ(penStyleForBorder(0), Qt::NoPen);
    EXPECT_EQ(penStyleForBorder(2), Qt::DashLine);
    EXPECT_EQ(brushStyleForFill(1), Qt::NoBrush);
    EXPECT_EQ(brushStyleForFill(7), Qt::DiagCrossPattern);
}

TEST(BgrColor, ReadsRedInTheLowByte) {
    EXPECT_EQ(colorFromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(bgrFromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    // 0x80000005 has the top bit set and gives white here instead of being read as BGR.
    EXPECT_EQ(colorFromBgr(qint32(0x80000005)), QColor(Qt::white));
}

} // namespace

} // namespace qarn
