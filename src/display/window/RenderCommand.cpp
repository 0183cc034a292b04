#include "display/window/RenderCommand.h"

#include "display/window/DisplayRender.h"

#include <QApplication>

namespace qarn {

QString runRenderCommand(int argc, char** argv, const QString& displayFile, const QString& pngFile,
                         double scale) {
    // A preview needs no screen: the same pixels with or without a desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return renderDisplayToPng(displayFile, pngFile, scale);
}

} // namespace qarn
