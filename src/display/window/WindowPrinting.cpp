/*
 * Grabs the window into a pixmap, scales it to fit the printer's viewport keeping its proportions,
 * and draws it from the page's top-left corner.
 */
#include "display/window/WindowPrinting.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace qarn {

bool printWindowImage(QWidget& window, QPrinter& printer) {
    const QPixmap image = window.grab();
    if (image.isNull()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    // The result of end is returned, so a failure while finishing also answers false.
    return painter.end();
}

} // namespace qarn
