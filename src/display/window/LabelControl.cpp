/*
 * Paints a label: it fills the box when the back is opaque, frames it when BorderStyle is nonzero,
 * then wraps the caption from the top inside the frame.
 */
#include "display/window/LabelControl.h"

#include "display/window/BgrColor.h"
#include "display/window/ControlGeometry.h"

#include <QPainter>

namespace qarn {

LabelControl::LabelControl(QWidget* parent) : FontControl(parent) {}

void LabelControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backStyle_ == 1) p.fillRect(rect(), colorFromBgr(backColor_));
    QRect inner = rect();
    if (borderStyle_ != 0) {
        p.setPen(QColor(Qt::black));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // The text keeps clear of the one-pixel frame.
        inner.adjust(1, 1, -1, -1);
    }
    // With an empty caption only the back and the frame are painted, so a transparent, borderless
    // empty label draws nothing at all.
    if (caption_.isEmpty()) return;
    p.setPen(colorFromBgr(foreColor_));
    p.setFont(font());
    p.drawText(inner, int(textAlignment(alignment_) | Qt::AlignTop | Qt::TextWordWrap), caption_);
}

} // namespace qarn
