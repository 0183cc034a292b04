#pragma once

#include <QString>

#include <optional>

namespace qarn {

// The old stored form of the auto-login password: each character as its
// three-digit 8-bit code followed by one random digit. It hides nothing and is
// only read, to move old settings files to the encrypted form.
namespace LegacyPasswordCode {

// nullopt when the text is not of that form (a group that is not three digits,
// or a code above 255). The last group may be shorter than 4 characters.
std::optional<QString> decode(const QString& encoded);

// Only for tests and for reading old files by hand: the form as it was written.
QString encode(const QString& text, int (*randomDigit)());

// True when the text could be an old encoded password (digits only).
bool looksLegacy(const QString& stored);

} // namespace LegacyPasswordCode

} // namespace qarn
