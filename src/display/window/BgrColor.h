#pragma once

#include <QColor>
#include <QtGlobal>

namespace qarn {

// Display colours are 32-bit 0x00BBGGRR values; a value with the high bit set
// names a system colour by its number in the low byte. Converted only at the
// widget, so display code reads back exactly what it wrote.
QColor colorFromBgr(qint32 bgr);
qint32 bgrFromColor(const QColor& color);

} // namespace qarn
