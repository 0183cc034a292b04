#pragma once

#include <QImage>

class QWidget;

namespace qarn {

// A picture of the station as it stands on screen: every visible top-level
// window of the runtime at its place, the main window at the bottom, windows
// kept above the others on top, the active one above its band. Where the
// platform draws no window frames (offscreen) each window gets a plain title
// strip, so the picture still tells the windows apart by their titles.
QImage stationPicture(const QWidget* mainWindow);

} // namespace qarn
