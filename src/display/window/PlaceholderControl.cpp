#include "display/window/PlaceholderControl.h"

#include <QPainter>

namespace qarn {

PlaceholderControl::PlaceholderControl(QWidget* parent) : DisplayControl(parent) {}

void PlaceholderControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter, caption_);
}

DataGridPlaceholder::DataGridPlaceholder(QWidget* parent) : PlaceholderControl(parent) {}

DataGridPlaceholder::~DataGridPlaceholder() = default;

void DataGridPlaceholder::setDataSource(std::unique_ptr<QAbstractItemModel> rows) {
    rows_ = std::move(rows);
    update();
}

bool DataGridPlaceholder::isColumnVisible(int column) const {
    return rows_ && column >= 0 && column < rows_->columnCount();
}

void DataGridPlaceholder::paintEvent(QPaintEvent* event) {
    if (!rows_) {
        PlaceholderControl::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int columns = rows_->columnCount();
    if (columns == 0) return;
    const int lineHeight = fontMetrics().height() + 2;
    const int columnWidth = qMax(1, (width() - 4) / columns);
    const auto drawLine = [&](int y, const auto& textOf) {
        for (int c = 0; c < columns; ++c) {
            const QRect cell(2 + c * columnWidth, y, columnWidth - 4, lineHeight);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                       fontMetrics().elidedText(textOf(c), Qt::ElideRight, cell.width()));
        }
    };
    p.setPen(Qt::black);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    drawLine(2, [&](int c) { return rows_->headerData(c, Qt::Horizontal).toString(); });
    p.setFont(font());
    int y = 2 + lineHeight;
    for (int r = 0; r < rows_->rowCount() && y + lineHeight <= height(); ++r, y += lineHeight)
        drawLine(y, [&](int c) { return rows_->index(r, c).data().toString(); });
}

} // namespace qarn
