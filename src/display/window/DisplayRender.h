#pragma once

#include <QImage>
#include <QString>

namespace qarn {

// A display's board drawn to an image, without server, login or scripts, so
// designers can preview a display and tests can compare pixels. Needs a
// running QApplication (the offscreen platform will do).
struct DisplayRenderResult {
    QImage image;
    QString failure; // why there is no image
};

DisplayRenderResult renderDisplay(const QString& displayFile, double scale = 1);
// Renders and writes a PNG; answers an empty text on success.
QString renderDisplayToPng(const QString& displayFile, const QString& pngFile, double scale = 1);

} // namespace qarn
