/*
 * Paints a translucent dark layer over the whole widget and a near-opaque banner two text lines
 * high across the top. The banner text is drawn bold and white on a single line, cut with an
 * ellipsis to fit.
 */
#include "display/window/StaleDataOverlay.h"

#include <QPainter>

namespace qarn {

namespace {
const QColor kDim(40, 40, 40, 110);
const QColor kBanner(178, 34, 34, 235);
} // namespace

StaleDataOverlay::StaleDataOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StaleDataOverlay"));
    // Mouse input passes through to the board, and the widget starts hidden until it is shown.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void StaleDataOverlay::setText(const QString& text) {
    text_ = text;
    update();
}

int StaleDataOverlay::bannerHeight() const {
    return fontMetrics().height() * 2;
}

void StaleDataOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kDim);
    const QRect banner(0, 0, width(), bannerHeight());
    p.fillRect(banner, kBanner);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    // There are 8 pixels of padding on each side, hence the 16 taken from the width before
    // eliding.
    p.drawText(banner.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text_, Qt::ElideRight, banner.width() - 16));
}

} // namespace qarn
