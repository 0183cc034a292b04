/*
 * Wraps a QTimer whose timeouts become Timer signals. It keeps process-wide counts of live and
 * running timers, which the constructor, restart and the destructor keep in step.
 */
#include "display/window/TimerControl.h"

#include <QTimer>

namespace qarn {

namespace {
// One GUI thread makes and drops every timer of a display.
int liveTimers = 0;
// Only restart's delta and the destructor change this count, so it tracks the timers whose last
// restart set them running.
int runningTimers = 0;
} // namespace

TimerControl::TimerControl(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    connect(timer_, &QTimer::timeout, this, &TimerControl::Timer);
    ++liveTimers;
}

TimerControl::~TimerControl() {
    --liveTimers;
    if (running_) --runningTimers;
}

int TimerControl::liveCount() {
    return liveTimers;
}

int TimerControl::runningCount() {
    return runningTimers;
}

int TimerControl::Interval() const {
    return timer_->interval();
}

void TimerControl::setInterval(int ms) {
    // A negative interval becomes 0, and restart then stops the timer.
    timer_->setInterval(qMax(0, ms));
    restart();
}

void TimerControl::setEnabled(bool v) {
    enabled_ = v;
    restart();
}

void TimerControl::restart() {
    const bool run = enabled_ && timer_->interval() > 0;
    if (run)
        timer_->start();
    else
        timer_->stop();
    // Adds only the change of state: +1 going from stopped to running, -1 the other way, 0
    // otherwise, so repeated calls do not drift.
    runningTimers += int(run) - int(running_);
    running_ = run;
}

} // namespace qarn
