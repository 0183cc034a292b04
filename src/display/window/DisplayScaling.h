#pragma once

#include <QtGlobal>

namespace qarn {

// The arithmetic of fitting a display to the screen, apart from any window.
// Window and screen sizes are in twips (15 per pixel), the board in pixels,
// as the window has always measured them.

// A quotient carried with two decimals, the way the factors always were.
double factorWithTwoDecimals(double numerator, double denominator);

// A line's border width after scaling: rounded half to even, to 16 bits.
qint16 scaledBorderWidth(double width, double factor);

struct ScreenFitInput {
    double boardWidth = 0;   // pixels
    double boardHeight = 0;  // pixels
    double windowWidth = 0;  // twips
    double windowHeight = 0; // twips
    double screenWidth = 0;  // twips
    double screenHeight = 0; // twips
};

// What the fit toggle does when the display is not fitted yet.
struct ScreenFit {
    double factor = 1;
    // When the board fits across the screen, the window grows by the factor.
    bool resizesWindow = false;
    double windowWidth = 0;
    double windowHeight = 0;
};
ScreenFit ajustar_display_plan(const ScreenFitInput& in);

// The independent fit: horizontal and vertical factors of board to screen.
struct IndependentFit {
    double factorX = 1;
    double factorY = 1;
};
IndependentFit ajustar_display2_plan(const ScreenFitInput& in);

// Top that centres something of `inner` height in `outer` height.
inline double centredTop(double outer, double inner) {
    return outer / 2 - inner / 2;
}

} // namespace qarn
