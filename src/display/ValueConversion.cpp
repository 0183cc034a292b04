/*
 * Converts the text of display-file values to double, to 16- and 32-bit integers and to booleans,
 * all through one number parser. Each answers nullopt for text that is not a number or does not
 * fit the type.
 */
#include "display/ValueConversion.h"

#include "vbscript/NumberText.h"

#include <QByteArray>

#include <cmath>
#include <limits>
#include <string_view>

namespace qarn {

namespace {

template <class Int> std::optional<Int> rounded(QStringView text) {
    const std::optional<double> d = ValueConversion::toDouble(text);
    if (!d) return std::nullopt;
    // With the default rounding, 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(*d); // the default rounding: half to even
    // The range is checked on the double before the cast, because casting an out-of-range value is
    // undefined. For example, 32767.6 rounds to 32768, so qint16 answers nullopt.
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

} // namespace

namespace ValueConversion {

std::optional<double> toDouble(QStringView text) {
    // Any character outside ASCII makes the text no number, whatever its bytes.
    const QByteArray utf8 = text.toUtf8();
    double value = 0;
    if (!vbs::ParseNumber(std::string_view(utf8.constData(), size_t(utf8.size())), value))
        return std::nullopt;
    return value;
}

std::optional<qint16> toInt16(QStringView text) {
    return rounded<qint16>(text);
}

std::optional<qint32> toInt32(QStringView text) {
    return rounded<qint32>(text);
}

std::optional<bool> toBool(QStringView text) {
    const QStringView s = text.trimmed();
    if (s.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    if (s.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    // Any other text must be a number: "0" gives false and "-1" gives true.
    const std::optional<double> d = toDouble(s);
    if (!d) return std::nullopt;
    return *d != 0;
}

} // namespace ValueConversion

} // namespace qarn
