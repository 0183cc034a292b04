#pragma once

namespace qarn {

// What the alarm list (and whoever else follows the alarms) hears from the
// alarm table, so as to touch single rows.
class AlarmTableObserver {
public:
    virtual ~AlarmTableObserver() = default;
    virtual void alarmAboutToBeAdded(int row) = 0;
    virtual void alarmAdded(int row) = 0;
    virtual void alarmChanged(int row) = 0;
    // The table is emptied (back to its starting row) between the two calls.
    virtual void alarmsAboutToBeCleared() {}
    virtual void alarmsCleared() {}
};

} // namespace qarn
