#pragma once

#include <QString>

class QObject;
class QWidget;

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
    // The window behind what scripts see as "Visor_Alarmas", when `object`
    // is that; null otherwise.
    virtual QWidget* windowOf(const QObject* object) {
        (void)object;
        return nullptr;
    }
};

} // namespace qarn
