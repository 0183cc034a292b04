#pragma once

// The format-pattern language of VB's Format, shared by the runtime's own
// formatting (time stamps in queries and file names, the scripts' FORMATO)
// so that a pattern means the same wherever it is written. Invariant (en-US)
// separators and names.
//
// Number patterns: 0 (digit, zero-filled), # (digit when there is one),
// . (decimal point), , (thousands between digit placeholders; right before
// the point or at the end of the digits it divides by 1000), % (times 100),
// E+ E- e+ e- (scientific), and up to four sections "positive;negative;zero;
// null". A negative section holds its own signs and brackets; without one the
// minus goes in front. A value that rounds to zero shows no minus. Halves
// round away from zero.
//
// Date patterns (letters in either case): yyyy yy y(day of year) q
// m mm mmm mmmm, d dd ddd dddd ddddd dddddd, w ww, h hh, n nn, s ss,
// ttttt, c, AM/PM am/pm A/P a/p AMPM (12-hour clock). Hours are 0-23
// otherwise.
//
// "m" and "mm" are the month unless they stand for minutes: they do when
// the nearest date/time letter before them is an hour or the nearest after
// them is a second. So in "YYYY-MM-DD HH:MM:SS" the first MM is the month and
// the second the minutes, and in "YYYY mm dd HHmmss" likewise.
//
// Everywhere: "quoted text" and \c are literal; anything else that is not a
// placeholder is copied as it stands.
//
// A pattern is a date pattern when it holds date letters and no 0 or #
// placeholder. Numbers given to a date pattern are date serials, dates given
// to a number pattern their serial number. Text is read as a number, else as
// a date; text that is neither comes back unchanged. Empty and Null give "";
// an empty pattern gives the value's plain text. Never throws.

#include <string>
#include <string_view>

#include "vbscript/Variant.h"

namespace vbs {

std::string FormatPattern(const Variant& value, std::string_view pattern);

} // namespace vbs
