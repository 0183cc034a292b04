#pragma once

#include "display/window/DisplayControl.h"

#include <QPixmap>

namespace qarn {

// A picture stretched over the control's box.
class ImageControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
    Q_PROPERTY(int BorderStyle MEMBER borderStyle_)
    Q_PROPERTY(int Appearance MEMBER appearance_)
public:
    explicit ImageControl(QWidget* parent = nullptr);
    QString Picture() const { return path_; }
    // A file that cannot be read leaves the image empty.
    void setPicture(const QString& path);
    bool hasPicture() const { return !pixmap_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString path_;
    QPixmap pixmap_;
    int borderStyle_ = 0, appearance_ = 1;
};

} // namespace qarn
