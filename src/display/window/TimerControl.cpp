#include "display/window/TimerControl.h"

#include <QTimer>

namespace qarn {

TimerControl::TimerControl(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &TimerControl::Timer);
}

int TimerControl::Interval() const {
    return timer_->interval();
}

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

} // namespace qarn
