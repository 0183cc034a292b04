/*
 * Paints a light grey box with a darker one-pixel frame and the caption centred, so the control's
 * geometry stays visible.
 */
#include "display/window/PlaceholderControl.h"

#include <QPainter>

namespace qarn {

PlaceholderControl::PlaceholderControl(QWidget* parent) : DisplayControl(parent) {}

void PlaceholderControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter, caption_);
}

} // namespace qarn
