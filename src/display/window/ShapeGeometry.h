#pragma once

#include <QRectF>
#include <Qt>

namespace qarn {

// The classic shape control's drawing rules, kept apart from the widget so
// they can be checked without one.
enum class ShapeCode : int {
    Rectangle = 0,
    Square = 1,
    Oval = 2,
    Circle = 3,
    RoundedRectangle = 4,
    RoundedSquare = 5,
};

struct ShapeOutline {
    QRectF rect;          // where the figure is drawn inside the control
    bool ellipse = false; // oval or circle
    double cornerRadius = 0;
};

// Squares and circles take the shorter side and sit centred in the box; any
// code outside 0 ... 5 draws the rectangle.
ShapeOutline shapeOutline(int shapeCode, double width, double height);

// Border styles: 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot, 6 inside solid.
Qt::PenStyle penStyleForBorder(int borderStyle);
// Fill styles: 0 solid, 1 transparent, 2 horizontal, 3 vertical, 4 upward
// diagonal, 5 downward diagonal, 6 cross, 7 diagonal cross.
Qt::BrushStyle brushStyleForFill(int fillStyle);

} // namespace qarn
