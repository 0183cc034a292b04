#include "display/window/ButtonControl.h"

#include <QPushButton>

namespace qarn {

ButtonControl::ButtonControl(QWidget* parent)
    : FontControl(parent), button_(new QPushButton(this)) {
    connect(button_, &QPushButton::clicked, this, &DisplayControl::Click);
    styleChanged();
}

QString ButtonControl::Caption() const {
    return button_->text();
}
void ButtonControl::setCaption(const QString& c) {
    button_->setText(c);
}

void ButtonControl::styleChanged() {
    // A standard command button draws in the desktop's button face whatever
    // its BackColor holds (displays that never set one carry 0, black); the
    // value is kept for scripts that read it.
    button_->setFont(font());
}

void ButtonControl::resizeEvent(QResizeEvent*) {
    button_->setGeometry(rect());
}

} // namespace qarn
