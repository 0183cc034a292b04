#include "vbscript/NumberFormatting.h"

#include <cmath>
#include <cstdio>

namespace vbs {

std::string FormatFixed(double value, const NumberStyle& style) {
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    std::string whole, fraction;
    double scale = std::pow(10.0, style.digits);
    double scaled = magnitude * scale;
    if (scaled < 1e15) {
        // Round half away from zero, forgiving the last bits of binary fractions.
        double rounded = std::floor(scaled + 0.5 + scaled * 1e-12);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        std::string digits = buf;
        if (static_cast<int>(digits.size()) <= style.digits)
            digits.insert(0, style.digits + 1 - digits.size(), '0');
        whole = digits.substr(0, digits.size() - style.digits);
        fraction = digits.substr(digits.size() - style.digits);
        if (rounded == 0) negative = false;
    } else {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", style.digits, magnitude);
        std::string text = buf;
        size_t dot = text.find('.');
        whole = text.substr(0, dot);
        fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    }
    if (whole == "0" && !style.leadingZero && style.digits > 0) whole.clear();
    if (style.grouping && whole.size() > 3) {
        // A separator before every digit that has a multiple of three digits after it.
        std::string grouped;
        for (size_t k = 0; k < whole.size(); ++k) {
            if (k && (whole.size() - k) % 3 == 0) grouped += ',';
            grouped += whole[k];
        }
        whole = grouped;
    }
    std::string text =
        style.prefix + whole + (style.digits > 0 ? "." + fraction : "") + style.suffix;
    if (!negative) return text;
    return style.parentheses ? "(" + text + ")" : "-" + text;
}

} // namespace vbs
