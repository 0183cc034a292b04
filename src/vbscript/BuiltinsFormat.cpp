// FormatNumber, FormatCurrency and FormatPercent in the invariant (en-US)
// style. Tristate arguments: -1 True, 0 False, -2 the default.

#include "vbscript/BuiltinArgs.h"
#include "vbscript/Builtins.h"
#include "vbscript/NumberFormatting.h"

namespace vbs {
namespace {

bool Tristate(Args a, size_t k, bool fallback) {
    int32_t v = LongArg(a, k, -2);
    if (v == -2) return fallback;
    return v != 0;
}

Variant Format(Args a, NumberStyle style, double factor) {
    Variant v = Plain(a, 0);
    int32_t digits = LongArg(a, 1, -1);
    if (digits < -1 || digits > 255) Throw(ErrInvalidCall);
    if (digits >= 0) style.digits = digits;
    style.leadingZero = Tristate(a, 2, style.leadingZero);
    style.parentheses = Tristate(a, 3, style.parentheses);
    style.grouping = Tristate(a, 4, style.grouping);
    if (v.isNull()) Throw(ErrTypeMismatch);
    return Variant::string(FormatFixed(ToDouble(v) * factor, style));
}

Variant FnFormatNumber(Interpreter&, Args a) {
    return Format(a, NumberStyle{}, 1);
}
Variant FnFormatPercent(Interpreter&, Args a) {
    NumberStyle style;
    style.suffix = "%";
    return Format(a, style, 100);
}
Variant FnFormatCurrency(Interpreter&, Args a) {
    NumberStyle style;
    style.prefix = "$";
    style.parentheses = true;
    return Format(a, style, 1);
}

constexpr Builtin kFormatFunctions[] = {
    {"FormatNumber", 1, 5, FnFormatNumber},
    {"FormatPercent", 1, 5, FnFormatPercent},
    {"FormatCurrency", 1, 5, FnFormatCurrency},
};

} // namespace

std::span<const Builtin> FormatFunctions() {
    return kFormatFunctions;
}

} // namespace vbs
