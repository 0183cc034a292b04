#include "display/window/DisplayScaling.h"

#include <QString>

#include <cmath>
#include <limits>

namespace qarn {

double factorWithTwoDecimals(double numerator, double denominator) {
    if (denominator == 0) return 1;
    return QString::number(numerator / denominator, 'f', 2).toDouble();
}

qint16 scaledBorderWidth(double width, double factor) {
    const double v = std::nearbyint(width * factor); // the default mode rounds half to even
    if (v > std::numeric_limits<qint16>::max()) return std::numeric_limits<qint16>::max();
    if (v < std::numeric_limits<qint16>::min()) return std::numeric_limits<qint16>::min();
    return qint16(v);
}

ScreenFit ajustar_display_plan(const ScreenFitInput& in) {
    ScreenFit fit;
    if (in.boardWidth * 15 <= in.screenWidth) {
        fit.factor = factorWithTwoDecimals(in.screenWidth, in.windowWidth);
        fit.resizesWindow = true;
        fit.windowWidth = in.windowWidth * fit.factor;
        fit.windowHeight = in.windowHeight * fit.factor;
    } else {
        fit.factor = factorWithTwoDecimals(in.screenWidth, in.boardWidth * 15);
        fit.windowWidth = in.windowWidth;
        fit.windowHeight = in.windowHeight;
    }
    return fit;
}

IndependentFit ajustar_display2_plan(const ScreenFitInput& in) {
    return {factorWithTwoDecimals(in.screenWidth, in.boardWidth * 15),
            factorWithTwoDecimals(in.screenHeight, in.boardHeight * 15)};
}

} // namespace qarn
