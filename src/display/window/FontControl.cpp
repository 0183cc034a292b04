#include "display/window/FontControl.h"

namespace qarn {

FontControl::FontControl(QWidget* parent) : DisplayControl(parent) {
    QFont f = font();
    f.setPointSizeF(fontSize_);
    setFont(f);
}

void FontControl::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
    styleChanged();
}

void FontControl::setFontSize(double points) {
    // A size the font cannot take is refused; the control keeps its own.
    if (!(points > 0) || points > 2048) return;
    fontSize_ = points;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    styleChanged();
}

void FontControl::setFontPart(void (QFont::*set)(bool), bool v) {
    QFont f = font();
    (f.*set)(v);
    setFont(f);
    styleChanged();
}
void FontControl::setFontBold(bool v) {
    setFontPart(&QFont::setBold, v);
}
void FontControl::setFontItalic(bool v) {
    setFontPart(&QFont::setItalic, v);
}
void FontControl::setFontUnderline(bool v) {
    setFontPart(&QFont::setUnderline, v);
}

void FontControl::setForeColor(int bgr) {
    foreColor_ = bgr;
    styleChanged();
}
void FontControl::setBackColor(int bgr) {
    backColor_ = bgr;
    styleChanged();
}

} // namespace qarn
