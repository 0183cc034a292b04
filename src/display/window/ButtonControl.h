/*
 * Command-button control: a QPushButton that fills the control, sends its clicks on as the
 * control's Click and holds the Caption text.
 */
#pragma once

#include "display/window/FontControl.h"

class QPushButton;

namespace qarn {

class ButtonControl : public FontControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit ButtonControl(QWidget* parent = nullptr);
    QString Caption() const;
    void setCaption(const QString& c);
    QPushButton* button() const { return button_; }

protected:
    void styleChanged() override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPushButton* button_;
};

} // namespace qarn
