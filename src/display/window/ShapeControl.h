/*
 * Declares the shape control as plain integer properties that paintEvent reads. Every setter
 * stores its value and calls update, so a change shows on the next paint. The constructor makes
 * the widget ignore the mouse, so input falls through to whatever lies beneath.
 */
#pragma once

#include "display/window/DisplayControl.h"

namespace qarn {

// The classic shape: rectangle, square, oval, circle and the rounded two.
class ShapeControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(int Shape READ Shape WRITE setShape)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(int FillStyle READ FillStyle WRITE setFillStyle)
public:
    explicit ShapeControl(QWidget* parent = nullptr);
    // The shape code is stored as given; values outside 0 to 5 are kept and draw a rectangle.
    int Shape() const { return shape_; }
    void setShape(int v) {
        shape_ = v;
        update();
    }
    int BackColor() const { return backColor_; }
    void setBackColor(int v) {
        backColor_ = v;
        update();
    }
    int BackStyle() const { return backStyle_; }
    // 0 transparent; anything else opaque.
    void setBackStyle(int v) {
        backStyle_ = v != 0 ? 1 : 0;
        update();
    }
    int BorderColor() const { return borderColor_; }
    void setBorderColor(int v) {
        borderColor_ = v;
        update();
    }
    int BorderStyle() const { return borderStyle_; }
    // BorderStyle is not clamped. 0 skips the border pass and the inset, and unknown codes draw a
    // solid pen.
    void setBorderStyle(int v) {
        borderStyle_ = v;
        update();
    }
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int v) {
        // Widths below 1 become 1, so the half-width inset and the odd-width adjustment in
        // paintEvent never see zero or a negative width.
        borderWidth_ = qMax(1, v);
        update();
    }
    int FillColor() const { return fillColor_; }
    void setFillColor(int v) {
        fillColor_ = v;
        update();
    }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int v) {
        fillStyle_ = v;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Defaults: a rectangle with a transparent back and a solid border one pixel wide.
    int shape_ = 0, backColor_ = 0xFFFFFF, backStyle_ = 0, borderColor_ = 0, borderStyle_ = 1,
        borderWidth_ = 1;
    // FillStyle 1 maps to no brush, so a new shape paints no fill pattern.
    int fillColor_ = 0, fillStyle_ = 1;
};

} // namespace qarn
