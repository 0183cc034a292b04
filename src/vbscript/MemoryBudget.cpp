#include "vbscript/MemoryBudget.h"

#include <algorithm>

#include "vbscript/Errors.h"

namespace vbs {

thread_local constinit MemoryMeter* tCurrentMeter = nullptr;

void ThrowOutOfMemory() {
    if (MemoryMeter* m = tCurrentMeter) m->exhausted = true;
    RuntimeError e{ErrOutOfMemory, ErrorDescription(ErrOutOfMemory), {}};
    e.fatal = true; // what the script holds stays held: going on would only fail again
    throw e;
}

void ReserveMemory(size_t bytes) {
    const MemoryMeter* m = tCurrentMeter;
    if (m && m->used + static_cast<int64_t>(bytes) > m->limit) ThrowOutOfMemory();
}

void ReserveString(size_t length) {
    if (length > kMaxStringBytes) ThrowOutOfMemory();
    ReserveMemory(length);
}

void AppendGrowing(std::string& text, std::string_view tail) {
    const size_t before = text.capacity();
    const size_t length = text.size() + tail.size();
    if (length > before) {
        if (length > kMaxStringBytes) ThrowOutOfMemory();
        // The string may grow to twice its size at once.
        ReserveMemory(std::max(length, 2 * before) - before);
    }
    text += tail;
    const size_t after = text.capacity();
    if (after != before) {
        if (before > kInlineStringBytes) CreditMemory(before);
        if (after > kInlineStringBytes) ChargeMemory(after);
    }
}

bool MemoryOverBudget() {
    const MemoryMeter* m = tCurrentMeter;
    return m && (m->exhausted || m->used > m->limit);
}

} // namespace vbs
