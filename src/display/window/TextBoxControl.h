/*
 * Declares a text box built over an owned QLineEdit. The text and the read-only state live only in
 * the editor. Alignment, border style, length limit and password character are stored here as
 * well, so they read back exactly as they were set.
 */
#pragma once

#include "display/window/FontControl.h"

class QLineEdit;

namespace qarn {

// Text and Locked read straight from the editor, so they also show changes made through editor().
class TextBoxControl : public FontControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
public:
    explicit TextBoxControl(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& t);
    int Alignment() const { return alignment_; }
    void setAlignment(int v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool Locked() const;
    void setLocked(bool v);
    int MaxLength() const { return maxLength_; }
    // 0 is no limit.
    void setMaxLength(int v);
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& c);
    // Direct access to the editor; settings changed through it are not reflected in the stored
    // alignment, border, limit or password values.
    QLineEdit* editor() const { return edit_; }

signals:
    // Any change of the text, typed or set.
    void Change();
    // A key typed into the box, as its character code (Enter is 13).
    void KeyPress(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void styleChanged() override;
    void resizeEvent(QResizeEvent*) override;

private:
    QLineEdit* edit_;
    // Defaults: alignment 0, border on, no length limit.
    int alignment_ = 0, borderStyle_ = 1, maxLength_ = 0;
    QString passwordChar_;
};

} // namespace qarn
