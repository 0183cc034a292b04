#include "display/window/LineControl.h"

#include "display/window/BgrColor.h"
#include "display/window/ControlGeometry.h"
#include "display/window/ShapeGeometry.h"

#include <QPainter>
#include <algorithm>

namespace qarn {

LineControl::LineControl(QWidget* parent) : DisplayControl(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setBorderWidth(int v) {
    borderWidth_ = v;
    placeOnBoard();
    update();
}

QRect LineControl::boardRect() const {
    // The widget encloses both ends with room for the pen on every side.
    const int margin = qMax(1, borderWidth_) / 2 + 1;
    const QRect ends = QRect(QPoint(toPixel(std::min(x1_, x2_)), toPixel(std::min(y1_, y2_))),
                             QPoint(toPixel(std::max(x1_, x2_)), toPixel(std::max(y1_, y2_))));
    return ends.adjusted(-margin, -margin, margin, margin);
}

void LineControl::paintEvent(QPaintEvent*) {
    if (borderStyle_ == 0) return;
    QPainter p(this);
    // Widths 0 and 1 both draw a one-pixel line, as a line control does.
    QPen pen(colorFromBgr(borderColor_), qMax(1, borderWidth_), penStyleForBorder(borderStyle_));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPointF origin = geometry().topLeft();
    p.drawLine(QPointF(x1_, y1_) - origin, QPointF(x2_, y2_) - origin);
}

} // namespace qarn
