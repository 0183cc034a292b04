/*
 * Formats a script value by a user pattern of up to four ';'-separated sections, as either a
 * date/time or a number. FormatPattern handles null and empty input, turns the value into a number
 * or passes text through, and sends infinities and NaN to FormatDouble. If any unquoted date
 * letter and no '0' or '#' occurs anywhere in the pattern, the date path renders the first
 * section. The date path tokenizes that section, turns some month fields into minutes, and fills
 * each token from the date's parts. Otherwise the number path picks the positive, negative or zero
 * section, parses it into placeholders and counters, and lays rounded digits into those
 * placeholders.
 */
#include "vbscript/FormatPattern.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "vbscript/DateText.h"
#include "vbscript/Lexer.h"

namespace vbs {
namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 127 when char is signed.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Compares case-insensitively; it is false when fewer than word.size() characters remain from
// `at`, so a word can never match past the end.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (Lower(text[at + k]) != Lower(word[k])) return false;
    return true;
}

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view pattern) {
    // Quoted text and escaped characters stay inside their section, so "0;\;;0" gives the two
    // sections "0" and "\;" plus a third, "0". A trailing ';' yields an empty last section.
    std::vector<std::string_view> out;
    size_t start = 0;
    bool quoted = false;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char c = pattern[k];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\\')
            ++k;
        else if (!quoted && c == ';') {
            out.push_back(pattern.substr(start, k - start));
            start = k + 1;
        }
    }
    // The final push runs even for an empty pattern, so there is always at least one section and
    // callers may index [0].
    out.push_back(pattern.substr(start));
    return out;
}

// Literal text of a pattern piece: quotes removed, escapes resolved.
std::string LiteralOf(std::string_view piece) {
    // A backslash that ends the piece has nothing to escape and is copied as is; quote marks are
    // never copied.
    std::string out;
    bool quoted = false;
    for (size_t k = 0; k < piece.size(); ++k) {
        char c = piece[k];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\\' && k + 1 < piece.size())
            out += piece[++k];
        else
            out += c;
    }
    return out;
}

// Scans the whole pattern, all sections included, skipping quoted and escaped characters.
bool IsDatePattern(std::string_view pattern) {
    bool dateLetter = false;
    bool quoted = false;
    for (size_t k = 0; k < pattern.size(); ++k) {
        char c = pattern[k];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (c == '\\') {
            ++k;
            continue;
        }
        // A '0' or '#' anywhere makes the pattern numeric at once, even after date letters, so "dd
        // 0" is a number pattern.
        if (c == '0' || c == '#') return false;
        switch (Lower(c)) {
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 'n':
        case 's':
        case 'w':
        case 'q':
        case 't':
        case 'c':
            dateLetter = true;
            break;
        default:
            break;
        }
        // 'a' is not a date letter, so without this check a pattern of only "A/P" would not count
        // as a date.
        if (StartsWithNoCase(pattern, k, "a/p") || StartsWithNoCase(pattern, k, "am/pm") ||
            StartsWithNoCase(pattern, k, "ampm"))
            dateLetter = true;
    }
    return dateLetter;
}

// ---- dates ----

struct DateToken {
    // Literal text is merged into runs by the tokenizer, Field text holds the lower-case letter
    // repeated once per place, and AmPm keeps the case written so the output can copy it.
    enum Kind { Literal, Field, AmPm } kind = Literal;
    std::string text; // Literal: the text; Field: lower-case letters; AmPm: as written
};

// Works in one left-to-right pass; letters outside ymdhnswqtc and characters not forming an am/pm
// word become literal text.
std::vector<DateToken> TokenizeDate(std::string_view p) {
    std::vector<DateToken> out;
    const auto literal = [&out](std::string text) {
        if (!out.empty() && out.back().kind == DateToken::Literal)
            out.back().text += text;
        else
            out.push_back({DateToken::Literal, std::move(text)});
    };
    for (size_t k = 0; k < p.size();) {
        char c = p[k];
        if (c == '"') {
            size_t end = p.find('"', k + 1);
            if (end == std::string_view::npos) end = p.size();
            literal(std::string(p.substr(k + 1, end - k - 1)));
            // When the quote is unterminated, end is the pattern size and k lands one past it,
            // which still ends the loop.
            k = end + 1;
            continue;
        }
        if (c == '\\') {
            if (k + 1 < p.size()) literal(std::string(1, p[k + 1]));
            k += 2;
            continue;
        }
        bool ampm = false;
        // The am/pm words are tried before the letter runs, so "am/pm" becomes one token and its
        // 'm' is never read as a month.
        for (std::string_view word : {"am/pm", "a/p", "ampm"}) {
            if (StartsWithNoCase(p, k, word)) {
                out.push_back({DateToken::AmPm, std::string(p.substr(k, word.size()))});
                k += word.size();
                ampm = true;
                break;
            }
        }
        if (ampm) continue;
        char l = Lower(c);
        if (std::string_view("ymdhnswqtc").find(l) != std::string_view::npos) {
            size_t run = 1;
            while (k + run < p.size() && Lower(p[k + run]) == l)
                ++run;
            // Longest field first; a longer run is read as several fields.
            size_t max = l == 'y'               ? 4
                         : l == 'm'             ? 4
                         : l == 'd'             ? 6
                         : l == 't'             ? 5
                         : l == 'c' || l == 'q' ? 1
                                                : 2;
            // A run is cut into fields of at most `max` letters, so "yyyyyy" gives yyyy then yy
            // and "hhh" gives hh then h; each 'c' or 'q' is its own field.
            while (run > 0) {
                size_t take = std::min(run, max);
                if (l == 'y' && take == 3) take = 2; // "yyy" is yy then y
                // For 't', only a full run of five is a field; shorter runs, and the rest of a
                // longer run, are kept as plain text.
                if (l == 't' && take < 5) {
                    literal(std::string(p.substr(k, take)));
                } else {
                    out.push_back({DateToken::Field, std::string(take, l)});
                }
                k += take;
                run -= take;
            }
            continue;
        }
        literal(std::string(1, c));
        ++k;
    }
    return out;
}

// Field text always has at least one letter, so [0] is safe here.
bool IsHour(const DateToken& t) {
    return t.kind == DateToken::Field && t.text[0] == 'h';
}
bool IsSecond(const DateToken& t) {
    return t.kind == DateToken::Field && t.text[0] == 's';
}

// m/mm that stand for minutes: right after an hour or right before a second,
// counting only date/time fields.
void MarkMinutes(std::vector<DateToken>& tokens) {
    // Only m and mm are checked; mmm and mmmm always name the month.
    for (size_t k = 0; k < tokens.size(); ++k) {
        DateToken& t = tokens[k];
        if (t.kind != DateToken::Field || (t.text != "m" && t.text != "mm")) continue;
        bool minutes = false;
        // Walks back to the nearest non-literal token; an AmPm token also stops the search and is
        // not an hour.
        for (size_t b = k; b-- > 0;) {
            if (tokens[b].kind == DateToken::Literal) continue;
            minutes = IsHour(tokens[b]);
            break;
        }
        // The `!minutes` condition skips the forward search once an hour was found before. For
        // example, "hh:mm" and "mm:ss" both give minutes, but "m/d/yy" gives the month.
        for (size_t a = k + 1; !minutes && a < tokens.size(); ++a) {
            if (tokens[a].kind == DateToken::Literal) continue;
            minutes = IsSecond(tokens[a]);
            break;
        }
        if (minutes) t.text = t.text == "m" ? "n" : "nn";
    }
}

// Pads to at least two digits; larger values are printed in full.
std::string Two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Relies on DateFromParts counting whole days, so 1 January gives 1 and 3 February gives 34.
int DayOfYear(int year, int month, int day) {
    return static_cast<int>(DateFromParts(year, month, day) - DateFromParts(year, 1, 1)) + 1;
}

std::string FormatDatePattern(double serial, std::string_view pattern) {
    // Serials outside the supported date range are printed as plain numbers instead.
    if (!InDateRange(serial)) return FormatDouble(serial);
    std::vector<DateToken> tokens = TokenizeDate(pattern);
    MarkMinutes(tokens);
    bool twelveHour = false;
    // A single am/pm token anywhere switches every hour field in the pattern to the 12-hour clock.
    for (const DateToken& t : tokens)
        twelveHour = twelveHour || t.kind == DateToken::AmPm;
    int y, mo, d, h, mi, s;
    PartsFromDate(serial, y, mo, d, h, mi, s);
    // Maps 0 to 12 and 13 to 1, so midnight and noon both read 12.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const int hour = twelveHour ? h12 : h;
    // This is the date at midnight, with the time dropped; the weekday and named-date fields use
    // it.
    const double whole = DateFromParts(y, mo, d);
    std::string out;
    for (const DateToken& t : tokens) {
        if (t.kind == DateToken::Literal) {
            out += t.text;
            continue;
        }
        // For "A/P" at 15:00 the written 'P' is output; a five-letter "am/pm" gives its own first
        // or second half; "ampm" always gives upper-case AM or PM.
        if (t.kind == DateToken::AmPm) {
            const bool pm = h >= 12;
            const std::string& w = t.text;
            if (Lower(w[0]) == 'a' && w.size() == 3 && w[1] == '/') // A/P, a/p
                out += pm ? w[2] : w[0];
            else if (w.size() == 5) // AM/PM in the case written
                out += pm ? w.substr(3, 2) : w.substr(0, 2);
            else
                out += pm ? "PM" : "AM";
            continue;
        }
        const std::string& f = t.text;
        if (f == "yyyy") {
            char buf[16];
            // Pads to four digits, so year 99 prints as 0099.
            std::snprintf(buf, sizeof buf, "%04d", y);
            out += buf;
        } else if (f == "yy")
            out += Two(y % 100);
        else if (f == "y")
            out += std::to_string(DayOfYear(y, mo, d));
        else if (f == "q")
            out += std::to_string((mo - 1) / 3 + 1);
        else if (f == "m")
            out += std::to_string(mo);
        else if (f == "mm")
            out += Two(mo);
        else if (f == "mmm")
            out += MonthNameText(mo, true);
        else if (f == "mmmm")
            out += MonthNameText(mo, false);
        else if (f == "d")
            out += std::to_string(d);
        else if (f == "dd")
            out += Two(d);
        else if (f == "ddd")
            out += WeekdayNameText(DayOfWeek(whole), true);
        else if (f == "dddd")
            out += WeekdayNameText(DayOfWeek(whole), false);
        else if (f == "ddddd")
            out += FormatNamedDate(whole, 2);
        else if (f == "dddddd")
            out += FormatNamedDate(whole, 1);
        else if (f == "w")
            out += std::to_string(DayOfWeek(whole));
        else if (f == "ww") {
            // Weeks start on Sunday; the week holding 1 January is the first.
            int jan1 = DayOfWeek(DateFromParts(y, 1, 1));
            // If 1 January has weekday value 7, it gives (1+7-2)/7+1 = 1 and 2 January gives
            // (2+5)/7+1 = 2, so the new week starts on the day after it.
            out += std::to_string((DayOfYear(y, mo, d) + jan1 - 2) / 7 + 1);
        } else if (f == "h")
            out += std::to_string(hour);
        else if (f == "hh")
            out += Two(hour);
        else if (f == "n")
            out += std::to_string(mi);
        else if (f == "nn")
            out += Two(mi);
        else if (f == "s")
            out += std::to_string(s);
        else if (f == "ss")
            out += Two(s);
        else if (f == "ttttt")
            out += FormatNamedDate(serial - std::trunc(serial), 3);
        else if (f == "c")
            out += FormatDate(serial);
    }
    return out;
}

// ---- numbers ----

struct NumberSection {
    // An Integer, Fraction or Exponent item stands for one digit place; its placeholder decides
    // nothing at output time beyond its position.
    struct Item {
        enum Kind { Literal, Integer, Fraction, Exponent } kind = Literal;
        char placeholder = 0; // '0' or '#'
        std::string text;     // Literal
    };
    std::vector<Item> items;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int fractionMinimum = 0; // up to the last '0' after the point
    int integerMinimum = 0;  // from the first '0' before the point
    bool hasPoint = false;
    bool grouping = false;
    // thousandsScale counts scaling commas (each divides by 1000) and percent counts '%' signs
    // (each multiplies by 100).
    int thousandsScale = 0;
    int percent = 0;
    bool scientific = false;
    bool exponentPlus = false;
    int exponentMinimum = 0;
};

// Reads the section once, with the state moving from the integer part to the fraction part on '.'
// and to the exponent part on E+ or E-; a second '.' or E is plain text.
NumberSection ParseNumberSection(std::string_view p) {
    NumberSection s;
    enum { BeforePoint, AfterPoint, InExponent } where = BeforePoint;
    int pendingCommas = 0; // commas after the last integer placeholder
    int firstZero = 0;     // 1-based place of the first '0' before the point
    const auto literal = [&s](std::string text) {
        if (!s.items.empty() && s.items.back().kind == NumberSection::Item::Literal)
            s.items.back().text += text;
        else
            s.items.push_back({NumberSection::Item::Literal, 0, std::move(text)});
    };
    const auto flushCommas = [&] {
        // Commas that ended the integer digits scale; commas between digits group.
        s.thousandsScale += pendingCommas;
        pendingCommas = 0;
    };
    for (size_t k = 0; k < p.size(); ++k) {
        char c = p[k];
        if (c == '"') {
            size_t end = p.find('"', k + 1);
            if (end == std::string_view::npos) end = p.size();
            literal(std::string(p.substr(k + 1, end - k - 1)));
            // Leaving k on the closing quote lets the loop's ++k step past it; an unterminated
            // quote takes the rest of the section.
            k = end;
            continue;
        }
        if (c == '\\') {
            if (k + 1 < p.size()) literal(std::string(1, p[++k]));
            continue;
        }
        if (c == '0' || c == '#') {
            if (where == BeforePoint) {
                // A comma between two integer placeholders turns on grouping; commas before the
                // first placeholder are dropped. "#,##0" groups, and "0,," scales by a million.
                if (pendingCommas && s.integerPlaces) s.grouping = true;
                pendingCommas = 0;
                s.items.push_back({NumberSection::Item::Integer, c, {}});
                ++s.integerPlaces;
                if (c == '0' && firstZero == 0) firstZero = s.integerPlaces;
            } else if (where == AfterPoint) {
                s.items.push_back({NumberSection::Item::Fraction, c, {}});
                ++s.fractionPlaces;
                if (c == '0') s.fractionMinimum = s.fractionPlaces;
            } else {
                s.items.push_back({NumberSection::Item::Exponent, c, {}});
                if (c == '0') ++s.exponentMinimum;
            }
            continue;
        }
        if (c == ',' && where == BeforePoint) {
            ++pendingCommas;
            continue;
        }
        if (c == '.' && where == BeforePoint) {
            flushCommas();
            s.hasPoint = true;
            where = AfterPoint;
            // The point is stored as a literal item, so it is printed even when no fraction digits
            // are shown: "0." with 5 gives "5.".
            s.items.push_back({NumberSection::Item::Literal, '.', "."});
            continue;
        }
        // 'E' without a following sign is plain text. With "E-" a sign appears only for negative
        // exponents, while "E+" always shows one.
        if ((c == 'E' || c == 'e') && where != InExponent && k + 1 < p.size() &&
            (p[k + 1] == '+' || p[k + 1] == '-')) {
            flushCommas();
            s.scientific = true;
            s.exponentPlus = p[k + 1] == '+';
            where = InExponent;
            s.items.push_back({NumberSection::Item::Literal, 'E', std::string(1, c)});
            ++k;
            continue;
        }
        // The '%' is counted for scaling and also kept as text to print.
        if (c == '%') ++s.percent;
        literal(std::string(1, c));
    }
    // Commas still pending at the end scale the value. Example: "0##" sets firstZero to 1 and
    // integerMinimum to 3, while "##0" gives 1.
    flushCommas();
    // Every place from the first '0' on is filled.
    if (firstZero) s.integerMinimum = s.integerPlaces - firstZero + 1;
    return s;
}

// |value| rounded to `decimals` places, halves away from zero, as digits:
// `whole` without leading zeros ("0" for none) and exactly `decimals` more.
void Digits(double magnitude, int decimals, std::string& whole, std::string& fraction) {
    // The magnitude must be finite and at least zero; whole is never empty because the digits are
    // padded to decimals + 1.
    double scaled = magnitude * std::pow(10.0, decimals);
    std::string digits;
    // With 2.5 and 0 decimals, floor(3.0 + tiny) gives "3". With 1.005 and 2 decimals, 100.4999…
    // plus 0.5 plus about 1e-10 floors to 101, which gives "1" and "01".
    if (scaled < 1e15) {
        // Forgive the last bits of binary fractions (0.125 is a half, 1.005 too).
        double rounded = std::floor(scaled + 0.5 + scaled * 1e-12);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        digits = buf;
    } else {
        // For these large values printf rounds, and 400 extra characters hold the up to 309
        // integer digits of any finite double.
        std::vector<char> buf(static_cast<size_t>(decimals) + 400);
        std::snprintf(buf.data(), buf.size(), "%.*f", decimals, magnitude);
        for (const char* c = buf.data(); *c; ++c)
            if (*c != '.') digits += *c;
    }
    // With 0.05 and 2 decimals the digits are "5", which is padded to "005", giving whole "0" and
    // fraction "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
    fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
}

// `minusInFront`: the section has no sign of its own for a negative value.
std::string FormatNumberSection(double value, const NumberSection& s, bool minusInFront) {
    // With 0.256 and "0.0%" the magnitude is 25.6; with 1500000 and "0," it is 1500.
    double magnitude =
        std::fabs(value) * std::pow(100.0, s.percent) / std::pow(1000.0, s.thousandsScale);
    std::string whole, fraction;
    int exponent = 0;
    if (s.scientific && magnitude != 0 && std::isfinite(magnitude)) {
        const int leading = std::max(1, s.integerPlaces);
        // The exponent leaves `leading` integer digits: 12345 with "0.00E+00" gives exponent 4,
        // mantissa 1.2345, and output 1.23E+04.
        exponent = static_cast<int>(std::floor(std::log10(magnitude))) - (leading - 1);
        // With 9.996 and "0.00E+0" the mantissa rounds to 10.00, so the exponent becomes 1 and the
        // digits are redone as 1.00.
        Digits(magnitude / std::pow(10.0, exponent), s.fractionPlaces, whole, fraction);
        if (static_cast<int>(whole.size()) > leading) { // rounding carried into a new digit
            ++exponent;
            Digits(magnitude / std::pow(10.0, exponent), s.fractionPlaces, whole, fraction);
        }
    } else {
        Digits(magnitude, s.fractionPlaces, whole, fraction);
    }
    // Zero is judged after rounding, so it decides whether the minus sign is shown.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    // Fraction digits shown: trailing zeros go, down to the '0' placeholders.
    int shown = static_cast<int>(fraction.size());
    // With 1.5, "#.##" shows "1.5", and with 2, "0.0#" shows "2.0".
    while (shown > s.fractionMinimum && fraction[static_cast<size_t>(shown) - 1] == '0')
        --shown;
    // A whole part of 0 is cleared so that '#' shows nothing; the '0' placeholders then restore
    // it: 0.5 with "#.00" gives ".50", and with "0.00" gives "0.50".
    if (whole == "0") whole.clear();
    if (static_cast<int>(whole.size()) < s.integerMinimum)
        whole.insert(0, static_cast<size_t>(s.integerMinimum) - whole.size(), '0');

    std::string out;
    // The minus sign is only for the first section; -0.001 with "0.00" prints "0.00", not "-0.00".
    if (minusInFront && value < 0 && !zero) out += '-';
    const int digitCount = static_cast<int>(whole.size());
    // A positive offset means more digits than places; the first placeholder prints the extras. A
    // negative offset means the leading placeholders print nothing.
    const int offset = digitCount - s.integerPlaces;
    // Commas go by digits remaining in `whole`: with 1234567 and "#,##0" they follow the 1 and the
    // 4, giving 1,234,567.
    const auto emitDigit = [&](int k) {
        out += whole[static_cast<size_t>(k)];
        int remaining = digitCount - 1 - k;
        if (s.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    // The exponent is zero for non-scientific sections, so these digits are then never used.
    std::string exponentDigits = std::to_string(std::abs(exponent));
    if (static_cast<int>(exponentDigits.size()) < s.exponentMinimum)
        exponentDigits.insert(0, static_cast<size_t>(s.exponentMinimum) - exponentDigits.size(),
                              '0');
    int integerIndex = 0, fractionIndex = 0, exponentIndex = 0;
    int exponentPlaces = 0;
    for (const auto& item : s.items)
        exponentPlaces += item.kind == NumberSection::Item::Exponent;
    for (const auto& item : s.items) {
        switch (item.kind) {
        case NumberSection::Item::Literal:
            // The 'E' marker item prints the letter as written and then the exponent's sign.
            if (item.placeholder == 'E') {
                out += item.text;
                if (exponent < 0)
                    out += '-';
                else if (s.exponentPlus)
                    out += '+';
            } else {
                out += item.text;
            }
            break;
        case NumberSection::Item::Integer: {
            int i = integerIndex++;
            // With 1234567 and "#,##0" the offset is 3, so the first placeholder prints four
            // digits and the rest print one each.
            if (i == 0)
                for (int k = 0; k < offset; ++k)
                    emitDigit(k);
            if (i + offset >= 0) emitDigit(i + offset);
            break;
        }
        case NumberSection::Item::Fraction: {
            int j = fractionIndex++;
            // Places past `shown`, whether '0' or '#', print nothing, since the trimming already
            // kept the '0' places.
            if (j < shown) out += fraction[static_cast<size_t>(j)];
            break;
        }
        case NumberSection::Item::Exponent: {
            int j = exponentIndex++;
            // The same overflow rule as for integers: with exponent 123 and "E+00", the first
            // exponent place prints "12" and the second prints "3".
            const int eOffset = static_cast<int>(exponentDigits.size()) - exponentPlaces;
            if (j == 0)
                for (int k = 0; k < eOffset; ++k)
                    out += exponentDigits[static_cast<size_t>(k)];
            if (j + eOffset >= 0) out += exponentDigits[static_cast<size_t>(j + eOffset)];
            break;
        }
        }
    }
    return out;
}

// Repeats the scaling and rounding of FormatNumberSection to tell whether the zero section
// applies; a scientific section counts as zero only when the value is exactly zero.
bool RoundsToZero(double value, const NumberSection& s) {
    std::string whole, fraction;
    double magnitude =
        std::fabs(value) * std::pow(100.0, s.percent) / std::pow(1000.0, s.thousandsScale);
    if (s.scientific) return magnitude == 0;
    Digits(magnitude, s.fractionPlaces, whole, fraction);
    return whole.find_first_not_of('0') == std::string::npos &&
           fraction.find_first_not_of('0') == std::string::npos;
}

std::string FormatNumberPattern(double value, std::string_view pattern) {
    std::vector<std::string_view> sections = Sections(pattern);
    // The negative section is passed the negative value but prints no minus sign, so its own
    // literals such as "(0)" supply it. An empty second section falls back to the first.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        return FormatNumberSection(value, ParseNumberSection(sections[1]), false);
    }
    NumberSection first = ParseNumberSection(sections[0]);
    // The zero section applies to exact zero and to values the first section rounds to zero. A
    // negative value never reaches it when a non-empty second section exists.
    if (sections.size() >= 3 && !sections[2].empty() && (value == 0 || RoundsToZero(value, first)))
        return FormatNumberSection(0, ParseNumberSection(sections[2]), false);
    return FormatNumberSection(value, first, true);
}

// What the value is to a pattern: a number, a date serial, or text kept as it is.
enum class Kind { Number, Text, Nothing };

// Strings that read as numbers or date text are formatted as numbers; any other string is returned
// unchanged.
Kind Classify(const Variant& value, double& number, std::string& text) {
    switch (value.type) {
    case Type::Empty:
    case Type::Null:
        return Kind::Nothing;
    case Type::String:
        if (ParseNumber(value.str, number) || ParseDateText(value.str, number)) return Kind::Number;
        text = value.str;
        return Kind::Text;
    case Type::Object:
    case Type::Array:
    case Type::Error:
        text = ToString(value);
        return Kind::Text;
    default:
        number = ToDouble(value);
        return Kind::Number;
    }
}

} // namespace

std::string FormatPattern(const Variant& value, std::string_view pattern) {
    try {
        // Null is checked before the pattern, so it gives the literal text of a fourth section, or
        // "" when there are fewer than four.
        if (value.isNull()) {
            std::vector<std::string_view> sections = Sections(pattern);
            return sections.size() >= 4 ? LiteralOf(sections[3]) : std::string();
        }
        // With no pattern, the value's plain text is returned, and Empty gives "".
        if (pattern.empty()) return value.isEmpty() ? std::string() : ToString(value);
        double number = 0;
        std::string text;
        switch (Classify(value, number, text)) {
        case Kind::Nothing:
            return {};
        case Kind::Text:
            return text;
        case Kind::Number:
            break;
        }
        // Infinities and NaN never reach the pattern code.
        if (!std::isfinite(number)) return FormatDouble(number);
        // Only the first section is used for dates, but IsDatePattern looked at all of them, so a
        // '0' in a later section sends the value down the number path.
        if (IsDatePattern(pattern)) return FormatDatePattern(number, Sections(pattern)[0]);
        return FormatNumberPattern(number, pattern);
    } catch (...) {
        // Objects without a default value and the like: nothing to show.
        return {};
    }
}

} // namespace vbs
