#pragma once

#include <QWidget>

namespace qarn {

// What a display shows over its board while its values are frozen (the link
// to the main server is cut): the whole window dimmed and a banner across
// its top. Clicks go through to the board: orders are refused further down,
// where the operator is told so.
class StaleDataOverlay : public QWidget {
    Q_OBJECT
public:
    explicit StaleDataOverlay(QWidget* parent);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    // The banner's height, in pixels.
    int bannerHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace qarn
