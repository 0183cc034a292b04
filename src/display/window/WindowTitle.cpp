/*
 * Picks the window caption from the title mode and title text, and limits a scroll bar's maximum
 * to a 16-bit range.
 */
#include "display/window/WindowTitle.h"

#include <algorithm>
#include <cmath>

namespace qarn {

QString captionWhileReading(const QString& mode, const QString& titleText) {
    if (mode == QLatin1String("SI")) return titleText;
    if (mode == QLatin1String("NO")) return QString();
    return QStringLiteral(" ");
}

QString captionOnModeChange(const QString& mode, const QString& titleText) {
    if (mode == QLatin1String("NO")) return QString();
    return titleText.isEmpty() ? QStringLiteral(".") : titleText;
}

int scrollMaximum(double boardSize, double innerSize) {
    // For example, a board of 1200 in a window of 800 gives 400; a board smaller than the window
    // gives a negative maximum.
    return int(std::clamp(std::round(boardSize - innerSize), -32768.0, 32767.0));
}

} // namespace qarn
