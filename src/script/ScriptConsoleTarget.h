#pragma once

#include <QString>

namespace qarn {

// What a code console works on: one display's script host and its
// declaration log. The display's script layer implements it.
class ScriptConsoleTarget {
public:
    virtual ~ScriptConsoleTarget() = default;
    // Adds `code` to the display's host; an error is reported to the error
    // list under `origin` with the code, as event code errors are.
    virtual void runConsoleCode(const QString& code, const QString& origin) = 0;
    // The display's declaration log, as the console shows it.
    virtual QString declarationLog() const = 0;
    // "Nombre_Pizarra" of the display.
    virtual QString screenName() const = 0;
    // Shows the connection window.
    virtual void showConnectionWindow() = 0;
};

} // namespace qarn
