/*
 * Loads the picture once when it is set and paints it stretched over the whole control, with a
 * one-pixel black frame when BorderStyle is nonzero.
 */
#include "display/window/ImageControl.h"

#include <QPainter>

namespace qarn {

ImageControl::ImageControl(QWidget* parent) : DisplayControl(parent) {}

void ImageControl::setPicture(const QString& path) {
    path_ = path;
    // An empty path clears the pixmap instead of trying to load a file.
    pixmap_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!pixmap_.isNull()) p.drawPixmap(rect(), pixmap_);
    if (borderStyle_ != 0) {
        p.setPen(QColor(Qt::black));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace qarn
