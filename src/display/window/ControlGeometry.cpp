/*
 * Rounds board coordinates half away from zero (2.5 to 3, -2.5 to -3) and maps alignment codes to
 * Qt flags, with any unknown code read as left.
 */
#include "display/window/ControlGeometry.h"

#include <cmath>

namespace qarn {

int toPixel(double v) {
    return int(std::lround(v));
}

Qt::Alignment textAlignment(int alignment) {
    switch (alignment) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace qarn
