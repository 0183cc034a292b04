/*
 * Wraps one display window in a hidden sub-window of the main window's MDI area, with an optional
 * script child, and drives it through opening, showing, titling and closing. The handle keeps
 * guarded pointers, and each method checks them first, so a window or sub-window deleted elsewhere
 * turns calls into no-ops or empty results. Opening follows a fixed order: runtime objects go into
 * the script, then the display file loads, then, only on success, local objects are registered and
 * the auto event is raised. The factory builds handles for a registry slot and can count a file's
 * objects without making a window.
 */
#include "shell/MdiDisplayWindowHandle.h"

#include "display/DisplayReader.h"
#include "display/window/FrmPizarra.h"
#include "script/ScriptServices.h"
#include "script/window/DisplayScript.h"
#include "shell/MDIFormPrincipal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace qarn {

// Guarded pointers become null once their widgets are deleted, which is the case every method
// tests for.
struct MdiDisplayWindowHandle::Widgets {
    QPointer<FrmPizarra> window;
    QPointer<QMdiSubWindow> subWindow;
    QPointer<DisplayScript> script; // a child of the window
};

// The window starts hidden. Its reload request goes to the main window, whose timer rebuilds the
// display after the key handler returns. Without script services the window has no script.
MdiDisplayWindowHandle::MdiDisplayWindowHandle(MDIFormPrincipal& main, int slot,
                                               const ScriptServices* scripts)
    : widgets_(std::make_unique<Widgets>()) {
    auto* window = new FrmPizarra;
    window->setRegistrySlot(slot);
    if (scripts) widgets_->script = new DisplayScript(*window, *scripts, window);
    QObject::connect(window, &FrmPizarra::reloadRequested, &main,
                     &MDIFormPrincipal::requestDisplayReload);
    widgets_->window = window;
    // The sub-window takes the display window as its child, so deleting the sub-window also
    // deletes the display window.
    widgets_->subWindow = main.mdiArea()->addSubWindow(window);
    widgets_->subWindow->hide();
}

MdiDisplayWindowHandle::~MdiDisplayWindowHandle() {
    close();
}

FrmPizarra* MdiDisplayWindowHandle::window() const {
    return widgets_->window;
}
DisplayScript* MdiDisplayWindowHandle::script() const {
    return widgets_->script;
}

// Returns an empty string on success, otherwise the problem text. The progress callbacks capture
// the wait window by reference, so they are only valid during this call.
QString MdiDisplayWindowHandle::Abrir_Formulario(const QString& displayFile, WaitProgress& wait) {
    file_ = displayFile;
    FrmPizarra* window = widgets_->window;
    if (!window) return QStringLiteral("the display window is gone");
    FrmPizarra::Progress progress;
    progress.message = [&wait](const QString& l1, const QString& l2) {
        wait.SetWaitMessage(l1, l2);
    };
    progress.advance = [&wait] { wait.AdvanceWait(); };
    // The runtime's objects are in the host before anything of the display,
    // so the display's functions can use them as they are added.
    if (DisplayScript* script = widgets_->script) script->Cargar_CLIENTE_OPC_En_Script();
    const QString problem = window->Abrir_Formulario(displayFile, progress);
    // After a failed load, no local objects are registered and no auto event is raised.
    if (problem.isEmpty()) {
        if (DisplayScript* script = widgets_->script) {
            script->CargarOBJ_locales();
            script->LevantarAutoEvent();
        }
    }
    return problem;
}

QString MdiDisplayWindowHandle::screenName() const {
    const FrmPizarra* window = widgets_->window;
    return window && window->display() ? window->display()->screenName : QString();
}

// Returns 0 when the window is gone or no display has been loaded.
double MdiDisplayWindowHandle::objectCount() const {
    const FrmPizarra* window = widgets_->window;
    return window && window->display() ? window->display()->declaredObjects : 0;
}

void MdiDisplayWindowHandle::AutoOpenAction() {
    if (widgets_->subWindow) widgets_->subWindow->show();
    if (FrmPizarra* window = widgets_->window) {
        window->show();
        window->setFocus();
    }
    // Shows the sub-window and window before the script's own auto-open action runs.
    if (DisplayScript* script = widgets_->script) script->AutoOpenAction();
}

void MdiDisplayWindowHandle::setDisplayName(const QString& name) {
    name_ = name;
    if (DisplayScript* script = widgets_->script) script->setListedName(name);
}

void MdiDisplayWindowHandle::setStaleBanner(const QString& text) {
    if (FrmPizarra* window = widgets_->window) window->setStaleBanner(text);
}

void MdiDisplayWindowHandle::executeStatement(const QString& statement) {
    if (DisplayScript* script = widgets_->script) script->executeStatement(statement);
}

void MdiDisplayWindowHandle::reRegisterNamedObjects() {
    if (DisplayScript* script = widgets_->script) script->reRegisterNamedObjects();
}

void MdiDisplayWindowHandle::hide() {
    if (widgets_->subWindow) widgets_->subWindow->hide();
}

void MdiDisplayWindowHandle::bringToFront() {
    QMdiSubWindow* sub = widgets_->subWindow;
    if (!sub) return;
    sub->show();
    sub->raise();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
}

QString MdiDisplayWindowHandle::titleSwitch() const {
    return widgets_->window ? widgets_->window->titleMode() : QString();
}
QString MdiDisplayWindowHandle::titleText() const {
    return widgets_->window ? widgets_->window->titleText() : QString();
}

void MdiDisplayWindowHandle::setWindowTitle(const QString& title) {
    if (widgets_->window) widgets_->window->setWindowTitle(title);
    if (widgets_->subWindow) widgets_->subWindow->setWindowTitle(title);
}

// Only one deferred delete is needed: the sub-window carries the display window with it. After the
// pointers are nulled, a second close (for example from the destructor) does nothing.
void MdiDisplayWindowHandle::close() {
    // The window's own code may be on the stack (Ctrl+E): it goes once that returns.
    if (QMdiSubWindow* sub = widgets_->subWindow) {
        sub->hide();
        sub->deleteLater();
    } else if (FrmPizarra* window = widgets_->window) {
        window->deleteLater();
    }
    widgets_->subWindow = nullptr;
    widgets_->window = nullptr;
}

std::unique_ptr<DisplayWindowHandle> MdiDisplayWindowFactory::create(int slot) {
    return std::make_unique<MdiDisplayWindowHandle>(main_, slot, scripts_);
}

// Reads the whole file only for its declared object count, and gives 0 when the read yields no
// display.
double MdiDisplayWindowFactory::objectCount(const QString& displayFile) {
    const DisplayReadResult read = DisplayReader::readFile(displayFile);
    return read.display ? read.display->declaredObjects : 0;
}

} // namespace qarn
