#pragma once

#include <QString>

namespace qarn {

// The alarm monitor window (FrmClienteAlarmas), as the shell drives it.
class AlarmMonitorHandle {
public:
    virtual ~AlarmMonitorHandle() = default;
    // Loads the window when needed and shows it.
    virtual void loadAndShow() = 0;
    virtual void setTopMost(bool topMost) = 0;
    virtual void setTitle(const QString& title) = 0;
    // The window's own transparency slider, 1 (opaque) .. 100.
    virtual void setTransparencySlider(int value) = 0;
    virtual void close() = 0;
};

} // namespace qarn
