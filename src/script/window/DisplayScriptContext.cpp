/*
 * Helpers behind the state a display's script layer shares. They make hosts that carry the
 * display's budgets and dialog hooks, replace the display's host together with its error
 * reporting, and copy the tables of the window's display file. They also run a piece of code with
 * its error reported, move polygon labels after code that changes geometry, and list failures that
 * come from outside script code.
 */
#include "script/window/DisplayScriptContext.h"

#include "display/window/FrmPizarra.h"
#include "script/window/DisplayErrorReporting.h"
#include "script/window/FrmErrores.h"
#include "vbscript/ScriptHost.h"

#include <QCoreApplication>

namespace qarn {

DisplayScriptContext::DisplayScriptContext(FrmPizarra& window_, ScriptServices services_)
    : window(window_), services(std::move(services_)), stepBudget(services.stepBudget),
      timeBudget(services.timeBudget) {
    // Runs in the body, after stepBudget and timeBudget have been copied from services, because
    // newHost reads those fields.
    replaceHost();
}

DisplayScriptContext::~DisplayScriptContext() = default;

std::shared_ptr<vbs::ScriptHost> DisplayScriptContext::newHost() const {
    auto made = std::make_shared<vbs::ScriptHost>();
    made->setStepBudget(stepBudget);
    made->setTimeBudget(timeBudget);
    made->setMemoryBudget(services.memoryBudget);
    made->setHooks(services.dialogs);
    return made;
}

void DisplayScriptContext::replaceHost() {
    host = newHost();
    // The reporting is remade with the host because it is bound to one host and would otherwise
    // keep referring to the old one.
    reporting = std::make_shared<DisplayErrorReporting>(*host);
}

void DisplayScriptContext::takeDisplay() {
    const DisplayDocument* d = window.display();
    // Without a display, the tables and code texts are emptied, but screenName keeps its last
    // value.
    if (!d) {
        objects = {};
        metaObjects = {};
        metaGroups.clear();
        functions = autoOpen = autoClose = {};
        return;
    }
    objects = d->objects;
    metaObjects = d->metaObjects;
    metaGroups = d->metaGroups;
    screenName = d->screenName;
    functions = d->functions;
    autoOpen = d->autoOpen;
    autoClose = d->autoClose;
}

bool DisplayScriptContext::runPlain(vbs::ScriptHost& host, DisplayErrorReporting& reporting,
                                    const QString& code, const QString& origin) {
    // Cleared first so the error read below belongs to this code. It is cleared again after
    // reporting so the next run starts clean.
    host.clearError();
    if (host.addCode(utf8(code))) return true;
    double n = host.lastError().number;
    reporting.ControlDeError_CODIGOUser(n, origin, code);
    host.clearError();
    return false;
}

void DisplayScriptContext::replaceLabelsAfter(const QString& code, bool withVisible) const {
    static const char* const kProperties[] = {".x1",   ".x2",  ".y1",     ".y2",
                                              ".left", ".top", ".height", ".Width"};
    // Matching is a case-insensitive substring test. For example, "Tank.Left = 5" matches ".left",
    // and ".visible" only counts when withVisible is set.
    bool moves = withVisible && code.contains(QLatin1String(".visible"), Qt::CaseInsensitive);
    for (const char* property : kProperties)
        moves = moves || code.contains(QLatin1String(property), Qt::CaseInsensitive);
    if (moves) window.reubicar_LebelsDePoligonos();
}

void DisplayScriptContext::reportFixedOrigin(const QString& origin, const QString& description) {
    FrmErrores& list = FrmErrores::reporting();
    // Once the error list has been stopped, new failures are not listed.
    if (list.stopped()) return;
    list.AgregarAList(origin + QStringLiteral(" - ") + description +
                          QStringLiteral(" - Linea de Script con error: 0"),
                      description, QString());
    list.show();
    list.raise();
}

void DisplayScriptContext::pump(int times) {
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

} // namespace qarn
