#pragma once

#include <QPushButton>
#include <QTimer>

namespace qarn {

class AlarmMonitor;

// The alarm banner of the main window's status bar: how many active alarms
// wait for acknowledgement, and the newest one's text and time. A click
// brings up the alarm monitor. It looks again shortly after the alarms
// change, so a burst of records repaints it once.
class AlarmBanner : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kSettleMs = 200;

    explicit AlarmBanner(AlarmMonitor& monitor, QWidget* parent = nullptr);

    // Reads the monitor now.
    void refresh();
    // The banner's text for a count and the newest alarm.
    static QString bannerText(int count, const QString& newest, const QDateTime& time);

private:
    AlarmMonitor& monitor_;
    QTimer settle_;
};

} // namespace qarn
