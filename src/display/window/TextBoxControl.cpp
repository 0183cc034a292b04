/*
 * Wraps a QLineEdit that always fills the control. The property setters forward to that editor, an
 * event filter on it turns typed keys into KeyPress codes, and its textChanged signal drives
 * Change. styleChanged copies the font and colours across whenever they change.
 */
#include "display/window/TextBoxControl.h"

#include "display/window/BgrColor.h"
#include "display/window/ControlGeometry.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qarn {

TextBoxControl::TextBoxControl(QWidget* parent) : FontControl(parent), edit_(new QLineEdit(this)) {
    // The colours are set before styleChanged runs, so the editor's palette starts from these
    // values.
    backColor_ = int(0x80000005);
    foreColor_ = int(0x80000008);
    connect(edit_, &QLineEdit::textChanged, this, &TextBoxControl::Change);
    edit_->installEventFilter(this);
    styleChanged();
}

bool TextBoxControl::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the editor are looked at here; the event is then handed to the base
    // filter instead of being consumed.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter both give 13. Other keys give their first character's code, and keys
        // with no text give nothing.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            emit KeyPress(13);
        else if (!key->text().isEmpty())
            emit KeyPress(key->text().at(0).unicode());
    }
    return FontControl::eventFilter(watched, event);
}

QString TextBoxControl::Text() const {
    return edit_->text();
}
void TextBoxControl::setText(const QString& t) {
    edit_->setText(t);
}

void TextBoxControl::setAlignment(int v) {
    alignment_ = v;
    edit_->setAlignment(textAlignment(v) | Qt::AlignVCenter);
}

void TextBoxControl::setBorderStyle(int v) {
    borderStyle_ = v;
    edit_->setFrame(v != 0);
}

bool TextBoxControl::Locked() const {
    return edit_->isReadOnly();
}
void TextBoxControl::setLocked(bool v) {
    edit_->setReadOnly(v);
}

void TextBoxControl::setMaxLength(int v) {
    maxLength_ = qMax(0, v);
    // 0 means no limit and reaches the editor as 32767; a negative value is stored as 0.
    edit_->setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

void TextBoxControl::setPasswordChar(const QString& c) {
    // The style draws its own mask character; what matters is that the text is hidden.
    passwordChar_ = c.left(1);
    // Only the first character is kept, and any non-empty value hides the text.
    edit_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

// Applies the font, then the back colour to the palette's Base role and the fore colour to its
// Text role.
void TextBoxControl::styleChanged() {
    edit_->setFont(font());
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, colorFromBgr(backColor_));
    pal.setColor(QPalette::Text, colorFromBgr(foreColor_));
    edit_->setPalette(pal);
}

// Keeps the editor covering the whole control after every resize.
void TextBoxControl::resizeEvent(QResizeEvent*) {
    edit_->setGeometry(rect());
}

} // namespace qarn
