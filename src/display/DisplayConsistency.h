#pragma once

#include "display/DisplayDocument.h"
#include "display/DisplayProblem.h"

#include <vector>

namespace qarn {

// Faults of a display that reading alone does not show: names shared by several
// objects (only the first is reached) and z-order entries that name no object.
std::vector<DisplayProblem> findConsistencyProblems(const DisplayDocument& display);

} // namespace qarn
