/*
 * Converts between Windows-1252 bytes and QString and compares names by folding case on the raw
 * bytes. Decoding maps 0x80..0x9F through a 32-entry table and every other byte to the code point
 * of the same value; encoding reverses it, searching that table for characters outside those
 * ranges. One 256-entry fold table, built at compile time, serves both the equality and the hash,
 * so names that compare equal also hash alike.
 */
#include "core/Windows1252.h"

#include <array>

namespace qarn {

namespace {

// 0x80..0x9F, where the code page differs from Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Lower case of every letter of the code page.
constexpr std::array<unsigned char, 256> kFold = [] {
    // Starts as the identity, so digits, punctuation and lower-case letters fold to themselves.
    std::array<unsigned char, 256> fold{};
    for (int b = 0; b < 256; ++b)
        fold[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        fold[b] = static_cast<unsigned char>(b + 32);
    // These capitals lie 32 below their lower case, as in Latin-1: 0xD1 folds to 0xF1.
    for (int b = 0xC0; b <= 0xDE; ++b)
        if (b != 0xD7) // the multiplication sign is no letter
            fold[b] = static_cast<unsigned char>(b + 32);
    fold[0x8A] = 0x9A; // Š
    fold[0x8C] = 0x9C; // Œ
    fold[0x8E] = 0x9E; // Ž
    fold[0x9F] = 0xFF; // Ÿ
    return fold;
}();

unsigned char folded(char c) {
    return kFold[static_cast<unsigned char>(c)];
}

// Below 0x80 and 0xA0..0xFF the code point is the byte; anything else is looked up in the table,
// and a miss gives '?'.
char encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

namespace Windows1252 {

QString decode(const char* data, qsizetype size) {
    // One character per byte, so the text is sized once and filled by index.
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

QString decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

QByteArray encode(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = encodeChar(in[i].unicode());
    return bytes;
}

char encode(QChar c) {
    return encodeChar(c.unicode());
}

bool equalIgnoringCase(QByteArrayView a, QByteArrayView b) {
    // Folding never changes length, so texts of different sizes cannot match.
    if (a.size() != b.size()) return false;
    const char* pa = a.data();
    const char* pb = b.data();
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Names are mostly written in one case: equal bytes need no folding.
        if (pa[i] != pb[i] && folded(pa[i]) != folded(pb[i])) return false;
    }
    return true;
}

size_t hashIgnoringCase(QByteArrayView name, size_t seed) {
    size_t h = seed;
    // Hashes folded bytes, so "Title" and "TITLE" hash alike, as a QHash keyed by case-blind
    // equality requires.
    for (char c : name)
        h = h * 31 + folded(c);
    return h;
}

} // namespace Windows1252

} // namespace qarn
