#include "display/window/DisplayControl.h"

#include "display/window/ControlGeometry.h"

DisplayControl::DisplayControl(QWidget* parent) : QWidget(parent) {}

void DisplayControl::setLeft(double v) {
    left_ = v;
    placeOnBoard();
}
void DisplayControl::setTop(double v) {
    top_ = v;
    placeOnBoard();
}
void DisplayControl::setWidth(double v) {
    width_ = qMax(0.0, v);
    placeOnBoard();
}
void DisplayControl::setHeight(double v) {
    height_ = qMax(0.0, v);
    placeOnBoard();
}

QRect DisplayControl::boardRect() const {
    const int l = toPixel(left_), t = toPixel(top_);
    return QRect(l, t, toPixel(left_ + width_) - l, toPixel(top_ + height_) - t);
}

void DisplayControl::placeOnBoard() { setGeometry(boardRect()); }
