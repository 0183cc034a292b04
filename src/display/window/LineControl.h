/*
 * Declares a line control held as two end points plus pen settings. The coordinate setters and the
 * width setter call placeOnBoard rather than update, because they change the box the widget must
 * cover. The colour and style setters only repaint.
 */
#pragma once

#include "display/window/DisplayControl.h"

namespace qarn {

// A straight line between two board points. It takes no mouse input: its
// overlay label does.
class LineControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(double X1 READ X1 WRITE setX1)
    Q_PROPERTY(double Y1 READ Y1 WRITE setY1)
    Q_PROPERTY(double X2 READ X2 WRITE setX2)
    Q_PROPERTY(double Y2 READ Y2 WRITE setY2)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
public:
    explicit LineControl(QWidget* parent = nullptr);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v) {
        x1_ = v;
        placeOnBoard();
    }
    void setY1(double v) {
        y1_ = v;
        placeOnBoard();
    }
    void setX2(double v) {
        x2_ = v;
        placeOnBoard();
    }
    void setY2(double v) {
        y2_ = v;
        placeOnBoard();
    }
    int BorderColor() const { return borderColor_; }
    void setBorderColor(int v) {
        borderColor_ = v;
        update();
    }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) {
        borderStyle_ = v;
        update();
    }
    int BorderWidth() const { return borderWidth_; }
    // This is defined out of line because it also moves the box: a wider pen needs a wider margin
    // around the ends in boardRect.
    void setBorderWidth(int v);

protected:
    QRect boardRect() const override;
    void paintEvent(QPaintEvent*) override;

private:
    // Both ends start at the origin, so a new line spans nothing until its coordinates are set.
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    // BorderStyle 0 makes paintEvent return before drawing; width 0 still draws one pixel wide.
    int borderColor_ = 0, borderStyle_ = 1, borderWidth_ = 1;
};

} // namespace qarn
