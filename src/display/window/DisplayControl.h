#pragma once

#include <QWidget>

namespace qarn {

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

    // Button codes as display code knows them: 1 left, 2 right, 4 middle.
    static int buttonCode(Qt::MouseButton button);
    static int buttonsCode(Qt::MouseButtons buttons);

signals:
    // The mouse over the control, as display code handles it: `button` is the
    // button pressed or released (for moves: the buttons held), `x` and `y`
    // the pointer relative to the control in twips (15 per pixel).
    void MouseDown(int button, double x, double y);
    void MouseMove(int button, double x, double y);
    void MouseUp(int button, double x, double y);
    // A left press released over the control.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // Where the widget sits on the board; lines override it.
    virtual QRect boardRect() const;
    void placeOnBoard();

private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    QString tag_;
    int index_ = 0;
};

} // namespace qarn
