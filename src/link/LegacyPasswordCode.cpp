/*
 * Converts between text and a digit string in which each Windows-1252 byte becomes three decimal
 * digits followed by one digit from the caller's generator.
 */
#include "link/LegacyPasswordCode.h"

#include "core/Windows1252.h"

namespace qarn {

namespace LegacyPasswordCode {

std::optional<QString> decode(const QString& encoded) {
    QByteArray bytes;
    // The input is read in groups of four. The first three characters are the byte and the fourth
    // is skipped. For example, "0657" gives byte 65.
    for (qsizetype i = 0; i < encoded.size(); i += 4) {
        bool ok = false;
        const int code = encoded.mid(i, 3).toInt(&ok);
        // Any group that is not a number from 0 to 255 makes the whole decode fail.
        if (!ok || code < 0 || code > 255) return std::nullopt;
        bytes.append(char(code));
    }
    return Windows1252::decode(bytes);
}

QString encode(const QString& text, int (*randomDigit)()) {
    QString out;
    for (const char byte : Windows1252::encode(text)) {
        out += QStringLiteral("%1").arg(int(static_cast<unsigned char>(byte)), 3, 10,
                                        QLatin1Char('0'));
        // The caller's function supplies this filler digit.
        out += QString::number(randomDigit());
    }
    return out;
}

bool looksLegacy(const QString& stored) {
    // An empty string does not count, and any character that is not a digit rules the string out.
    if (stored.isEmpty()) return false;
    for (const QChar c : stored)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace LegacyPasswordCode

} // namespace qarn
