#pragma once

namespace qarn {

// Event code can raise events of its own (setting a text box's text runs its
// change code at once), so dispatches nest; code that keeps raising its own
// event would nest until the stack runs out. Past a fixed depth an event runs
// nothing and is reported instead, on every display alike: they share the
// stack.
class NestedDispatch {
public:
    NestedDispatch();
    ~NestedDispatch();
    NestedDispatch(const NestedDispatch&) = delete;
    NestedDispatch& operator=(const NestedDispatch&) = delete;

    bool allowed() const { return allowed_; }

    // What the error list says of an event refused for depth.
    static const char* const kTooDeep;

private:
    bool allowed_;
};

} // namespace qarn
