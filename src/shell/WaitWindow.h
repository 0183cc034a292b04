#pragma once

#include <QString>

namespace qarn {

// What a display window reports while it reads its file: one step per object
// and the two message lines. Each step lets pending events run, so timers and
// sockets of other windows are served while a large display loads.
class WaitProgress {
public:
    virtual ~WaitProgress() = default;
    virtual void SetWaitMessage(const QString& line1, const QString& line2) = 0;
    virtual void AdvanceWait() = 0;
};

// The wait window the registry shows while it opens displays.
class WaitWindow : public WaitProgress {
public:
    // A new window each time, with both message lines empty and the bar at 0.
    virtual void ShowWaitWindow() = 0;
    virtual void SetWaitMaximum(double count) = 0;
    virtual void CloseWaitWindow() = 0;
};

} // namespace qarn
