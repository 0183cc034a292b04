#pragma once

class QPrinter;
class QWidget;

namespace qarn {

// Prints what the window shows (its client image), fitted to the page and
// keeping its proportions. Answers false when the printer cannot start.
bool printWindowImage(QWidget& window, QPrinter& printer);

} // namespace qarn
