/*
 * One depth counter shared by all dispatches: each instance takes a level while alive, and past 64
 * it is refused.
 */
#include "script/window/NestedDispatch.h"

namespace qarn {

namespace {
constexpr int kMaxNestedDispatches = 64;
int nestedDispatches = 0;
} // namespace

const char* const NestedDispatch::kTooDeep = "Out of stack space";

// Only allowed instances count, so a refused one has nothing to undo.
NestedDispatch::NestedDispatch() : allowed_(nestedDispatches < kMaxNestedDispatches) {
    if (allowed_) ++nestedDispatches;
}

NestedDispatch::~NestedDispatch() {
    if (allowed_) --nestedDispatches;
}

} // namespace qarn
