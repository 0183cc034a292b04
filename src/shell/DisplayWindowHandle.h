#pragma once

#include "shell/WaitWindow.h"

#include <QString>

#include <memory>

class QWidget;

namespace qarn {

// What the project registry needs of one display window. The display window
// itself lives with the display engine; the registry only creates, opens,
// shows, retitles and closes it through this handle.
class DisplayWindowHandle {
public:
    virtual ~DisplayWindowHandle() = default;

    // Reads and builds the display file, reporting progress to `wait`. Answers
    // an empty text when the display was built, else what went wrong (the
    // registry tells the operator; the window must not).
    virtual QString Abrir_Formulario(const QString& displayFile, WaitProgress& wait) = 0;

    virtual QString displayFile() const = 0;
    // The name the project lists the display under.
    virtual QString displayName() const = 0;
    virtual void setDisplayName(const QString& name) = 0;
    // "Nombre_Pizarra" of the display file: unique within a project.
    virtual QString screenName() const = 0;
    virtual double objectCount() const = 0;

    // Shows the display and runs its open action.
    virtual void AutoOpenAction() = 0;
    virtual void hide() = 0;
    virtual void bringToFront() = 0;

    // The hidden title labels: the mode ("SI", "NO", ...) and the title text.
    virtual QString titleSwitch() const = 0; // LblTitulo_S_N
    virtual QString titleText() const = 0;   // LblTitulo
    virtual void setWindowTitle(const QString& title) = 0;

    // Values frozen: the board dimmed under a banner with `text`; empty
    // takes it away.
    virtual void setStaleBanner(const QString& text) = 0;

    // Runs one statement in the display's own script host.
    virtual void executeStatement(const QString& statement) = 0;
    // Declares the display's named objects again to its script hosts, after
    // the window was rebuilt in place.
    virtual void reRegisterNamedObjects() = 0;

    // Unloads the window and everything it owns. The registry drops the
    // handle right after; since that can happen while the window's own code
    // is on the stack (display code lets events run), a real window deletes
    // itself later rather than at once.
    virtual void close() = 0;
};

// Makes display windows for the registry.
class DisplayWindowFactory {
public:
    virtual ~DisplayWindowFactory() = default;
    // A new window, loaded and hidden, that knows its registry slot (it hands
    // the slot back when it asks to be reloaded in place).
    virtual std::unique_ptr<DisplayWindowHandle> create(int slot) = 0;
    // The object count a display file announces, read before any window exists.
    virtual double objectCount(const QString& displayFile) = 0;
};

} // namespace qarn
