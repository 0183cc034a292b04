#pragma once

#include "display/window/FontControl.h"

namespace qarn {

// A label: caption, alignment, transparent or opaque back, optional border.
// With an empty caption and a transparent back it is the overlay that takes
// the mouse for a line or a shape.
class LabelControl : public FontControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
public:
    explicit LabelControl(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void setCaption(const QString& c) {
        caption_ = c;
        update();
    }
    int Alignment() const { return alignment_; }
    void setAlignment(int v) {
        alignment_ = v;
        update();
    }
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int v) {
        backStyle_ = v != 0 ? 1 : 0;
        update();
    }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) {
        borderStyle_ = v;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    int alignment_ = 0, backStyle_ = 1, borderStyle_ = 0;
};

} // namespace qarn
