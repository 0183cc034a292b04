#pragma once

#include <QString>

class QWidget;

namespace qarn {

// The main window's project-wide script host, which knows every display as a
// named object.
class ProjectScriptHost {
public:
    virtual ~ProjectScriptHost() = default;
    // Declares the loaded displays to the project-wide host.
    virtual void Relacionar_SCRIPT() = 0;
    // Forgets every declaration and all code (the project is closing).
    virtual void clear() = 0;
    // Evaluates an expression that names a display window ("NAME.hWnd") and
    // answers that window, or null when the expression names none.
    virtual QWidget* evalWindow(const QString& expression) = 0;
};

} // namespace qarn
