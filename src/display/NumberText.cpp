#include "display/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimmed(QStringView s) {
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// "&H1F", "&O17": the digits of a hexadecimal or octal number as a 32-bit
// pattern. Up to four hex digits make a 16-bit number, as the platform reads
// such literals, so "&HFFFF" is -1.
std::optional<double> radixNumber(QStringView s) {
    const int base = (s[1] == u'H' || s[1] == u'h') ? 16 : 8;
    QStringView digits = s.mid(2);
    if (digits.isEmpty() || digits.size() > (base == 16 ? 8 : 11))
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int d = c.isDigit() ? c.digitValue()
                      : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - 'a' + 10
                                                                                   : -1;
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
    }
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    if (value <= 0xFFFF && (base == 16 ? digits.size() <= 4 : value <= 0xFFFF))
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

std::optional<double> decimalNumber(QStringView s) {
    // Validate the shape first: sign, digits with at most one '.', optional
    // exponent (the platform also writes it with 'D').
    std::string ascii;
    ascii.reserve(s.size());
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ascii += char(s[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ascii += char(c.unicode());
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        ascii += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ascii += char(s[i++].unicode());
        int expDigits = 0;
        for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i, ++expDigits)
            ascii += char(s[i].unicode());
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    const char* first = ascii.data();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto [end, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <class Int>
std::optional<Int> rounded(QStringView text) {
    const std::optional<double> d = NumberText::toDouble(text);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d); // the default rounding: half to even
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

} // namespace

namespace NumberText {

std::optional<double> toDouble(QStringView text) {
    const QStringView s = trimmed(text);
    if (s.size() >= 2 && s[0] == u'&')
        return radixNumber(s);
    return decimalNumber(s);
}

std::optional<qint16> toInt16(QStringView text) { return rounded<qint16>(text); }

std::optional<qint32> toInt32(QStringView text) { return rounded<qint32>(text); }

std::optional<bool> toBool(QStringView text) {
    const QStringView s = trimmed(text);
    if (s.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> d = toDouble(s);
    if (!d)
        return std::nullopt;
    return *d != 0;
}

} // namespace NumberText
