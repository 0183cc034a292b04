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
    ~TimerControl() override;
    int Interval() const;
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    // An interval of 0 keeps the timer still even while enabled.
    void setEnabled(bool v);
    int Index() const { return index_; }
    void setIndex(int i) { index_ = i; }

    // Timers of displays alive in this process, and those of them running:
    // what the station reports to show that a closed display's timers are gone.
    static int liveCount();
    static int runningCount();
signals:
    void Timer();

private:
    void restart();
    QTimer* timer_;
    bool enabled_ = false;
    bool running_ = false;
    int index_ = 0;
};

} // namespace qarn
