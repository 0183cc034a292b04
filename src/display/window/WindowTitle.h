#pragma once

#include <QString>

namespace qarn {

// The display window's caption from its two hidden labels: the title mode
// ("SI", "NO" or anything else) and the title text.

// While the display file is read.
QString captionWhileReading(const QString& mode, const QString& titleText);
// Whenever the mode changes afterwards (scripts change it too).
QString captionOnModeChange(const QString& mode, const QString& titleText);

// A scroll bar's maximum: what of the board lies beyond the window, as a
// 16-bit value.
int scrollMaximum(double boardSize, double innerSize);

} // namespace qarn
