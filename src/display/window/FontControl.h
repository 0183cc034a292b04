#pragma once

#include "display/window/DisplayControl.h"

namespace qarn {

// Text font settings shared by labels, text boxes, buttons and combo boxes.
class FontControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int Appearance MEMBER appearance_)
public:
    explicit FontControl(QWidget* parent = nullptr);
    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool v);
    bool FontItalic() const { return font().italic(); }
    void setFontItalic(bool v);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool v);
    int ForeColor() const { return foreColor_; }
    void setForeColor(int bgr);
    int BackColor() const { return backColor_; }
    void setBackColor(int bgr);

protected:
    // Hands font and colours to an inner standard widget, when there is one.
    virtual void styleChanged() { update(); }

    int foreColor_ = 0;
    int backColor_ = int(0x8000000F);
    int appearance_ = 1;

private:
    void setFontPart(void (QFont::*set)(bool), bool v);
    double fontSize_ = 8.25;
};

} // namespace qarn
