#include "platform/WindowServices.h"

#include <QWindow>

namespace qarn {

void SetWindowTopMost(QWindow* window, bool topMost) {
    if (!window) return;
    const bool visible = window->isVisible();
    window->setFlag(Qt::WindowStaysOnTopHint, topMost);
    // Changing the flag may unmap the window on some platforms; keep what the operator sees.
    if (visible && !window->isVisible()) window->showNormal();
}

} // namespace qarn
