#pragma once

// The memory budget of the code running on this thread.
//
// A host bounds what one run of code (one addCode, eval or call) may add to
// the memory its values hold. The engine counts where values grow: strings
// when they are made, copied and freed, array slots, class instances and
// dictionary entries. The count is approximate (the bytes asked for, not what
// the allocator keeps) and starts from zero with each outermost run, so
// values that outlive a run, or are freed by the host between runs, cannot
// make it drift.
//
// Past the budget the code stops with "Out of memory" (7), which On Error
// Resume Next cannot hold: growth that can be sized beforehand (a longer
// string, a ReDim) is refused before it is allocated (ReserveMemory); small
// growth is counted and looked at with the step budget, at the next
// statement. A single string is limited as the standard engine's are, to
// 2^31 - 1 characters, with or without a budget.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vbs {

struct MemoryMeter {
    int64_t used = 0;  // bytes added since the outermost run began (may go negative)
    int64_t limit = 0; // bytes; the meter is installed only when there is a limit
    // Set to 0 when `used` passes `limit`, so that the next statement looks.
    uint64_t* nextCheck = nullptr;
    bool exhausted = false; // an allocation was refused in this run
};

// The meter of the code running on this thread, or null (no run, or no budget).
extern thread_local constinit MemoryMeter* tCurrentMeter;

// Strings shorter than this live inside the string object itself.
inline constexpr size_t kInlineStringBytes = 15;
inline constexpr size_t kMaxStringBytes = 0x7FFFFFFF;

inline void ChargeMemory(size_t bytes) {
    if (MemoryMeter* m = tCurrentMeter) {
        m->used += static_cast<int64_t>(bytes);
        if (m->used > m->limit) *m->nextCheck = 0;
    }
}

inline void CreditMemory(size_t bytes) {
    if (MemoryMeter* m = tCurrentMeter) m->used -= static_cast<int64_t>(bytes);
}

// Raises "Out of memory" when `bytes` more would pass the budget.
void ReserveMemory(size_t bytes);
// Raises "Out of memory" when a string of `length` bytes would be longer than
// a string may be, or would not fit the budget.
void ReserveString(size_t length);
// Appends `tail` to `text`, the string of a Variant, checked and counted as
// the string grows.
void AppendGrowing(std::string& text, std::string_view tail);
inline void AppendCounted(std::string& text, std::string_view tail) {
    if (text.size() + tail.size() <= text.capacity()) {
        text += tail; // fits what is already counted
        return;
    }
    AppendGrowing(text, tail);
}
// Whether the running code is past its budget.
bool MemoryOverBudget();
// Raises the "Out of memory" that ends the running code.
[[noreturn]] void ThrowOutOfMemory();

} // namespace vbs
