#include "shell/StationPicture.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace qarn {

namespace {

constexpr int kTitleStrip = 22;

bool pictured(const QWidget* w) {
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Whether the platform draws a title bar: the offscreen one leaves at most a
// thin border around the window.
bool hasTitleBar(const QWidget* w) {
    return w->geometry().top() - w->frameGeometry().top() >= 10;
}

// Where the window and its frame stand; without a title bar, with the strip.
QRect outerRect(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    if (hasTitleBar(w)) return frame;
    return frame.adjusted(0, -kTitleStrip, 0, 0);
}

// Bottom to top: the main window, the others, those kept above; within a
// band the active window last.
QList<const QWidget*> stackingOrder(const QWidget* mainWindow) {
    QList<const QWidget*> windows;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (pictured(w)) windows.append(w);
    const QWidget* active = QApplication::activeWindow();
    const auto rank = [&](const QWidget* w) {
        const int band = w == mainWindow                                       ? 0
                         : w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 2
                                                                               : 1;
        return band * 2 + (w == active ? 1 : 0);
    };
    std::stable_sort(windows.begin(), windows.end(), [&](const QWidget* a, const QWidget* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a->objectName() < b->objectName(); // the same picture every time
    });
    return windows;
}

void drawTitleStrip(QPainter& painter, const QRect& outer, const QWidget* w) {
    const QRect strip(outer.left(), outer.top(), outer.width(), kTitleStrip);
    painter.fillRect(strip, QColor(0x2b, 0x4f, 0x7c));
    painter.setPen(Qt::white);
    QFont font = QApplication::font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(
        strip.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(w->windowTitle(), Qt::ElideRight, strip.width() - 16));
}

} // namespace

QImage stationPicture(const QWidget* mainWindow) {
    const QList<const QWidget*> windows = stackingOrder(mainWindow);
    QRect canvas;
    for (const QWidget* w : windows)
        canvas |= outerRect(w);
    if (const QScreen* screen = mainWindow ? mainWindow->screen() : nullptr)
        canvas &= screen->virtualGeometry();
    if (canvas.isEmpty()) return {};
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(QColor(0x3a, 0x3f, 0x44)); // the desktop between the windows
    QPainter painter(&image);
    painter.translate(-canvas.topLeft());
    for (const QWidget* w : windows) {
        const QRect outer = outerRect(w);
        painter.setOpacity(w->windowOpacity());
        if (!hasTitleBar(w)) drawTitleStrip(painter, outer, w);
        painter.drawPixmap(w->geometry().topLeft(), const_cast<QWidget*>(w)->grab());
    }
    painter.end();
    return image;
}

} // namespace qarn
