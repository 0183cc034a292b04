/*
 * Builds the script side of the station around the server link: MODULO over the link's variables
 * and state, the project script, and a separate script host for variable expressions. The
 * constructor registers this object with the main window as its script host and error list, and
 * hooks the connection's error reporter and variable-table evaluator; the destructor undoes each,
 * so the server link must still exist then. services() packages what display scripts see, and
 * Relacionar_SCRIPT ties each open display's script to the project.
 */
#include "shell/StationScripts.h"

#include "display/window/FrmPizarra.h"
#include "link/ConnectionManager.h"
#include "link/VariableService.h"
#include "link/window/frmAccederAlSistema.h"
#include "link/window/frmConexion.h"
#include "script/ScriptMemoryBudget.h"
#include "script/frmFuncionesDelDisplay.h"
#include "script/window/DisplayScript.h"
#include "script/window/FrmErrores.h"
#include "script/window/ProjectScript.h"
#include "script/window/ScriptDialogs.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/MdiDisplayWindowHandle.h"
#include "shell/ServerLink.h"
#include "vbscript/ScriptHost.h"

#include <QFileInfo>
#include <QPointer>

namespace qarn {

namespace {

// MODULO puts the real login window into a mode and shows it (modeless).
frmFuncionesDelDisplay::LoginWindowCalls loginWindowCalls(frmAccederAlSistema* window) {
    // A guarded pointer, so each call does nothing once the login window has been deleted.
    QPointer<frmAccederAlSistema> w(window);
    const auto showIt = [w] {
        w->show();
        w->raise();
        w->activateWindow();
    };
    // The first call switches the window to change-user mode, the second to change-password mode,
    // and both then bring it to the front.
    return {[w, showIt] {
                if (!w) return;
                w->controller().habilitar_ControlesPorCambioDeUsuario();
                showIt();
            },
            [w, showIt] {
                if (!w) return;
                w->controller().habilitar_ControlesPorCambioDeContrasena();
                showIt();
            }};
}

} // namespace

struct StationScripts::Parts {
    Parts(MDIFormPrincipal& main, ServerLink& link)
        : mainWindow(main), serverLink(link),
          modulo(link.conexion().variables(), link.conexion().link().state(),
                 loginWindowCalls(&link.login())) {
        modulo.setObjectName(QStringLiteral("MODULO"));
    }

    MDIFormPrincipal& mainWindow;
    ServerLink& serverLink;
    frmFuncionesDelDisplay modulo;
    ProjectScript project;
    // The connection window's own host: values given to variable fields from
    // outside the protocol are expressions evaluated here.
    vbs::ScriptHost scriptVariables;
};

StationScripts::StationScripts(MDIFormPrincipal& mainWindow, ServerLink& serverLink)
    : parts_(std::make_unique<Parts>(mainWindow, serverLink)) {
    parts_->project.CtrlScript_Principal().setHooks(scriptDialogHooks());
    // The budget is read once here and the same figure is given to both hosts.
    const size_t memoryBudget = ScriptMemoryBudget::read();
    parts_->project.CtrlScript_Principal().setMemoryBudget(memoryBudget);
    parts_->scriptVariables.setMemoryBudget(memoryBudget);
    mainWindow.setScriptHost(this);
    mainWindow.setErrorList(this);
    frmConexion& conexion = serverLink.conexion();
    conexion.variables().setErrorReporter(&FrmErrores::reporter());
    // Each value is evaluated as an expression: "1+2" comes back as "3", while text that fails to
    // evaluate comes back unchanged.
    conexion.link().table().setEvaluator([this](const QString& expression) {
        vbs::ScriptHost& host = parts_->scriptVariables;
        vbs::Variant value;
        // The error is cleared before and after a failed eval, so no error carries over into the
        // next expression.
        host.clearError();
        if (!host.eval(expression.toStdString(), value)) {
            host.clearError();
            return expression;
        }
        return QString::fromStdString(vbs::ToString(value));
    });
}

StationScripts::~StationScripts() {
    parts_->mainWindow.setScriptHost(nullptr);
    parts_->mainWindow.setErrorList(nullptr);
    frmConexion& conexion = parts_->serverLink.conexion();
    conexion.variables().setErrorReporter(nullptr);
    conexion.link().table().setEvaluator({});
}

ScriptServices StationScripts::services() const {
    ScriptServices services;
    // The budget is read afresh each time services are built.
    services.memoryBudget = ScriptMemoryBudget::read();
    services.Func = &parts_->mainWindow;
    services.MODULO = &parts_->modulo;
    // One current printer for the station: what Func.SeleccionarImpresora
    // picks is what every display's "Printer" names.
    services.Printer = parts_->mainWindow.currentPrinter();
    frmConexion* conexion = &parts_->serverLink.conexion();
    services.Visor_ConexionesVars = conexion;
    services.dialogs = scriptDialogHooks();
    const ConnectionManager* link = &conexion->link();
    // The user name is read from the link state on every call, so scripts get the user of that
    // moment, not the one at build time.
    services.userName = [link] { return link->state().User_Logueado; };
    services.showConnectionWindow = [conexion] {
        conexion->show();
        conexion->raise();
    };
    return services;
}

void StationScripts::Relacionar_SCRIPT() {
    ProjectScript::DisplayList displays;
    for (DisplayWindowHandle* handle : parts_->mainWindow.registry().windows()) {
        // Only MDI display windows that have a script are related; any other window is skipped.
        auto* window = dynamic_cast<MdiDisplayWindowHandle*>(handle);
        if (DisplayScript* script = window ? window->script() : nullptr)
            displays.emplace_back(handle->displayName(), script);
    }
    parts_->project.Relacionar_SCRIPT(displays, parts_->mainWindow.registry().currentProjectPath());
}

void StationScripts::clear() {
    parts_->project.clear();
}

QWidget* StationScripts::evalWindow(const QString& expression) {
    return parts_->project.evalWindow(expression);
}

void StationScripts::close() {
    // Closes only the error reporting window; the project script is emptied by clear().
    FrmErrores::reporting().close();
}

} // namespace qarn
