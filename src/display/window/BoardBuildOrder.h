#pragma once

#include "display/DisplayDocument.h"

#include <vector>

namespace qarn {

// The order objects are built in: the order they stand in the file, across
// kinds, since every object built is brought to the front and so the file's
// order is the board's stacking order before the z-order list is applied.
struct BuildStep {
    ObjectKind kind;
    int index = 0;
};

std::vector<BuildStep> boardBuildOrder(const DisplayDocument& display);
// The position an object's origin ("line 14", "section [3]") gives it in its
// file; objects without one go last.
long long filePosition(const QString& origin);

} // namespace qarn
