#pragma once

#include <Qt>

namespace qarn {

// Small rules the controls share: board values are rounded only where they
// reach a widget, and alignment codes are 0 left, 1 right, 2 centre.
int toPixel(double v);
Qt::Alignment textAlignment(int alignment);

} // namespace qarn
