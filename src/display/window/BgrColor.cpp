#include "display/window/BgrColor.h"

namespace qarn {

namespace {

// The system colours displays use in practice; anything else reads as the
// button face, the colour a control has before the display sets one.
QColor systemColor(int number) {
    switch (number) {
    case 0x05:
        return Qt::white; // window background
    case 0x08:
        return Qt::black; // window text
    case 0x12:
        return Qt::black; // button text
    case 0x0E:
        return Qt::white; // highlighted text
    case 0x0D:
        return QColor(0x00, 0x78, 0xD7); // highlight
    case 0x11:
        return QColor(0x6D, 0x6D, 0x6D); // grey text
    default:
        return QColor(0xF0, 0xF0, 0xF0); // button face
    }
}

} // namespace

QColor colorFromBgr(qint32 bgr) {
    const quint32 value = quint32(bgr);
    if (value & 0x80000000u) return systemColor(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint32 bgrFromColor(const QColor& color) {
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) |
                  (quint32(color.blue()) << 16));
}

} // namespace qarn
