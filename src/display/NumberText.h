#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// The platform's conversions of text to numbers, which every numeric value of a
// display file goes through. Blanks around the number are allowed; "&H" and
// "&O" introduce hexadecimal and octal numbers; the decimal separator is ".".
// An empty text is not a number. Each answers nullopt where the platform raises
// an error: no number, or one out of the type's range.
namespace NumberText {

std::optional<double> toDouble(QStringView text);
// Rounded half to even, as the platform rounds, and within -32768 ... 32767.
std::optional<qint16> toInt16(QStringView text);
// Rounded half to even, within the 32-bit range.
std::optional<qint32> toInt32(QStringView text);
// A number (non-zero is true) or "True"/"False" in any letter case.
std::optional<bool> toBool(QStringView text);

} // namespace NumberText
