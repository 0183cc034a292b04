#include "shell/TransparentForm.h"

#include "shell/AlarmMonitorHandle.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <cfenv>
#include <cmath>

namespace qarn {

namespace {
// Banker's rounding whatever mode the floating-point unit was left in.
double roundHalfEven(double value) {
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return rounded;
}
} // namespace

Transparency transparencyFor(const QString& percent) {
    bool numeric = false;
    double p = percent.trimmed().toDouble(&numeric);
    if (!numeric || !(p >= 1 && p <= 100)) p = 100;
    return {p, int(roundHalfEven(255.0 * p / 100.0))};
}

void SetTransparentForm(QWidget* window, const QString& percent, AlarmMonitorHandle* alarmMonitor) {
    if (!window) return;
    const Transparency t = transparencyFor(percent);
    const double opacity = t.alpha / 255.0;
    if (window->isWindow()) {
        window->setWindowOpacity(opacity);
    } else {
        // A window inside the frame has no opacity of its own on screen.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(window->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(window);
            window->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }
    if (alarmMonitor && window->objectName().toUpper() == QLatin1String("FRMCLIENTEALARMAS"))
        alarmMonitor->setTransparencySlider(int(roundHalfEven(101 - t.percent)));
}

} // namespace qarn
