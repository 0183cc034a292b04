#pragma once

#include "display/window/DisplayControl.h"

namespace qarn {

// Trend charts stand here with their geometry until their own
// components take the place.
class PlaceholderControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption_)
public:
    explicit PlaceholderControl(QWidget* parent = nullptr);
    void setCaption(const QString& c) {
        caption_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

} // namespace qarn
