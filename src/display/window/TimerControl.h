#pragma once

#include <QObject>

class QTimer;

namespace qarn {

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

} // namespace qarn
