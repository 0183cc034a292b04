#pragma once

#include <QString>

class QWidget;

namespace qarn {

class AlarmMonitorHandle;

// How opaque a window is made for a transparency percentage given by a script.
struct Transparency {
    double percent = 100; // 1 .. 100; anything else (or no number) means 100
    int alpha = 255;      // 255 * percent / 100, halves rounded to even
};

Transparency transparencyFor(const QString& percent);

// Applies the transparency to the window; the alarm monitor's own slider
// follows (101 - percent). Errors are ignored.
void SetTransparentForm(QWidget* window, const QString& percent, AlarmMonitorHandle* alarmMonitor);

} // namespace qarn
