#pragma once

#include <QString>

namespace qarn {

// `--render FILE.dis OUT.png [--scale F]` as a whole: starts an offscreen
// application of its own, draws the board and writes the PNG. Answers an
// empty text on success, else why it failed.
QString runRenderCommand(int argc, char** argv, const QString& displayFile, const QString& pngFile,
                         double scale);

} // namespace qarn
