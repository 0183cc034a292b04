#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace qarn {

// The conversions every numeric value of a display file goes through, from its
// text to the field's type. The number itself is read by the engine's number
// text reader (vbscript/NumberText.h, where its rules are written down), so a
// value means the same in a display file as in display code. Each answers
// nullopt where the platform raises an error: no number, or one out of the
// type's range.
namespace ValueConversion {

std::optional<double> toDouble(QStringView text);
// Rounded half to even, as the platform rounds, and within -32768 ... 32767.
std::optional<qint16> toInt16(QStringView text);
// Rounded half to even, within the 32-bit range.
std::optional<qint32> toInt32(QStringView text);
// A number (non-zero is true) or "True"/"False" in any letter case.
std::optional<bool> toBool(QStringView text);

} // namespace ValueConversion

} // namespace qarn
