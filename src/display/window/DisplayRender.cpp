#include "display/window/DisplayRender.h"

#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"

namespace qarn {

DisplayRenderResult renderDisplay(const QString& displayFile, double scale) {
    if (!(scale > 0)) return {QImage(), QStringLiteral("the scale must be a positive number")};
    FrmPizarra window;
    const QString failure = window.Abrir_Formulario(displayFile);
    if (!failure.isEmpty()) return {QImage(), failure};
    DisplayBoard* board = window.board();
    if (scale != 1) {
        board->Apli_factores(scale, scale);
        board->reubicar_LebelsDePoligonos();
    }
    if (board->width() <= 0 || board->height() <= 0)
        return {QImage(), QStringLiteral("the display's board is empty")};
    // Beyond this an image cannot be held (and a mistyped scale would exhaust memory).
    constexpr int kLargestSide = 16384;
    if (board->width() > kLargestSide || board->height() > kLargestSide)
        return {QImage(),
                QStringLiteral("the board would be %1 × %2 pixels; the largest side drawn is %3")
                    .arg(board->width())
                    .arg(board->height())
                    .arg(kLargestSide)};
    return {board->grab().toImage(), QString()};
}

QString renderDisplayToPng(const QString& displayFile, const QString& pngFile, double scale) {
    const DisplayRenderResult result = renderDisplay(displayFile, scale);
    if (!result.failure.isEmpty()) return result.failure;
    if (!result.image.save(pngFile, "PNG")) return QStringLiteral("cannot write %1").arg(pngFile);
    return QString();
}

} // namespace qarn
