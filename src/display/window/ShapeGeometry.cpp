/*
 * Turns a shape code and a box size into the outline to draw, and maps border and fill codes onto
 * Qt pen and brush styles. Unknown codes fall back to the rectangle, a solid pen and no brush.
 */
#include "display/window/ShapeGeometry.h"

#include <algorithm>

namespace qarn {

ShapeOutline shapeOutline(int shapeCode, double width, double height) {
    ShapeOutline outline;
    outline.rect = QRectF(0, 0, width, height);
    // For example, a box 100 by 40 gives side 40 and a centred square at (30, 0, 40, 40).
    const double side = std::min(width, height);
    const QRectF square((width - side) / 2, (height - side) / 2, side, side);
    switch (static_cast<ShapeCode>(shapeCode)) {
    case ShapeCode::Square:
        outline.rect = square;
        break;
    case ShapeCode::Oval:
        outline.ellipse = true;
        break;
    case ShapeCode::Circle:
        outline.rect = square;
        outline.ellipse = true;
        break;
    case ShapeCode::RoundedRectangle:
        // The radius is an eighth of the shorter side in both rounded cases: a side of 40 gives 5.
        outline.cornerRadius = side / 8;
        break;
    case ShapeCode::RoundedSquare:
        outline.rect = square;
        outline.cornerRadius = side / 8;
        break;
    case ShapeCode::Rectangle:
    default:
        break;
    }
    return outline;
}

Qt::PenStyle penStyleForBorder(int borderStyle) {
    switch (borderStyle) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    // Code 1, code 6 and any unknown value all give a solid line.
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyleForFill(int fillStyle) {
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    // Code 1 and any unknown value give no brush, which makes the fill pass skip drawing.
    default:
        return Qt::NoBrush;
    }
}

} // namespace qarn
