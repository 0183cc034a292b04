#pragma once

namespace qarn {

// What the alarm list needs to hear from the alarm table to touch single rows.
class AlarmTableObserver {
public:
    virtual ~AlarmTableObserver() = default;
    virtual void alarmAboutToBeAdded(int row) = 0;
    virtual void alarmAdded(int row) = 0;
    virtual void alarmChanged(int row) = 0;
};

} // namespace qarn
