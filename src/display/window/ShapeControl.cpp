/*
 * Paints a shape in up to three passes over the outline from shapeOutline: the opaque back, then
 * the fill pattern, then the border pen. Each pass uses the same draw helper, so the ellipse,
 * rounded and plain cases stay in step.
 */
#include "display/window/ShapeControl.h"

#include "display/window/BgrColor.h"
#include "display/window/ShapeGeometry.h"

#include <QPainter>

namespace qarn {

ShapeControl::ShapeControl(QWidget* parent) : DisplayControl(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ShapeOutline outline = shapeOutline(shape_, width(), height());
    // The pen sits inside the box, so a filled shape covers exactly its box.
    const double inset = borderStyle_ == 0 ? 0 : borderWidth_ / 2.0;
    const QRectF r = outline.rect.adjusted(inset, inset, -inset, -inset);
    auto draw = [&](const QRectF& rect) {
        if (outline.ellipse)
            p.drawEllipse(rect);
        else if (outline.cornerRadius > 0)
            p.drawRoundedRect(rect, outline.cornerRadius, outline.cornerRadius);
        else
            p.drawRect(rect);
    };
    p.setPen(Qt::NoPen);
    if (backStyle_ == 1) {
        p.setBrush(colorFromBgr(backColor_));
        // Ellipses and rounded shapes paint their back inside the inset so it does not show past
        // the curved border; plain rectangles and squares fill their whole outline.
        draw(outline.ellipse || outline.cornerRadius > 0 ? r : outline.rect);
    }
    // FillStyle 1 and unknown codes give NoBrush, so this pass is skipped for a new shape.
    const Qt::BrushStyle fill = brushStyleForFill(fillStyle_);
    if (fill != Qt::NoBrush) {
        p.setBrush(QBrush(colorFromBgr(fillColor_), fill));
        draw(r);
    }
    if (borderStyle_ != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colorFromBgr(borderColor_), borderWidth_, penStyleForBorder(borderStyle_),
                      Qt::SquareCap, Qt::MiterJoin));
        // Odd widths pull the far edges in by another half pixel. For example, width 1 on a box 10
        // wide insets by 0.5 and then ends at 9.0 instead of 9.5.
        draw(r.adjusted(0, 0, borderWidth_ % 2 ? -0.5 : 0, borderWidth_ % 2 ? -0.5 : 0));
    }
}

} // namespace qarn
