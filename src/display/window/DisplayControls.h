#pragma once

#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

// The controls of display objects. Each exposes, as properties, the names
// display code uses, in board pixels and 0x00BBGGRR colours, so scripts can
// be handed them unchanged. Geometry is kept unrounded (as singles) and only
// rounded when it reaches the widget, so scaling back and forth drifts as
// little as it can.
class DisplayControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Left READ Left WRITE setLeft)
    Q_PROPERTY(double Top READ Top WRITE setTop)
    Q_PROPERTY(double Width READ Width WRITE setWidth)
    Q_PROPERTY(double Height READ Height WRITE setHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisibleFlag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFlag)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
    Q_PROPERTY(QString Tag MEMBER tag_)
    Q_PROPERTY(int Index READ Index)
public:
    explicit DisplayControl(QWidget* parent = nullptr);

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    bool Visible() const { return !isHidden(); }
    void setVisibleFlag(bool v) { setVisible(v); }
    bool Enabled() const { return isEnabled(); }
    void setEnabledFlag(bool v) { setEnabled(v); }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& t) { setToolTip(t); }
    int Index() const { return index_; }
    void setIndex(int i) { index_ = i; }

protected:
    // Where the widget sits on the board; lines override it.
    virtual QRect boardRect() const;
    void placeOnBoard();

private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    QString tag_;
    int index_ = 0;
};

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

// A straight line between two board points. It takes no mouse input: its
// overlay label does.
class LineControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(double X1 READ X1 WRITE setX1)
    Q_PROPERTY(double Y1 READ Y1 WRITE setY1)
    Q_PROPERTY(double X2 READ X2 WRITE setX2)
    Q_PROPERTY(double Y2 READ Y2 WRITE setY2)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
public:
    explicit LineControl(QWidget* parent = nullptr);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v) { x1_ = v; placeOnBoard(); }
    void setY1(double v) { y1_ = v; placeOnBoard(); }
    void setX2(double v) { x2_ = v; placeOnBoard(); }
    void setY2(double v) { y2_ = v; placeOnBoard(); }
    int BorderColor() const { return borderColor_; }
    void setBorderColor(int v) { borderColor_ = v; update(); }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) { borderStyle_ = v; update(); }
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int v);

protected:
    QRect boardRect() const override;
    void paintEvent(QPaintEvent*) override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderColor_ = 0, borderStyle_ = 1, borderWidth_ = 1;
};

// The classic shape: rectangle, square, oval, circle and the rounded two.
class ShapeControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(int Shape READ Shape WRITE setShape)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(int FillColor READ FillColor WRITE setFillColor)
    Q_PROPERTY(int FillStyle READ FillStyle WRITE setFillStyle)
public:
    explicit ShapeControl(QWidget* parent = nullptr);
    int Shape() const { return shape_; }
    void setShape(int v) { shape_ = v; update(); }
    int BackColor() const { return backColor_; }
    void setBackColor(int v) { backColor_ = v; update(); }
    int BackStyle() const { return backStyle_; }
    // 0 transparent; anything else opaque.
    void setBackStyle(int v) { backStyle_ = v != 0 ? 1 : 0; update(); }
    int BorderColor() const { return borderColor_; }
    void setBorderColor(int v) { borderColor_ = v; update(); }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) { borderStyle_ = v; update(); }
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int v) { borderWidth_ = qMax(1, v); update(); }
    int FillColor() const { return fillColor_; }
    void setFillColor(int v) { fillColor_ = v; update(); }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int v) { fillStyle_ = v; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int shape_ = 0, backColor_ = 0xFFFFFF, backStyle_ = 0, borderColor_ = 0, borderStyle_ = 1, borderWidth_ = 1;
    int fillColor_ = 0, fillStyle_ = 1;
};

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
    void setCaption(const QString& c) { caption_ = c; update(); }
    int Alignment() const { return alignment_; }
    void setAlignment(int v) { alignment_ = v; update(); }
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int v) { backStyle_ = v != 0 ? 1 : 0; update(); }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v) { borderStyle_ = v; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    int alignment_ = 0, backStyle_ = 1, borderStyle_ = 0;
};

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
    QLineEdit* editor() const { return edit_; }

protected:
    void styleChanged() override;
    void resizeEvent(QResizeEvent*) override;

private:
    QLineEdit* edit_;
    int alignment_ = 0, borderStyle_ = 1, maxLength_ = 0;
    QString passwordChar_;
};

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

class ButtonControl : public FontControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit ButtonControl(QWidget* parent = nullptr);
    QString Caption() const;
    void setCaption(const QString& c);
    QPushButton* button() const { return button_; }
signals:
    void Click();

protected:
    void styleChanged() override;
    void resizeEvent(QResizeEvent*) override;

private:
    QPushButton* button_;
};

class ComboBoxControl : public FontControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
public:
    explicit ComboBoxControl(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& t);
    int ListIndex() const;
    void setListIndex(int i);
    int ListCount() const;
    Q_INVOKABLE void AddItem(const QString& text);
    Q_INVOKABLE void Clear();
    Q_INVOKABLE int ItemData(int index) const;
    Q_INVOKABLE void SetItemData(int index, int data);
    Q_INVOKABLE QString List(int index) const;
    void addItem(const QString& text, int data);
    QComboBox* combo() const { return combo_; }

protected:
    void styleChanged() override;
    void resizeEvent(QResizeEvent*) override;

private:
    QComboBox* combo_;
};

// A small player of its own: the frames of the animation file (any format
// with several images Qt reads, such as GIF), shown in turn while it plays.
class AnimationControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString RutaAnimacion READ RutaAnimacion WRITE setRutaAnimacion)
    Q_PROPERTY(bool AutoRun READ AutoRun WRITE setAutoRun)
    Q_PROPERTY(int FrameCount READ FrameCount)
    Q_PROPERTY(int CurrentFrame READ CurrentFrame)
public:
    explicit AnimationControl(QWidget* parent = nullptr);
    QString RutaAnimacion() const { return path_; }
    void setRutaAnimacion(const QString& path);
    bool AutoRun() const { return autoRun_; }
    void setAutoRun(bool v);
    int FrameCount() const { return int(frames_.size()); }
    int CurrentFrame() const { return current_; }
    Q_INVOKABLE void Play();
    Q_INVOKABLE void Stop();
    bool isPlaying() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void nextFrame();
    QString path_;
    std::vector<QPixmap> frames_;
    std::vector<int> delays_;
    int current_ = 0;
    bool autoRun_ = false;
    QTimer* timer_;
};

// The timer of a timer object: no widget, only the interval and the switch.
class TimerControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Index READ Index)
public:
    explicit TimerControl(QObject* parent = nullptr);
    int Interval() const;
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    // An interval of 0 keeps the timer still even while enabled.
    void setEnabled(bool v);
    int Index() const { return index_; }
    void setIndex(int i) { index_ = i; }
signals:
    void Timer();

private:
    void restart();
    QTimer* timer_;
    bool enabled_ = false;
    int index_ = 0;
};

// Trend charts and data grids stand here with their geometry until their own
// components take the place.
class PlaceholderControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption_)
public:
    explicit PlaceholderControl(QWidget* parent = nullptr);
    void setCaption(const QString& c) { caption_ = c; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};
