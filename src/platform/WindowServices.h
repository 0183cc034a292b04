#pragma once

class QWindow;

namespace qarn {

// Puts the window into the top-most band (or back into the normal one) without
// moving, resizing or activating it. A null window is ignored.
void SetWindowTopMost(QWindow* window, bool topMost);

} // namespace qarn
