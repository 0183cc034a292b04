/*
 * Base widget for board controls. It keeps position and size as doubles in board units and turns
 * every change into pixel geometry through toPixel. It also turns Qt mouse events into MouseDown,
 * MouseMove, MouseUp and Click signals, with button codes and with coordinates in twips.
 */
#include "display/window/DisplayControl.h"

#include "display/window/ControlGeometry.h"

#include <QMouseEvent>

namespace qarn {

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
    // Negative sizes clamp to 0, and the same holds for heights.
    width_ = qMax(0.0, v);
    placeOnBoard();
}
void DisplayControl::setHeight(double v) {
    height_ = qMax(0.0, v);
    placeOnBoard();
}

// The right and bottom edges are converted from left + width and top + height rather than from the
// size alone, so controls that meet in board units also meet in pixels.
QRect DisplayControl::boardRect() const {
    const int l = toPixel(left_), t = toPixel(top_);
    return QRect(l, t, toPixel(left_ + width_) - l, toPixel(top_ + height_) - t);
}

void DisplayControl::placeOnBoard() {
    setGeometry(boardRect());
}

namespace {
constexpr double kTwipsPerPixel = 15;
}

int DisplayControl::buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Buttons are combined bitwise, e.g. left and middle held give 5.
int DisplayControl::buttonsCode(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

void DisplayControl::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // Pixel positions are multiplied by 15, so 10 pixels is reported as 150.
    emit MouseDown(buttonCode(event->button()), p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
}

void DisplayControl::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseMove(buttonsCode(event->buttons()), p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
}

void DisplayControl::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const int button = buttonCode(event->button());
    emit MouseUp(button, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
    // Click fires only when the left button is released inside the control.
    if (button == 1 && rect().contains(p.toPoint())) emit Click();
}

} // namespace qarn
