#include "display/window/DisplayControls.h"

#include "display/window/BgrColor.h"
#include "display/window/ShapeGeometry.h"

#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

int toPixel(double v) { return int(std::lround(v)); }

Qt::Alignment textAlignment(int alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

} // namespace

// --- DisplayControl -------------------------------------------------------

DisplayControl::DisplayControl(QWidget* parent) : QWidget(parent) {}

void DisplayControl::setLeft(double v) {
    left_ = v;
    placeOnBoard();
}
void DisplayControl::setTop(double v) {
    top_ = v;
    placeOnBoard();
}
void DisplayControl::setWidth(double v) {
    width_ = qMax(0.0, v);
    placeOnBoard();
}
void DisplayControl::setHeight(double v) {
    height_ = qMax(0.0, v);
    placeOnBoard();
}

QRect DisplayControl::boardRect() const {
    const int l = toPixel(left_), t = toPixel(top_);
    return QRect(l, t, toPixel(left_ + width_) - l, toPixel(top_ + height_) - t);
}

void DisplayControl::placeOnBoard() { setGeometry(boardRect()); }

// --- FontControl ----------------------------------------------------------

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
    if (!(points > 0) || points > 2048)
        return;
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
void FontControl::setFontBold(bool v) { setFontPart(&QFont::setBold, v); }
void FontControl::setFontItalic(bool v) { setFontPart(&QFont::setItalic, v); }
void FontControl::setFontUnderline(bool v) { setFontPart(&QFont::setUnderline, v); }

void FontControl::setForeColor(int bgr) {
    foreColor_ = bgr;
    styleChanged();
}
void FontControl::setBackColor(int bgr) {
    backColor_ = bgr;
    styleChanged();
}

// --- LineControl ----------------------------------------------------------

LineControl::LineControl(QWidget* parent) : DisplayControl(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setBorderWidth(int v) {
    borderWidth_ = v;
    placeOnBoard();
    update();
}

QRect LineControl::boardRect() const {
    // The widget encloses both ends with room for the pen on every side.
    const int margin = qMax(1, borderWidth_) / 2 + 1;
    const QRect ends = QRect(QPoint(toPixel(std::min(x1_, x2_)), toPixel(std::min(y1_, y2_))),
                             QPoint(toPixel(std::max(x1_, x2_)), toPixel(std::max(y1_, y2_))));
    return ends.adjusted(-margin, -margin, margin, margin);
}

void LineControl::paintEvent(QPaintEvent*) {
    if (borderStyle_ == 0)
        return;
    QPainter p(this);
    // Widths 0 and 1 both draw a one-pixel line, as a line control does.
    QPen pen(colorFromBgr(borderColor_), qMax(1, borderWidth_), penStyleForBorder(borderStyle_));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPointF origin = geometry().topLeft();
    p.drawLine(QPointF(x1_, y1_) - origin, QPointF(x2_, y2_) - origin);
}

// --- ShapeControl ---------------------------------------------------------

ShapeControl::ShapeControl(QWidget* parent) : DisplayControl(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ShapeOutline outline = shapeOutline(shape_, width(), height());
    // The pen sits inside the box, so a filled shape covers exactly its box.
    const double inset = borderStyle_ == 0 ? 0 : borderWidth_ / 2.0;
    const QRectF r = outline.rect.adjusted(inset, inset, -inset, -inset);
    auto draw = [&](const QRectF& rect) {
        if (outline.ellipse)
            p.drawEllipse(rect);
        else if (outline.cornerRadius > 0)
            p.drawRoundedRect(rect, outline.cornerRadius, outline.cornerRadius);
        else
            p.drawRect(rect);
    };
    p.setPen(Qt::NoPen);
    if (backStyle_ == 1) {
        p.setBrush(colorFromBgr(backColor_));
        draw(outline.ellipse || outline.cornerRadius > 0 ? r : outline.rect);
    }
    const Qt::BrushStyle fill = brushStyleForFill(fillStyle_);
    if (fill != Qt::NoBrush) {
        p.setBrush(QBrush(colorFromBgr(fillColor_), fill));
        draw(r);
    }
    if (borderStyle_ != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colorFromBgr(borderColor_), borderWidth_, penStyleForBorder(borderStyle_), Qt::SquareCap,
                      Qt::MiterJoin));
        draw(r.adjusted(0, 0, borderWidth_ % 2 ? -0.5 : 0, borderWidth_ % 2 ? -0.5 : 0));
    }
}

// --- LabelControl ---------------------------------------------------------

LabelControl::LabelControl(QWidget* parent) : FontControl(parent) {}

void LabelControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (backStyle_ == 1)
        p.fillRect(rect(), colorFromBgr(backColor_));
    QRect inner = rect();
    if (borderStyle_ != 0) {
        p.setPen(QColor(Qt::black));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    if (caption_.isEmpty())
        return;
    p.setPen(colorFromBgr(foreColor_));
    p.setFont(font());
    p.drawText(inner, int(textAlignment(alignment_) | Qt::AlignTop | Qt::TextWordWrap), caption_);
}

// --- TextBoxControl -------------------------------------------------------

TextBoxControl::TextBoxControl(QWidget* parent) : FontControl(parent), edit_(new QLineEdit(this)) {
    backColor_ = int(0x80000005);
    foreColor_ = int(0x80000008);
    styleChanged();
}

QString TextBoxControl::Text() const { return edit_->text(); }
void TextBoxControl::setText(const QString& t) { edit_->setText(t); }

void TextBoxControl::setAlignment(int v) {
    alignment_ = v;
    edit_->setAlignment(textAlignment(v) | Qt::AlignVCenter);
}

void TextBoxControl::setBorderStyle(int v) {
    borderStyle_ = v;
    edit_->setFrame(v != 0);
}

bool TextBoxControl::Locked() const { return edit_->isReadOnly(); }
void TextBoxControl::setLocked(bool v) { edit_->setReadOnly(v); }

void TextBoxControl::setMaxLength(int v) {
    maxLength_ = qMax(0, v);
    edit_->setMaxLength(maxLength_ == 0 ? 32767 : maxLength_);
}

void TextBoxControl::setPasswordChar(const QString& c) {
    // The style draws its own mask character; what matters is that the text is hidden.
    passwordChar_ = c.left(1);
    edit_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBoxControl::styleChanged() {
    edit_->setFont(font());
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, colorFromBgr(backColor_));
    pal.setColor(QPalette::Text, colorFromBgr(foreColor_));
    edit_->setPalette(pal);
}

void TextBoxControl::resizeEvent(QResizeEvent*) { edit_->setGeometry(rect()); }

// --- ImageControl ---------------------------------------------------------

ImageControl::ImageControl(QWidget* parent) : DisplayControl(parent) {}

void ImageControl::setPicture(const QString& path) {
    path_ = path;
    pixmap_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!pixmap_.isNull())
        p.drawPixmap(rect(), pixmap_);
    if (borderStyle_ != 0) {
        p.setPen(QColor(Qt::black));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- ButtonControl --------------------------------------------------------

ButtonControl::ButtonControl(QWidget* parent) : FontControl(parent), button_(new QPushButton(this)) {
    connect(button_, &QPushButton::clicked, this, &ButtonControl::Click);
    styleChanged();
}

QString ButtonControl::Caption() const { return button_->text(); }
void ButtonControl::setCaption(const QString& c) { button_->setText(c); }

void ButtonControl::styleChanged() {
    // A standard command button draws in the desktop's button face whatever
    // its BackColor holds (displays that never set one carry 0, black); the
    // value is kept for scripts that read it.
    button_->setFont(font());
}

void ButtonControl::resizeEvent(QResizeEvent*) { button_->setGeometry(rect()); }

// --- ComboBoxControl ------------------------------------------------------

ComboBoxControl::ComboBoxControl(QWidget* parent) : FontControl(parent), combo_(new QComboBox(this)) {
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    backColor_ = int(0x80000005);
    foreColor_ = int(0x80000008);
}

QString ComboBoxControl::Text() const { return combo_->currentText(); }
void ComboBoxControl::setText(const QString& t) { combo_->setEditText(t); }
int ComboBoxControl::ListIndex() const { return combo_->currentIndex(); }
void ComboBoxControl::setListIndex(int i) { combo_->setCurrentIndex(i); }
int ComboBoxControl::ListCount() const { return combo_->count(); }
void ComboBoxControl::AddItem(const QString& text) { combo_->addItem(text, 0); }
void ComboBoxControl::addItem(const QString& text, int data) { combo_->addItem(text, data); }
void ComboBoxControl::Clear() { combo_->clear(); }
int ComboBoxControl::ItemData(int index) const { return combo_->itemData(index).toInt(); }
void ComboBoxControl::SetItemData(int index, int data) { combo_->setItemData(index, data); }
QString ComboBoxControl::List(int index) const { return combo_->itemText(index); }

void ComboBoxControl::styleChanged() {
    combo_->setFont(font());
    // Its height follows the font, as a drop-down list's does; the width is the box's.
    if (Height() < combo_->sizeHint().height())
        setHeight(combo_->sizeHint().height());
}

void ComboBoxControl::resizeEvent(QResizeEvent*) { combo_->setGeometry(rect()); }

// --- AnimationControl -----------------------------------------------------

AnimationControl::AnimationControl(QWidget* parent) : DisplayControl(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &AnimationControl::nextFrame);
}

void AnimationControl::setRutaAnimacion(const QString& path) {
    Stop();
    path_ = path;
    frames_.clear();
    delays_.clear();
    current_ = 0;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
            frames_.push_back(QPixmap::fromImage(image));
            delays_.push_back(reader.nextImageDelay() > 0 ? reader.nextImageDelay() : 100);
            if (!reader.canRead())
                break;
        }
    }
    update();
    if (autoRun_)
        Play();
}

void AnimationControl::setAutoRun(bool v) {
    autoRun_ = v;
    if (v)
        Play();
}

void AnimationControl::Play() {
    if (frames_.size() > 1 && !timer_->isActive())
        timer_->start(delays_[size_t(current_)]);
}

void AnimationControl::Stop() { timer_->stop(); }
bool AnimationControl::isPlaying() const { return timer_->isActive(); }

void AnimationControl::nextFrame() {
    current_ = (current_ + 1) % int(frames_.size());
    update();
    timer_->start(delays_[size_t(current_)]);
}

void AnimationControl::paintEvent(QPaintEvent*) {
    if (frames_.empty())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), frames_[size_t(current_)]);
}

// --- TimerControl ---------------------------------------------------------

TimerControl::TimerControl(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &TimerControl::Timer);
}

int TimerControl::Interval() const { return timer_->interval(); }

void TimerControl::setInterval(int ms) {
    timer_->setInterval(qMax(0, ms));
    restart();
}

void TimerControl::setEnabled(bool v) {
    enabled_ = v;
    restart();
}

void TimerControl::restart() {
    if (enabled_ && timer_->interval() > 0)
        timer_->start();
    else
        timer_->stop();
}

// --- PlaceholderControl ---------------------------------------------------

PlaceholderControl::PlaceholderControl(QWidget* parent) : DisplayControl(parent) {}

void PlaceholderControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter, caption_);
}
