/*
 * Builds the connection and login windows and wires the connection manager's signals to the main
 * window and the project registry. Parts constructs everything in member order and hands the main
 * window a session view and a login handle. The destructor withdraws both before the parts are
 * destroyed. load is called after construction: it loads the connection window, lets events run,
 * then loads and shows the login window.
 */
#include "shell/ServerLink.h"

#include "link/ConnectionManager.h"
#include "link/window/frmAccederAlSistema.h"
#include "link/window/frmConexion.h"
#include "shell/LoginWindowHandle.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/ProjectRegistry.h"
#include "shell/SessionAccess.h"
#include "shell/StatusNotices.h"

#include <QCoreApplication>
#include <QMenu>

namespace qarn {

namespace {

class LinkSession : public SessionAccess {
public:
    explicit LinkSession(ConnectionManager& link) : link_(link) {}
    // Each answer is read from the link's current state on every call, never cached.
    bool conectadoAlServidor() const override { return link_.state().conectadoAlServidor; }
    bool logueado() const override { return link_.state().logueado; }
    QString User_Logueado() const override { return link_.state().User_Logueado; }
    void clearUser() override { link_.clearUser(); }

private:
    ConnectionManager& link_;
};

class LoginWindow : public LoginWindowHandle {
public:
    explicit LoginWindow(frmAccederAlSistema& window) : window_(window) {}
    void habilitar_ControlesPorCambioDeUsuario() override {
        // Each call is forwarded to the form's controller; sendToBack only lowers the window.
        window_.controller().habilitar_ControlesPorCambioDeUsuario();
    }
    void habilitar_ControlesPorCambioDeContrasena() override {
        window_.controller().habilitar_ControlesPorCambioDeContrasena();
    }
    void mostrarEvento(const QString& text) override { window_.controller().mostrarEvento(text); }
    void show() override { window_.show(); }
    void hide() override { window_.hide(); }
    void sendToBack() override { window_.lower(); }

private:
    frmAccederAlSistema& window_;
};

} // namespace

struct ServerLink::Parts {
    // Members are built in declaration order, so conexion exists before login, session and notices
    // take its link and before loginHandle wraps login.
    explicit Parts(MDIFormPrincipal& main)
        : mainWindow(main), conexion(), login(conexion.link()), session(conexion.link()),
          loginHandle(login), notices(conexion.link(), main, main.registry()) {
        ConnectionManager& link = conexion.link();
        main.setSession(&session);
        main.setLoginWindow(&loginHandle);
        ProjectRegistry& registry = main.registry();
        // The project is opened after the receive handler that saw the
        // completion has returned: opening pumps the message loop.
        QObject::connect(
            &link, &ConnectionManager::synchronisationCompleted, &main,
            [&registry] { registry.Inciar_Aplicacion_Predeterminada(); }, Qt::QueuedConnection);
        // A direct connection, run inside the signal: unloading moves the registry's generation,
        // so an opening under way stops.
        QObject::connect(&link, &ConnectionManager::reconnecting, &main, [&registry] {
            if (registry.projectLoaded()) registry.Descargar_Pantallas_And_Vector();
        });
        QObject::connect(&link, &ConnectionManager::loggedInUserChanged, &main,
                         [&main] { main.RefrescarUsers_logueado(); });
        QObject::connect(
            &link, &ConnectionManager::loginOptionsVisible, &main, [&main](bool visible) {
                // The menu is looked up by object name on each change; if none is found, nothing
                // happens.
                if (QMenu* menu = main.findChild<QMenu*>(QStringLiteral("MnuOpcionesLogin")))
                    menu->menuAction()->setVisible(visible);
            });
    }

    MDIFormPrincipal& mainWindow;
    frmConexion conexion;
    frmAccederAlSistema login;
    LinkSession session;
    LoginWindow loginHandle;
    StatusNotices notices;
};

ServerLink::ServerLink(MDIFormPrincipal& mainWindow)
    : parts_(std::make_unique<Parts>(mainWindow)) {}

ServerLink::~ServerLink() {
    // Cleared first so the main window holds no pointer to session or loginHandle once parts_ is
    // destroyed.
    parts_->mainWindow.setSession(nullptr);
    parts_->mainWindow.setLoginWindow(nullptr);
    // Both forms get allowClose before parts_ is destroyed together with them.
    parts_->conexion.allowClose();
    parts_->login.allowClose();
}

void ServerLink::load() {
    parts_->conexion.load();
    // Pending events run after each load, before the next step.
    QCoreApplication::processEvents();
    parts_->login.load();
    parts_->login.show();
    QCoreApplication::processEvents();
}

frmConexion& ServerLink::conexion() {
    return parts_->conexion;
}
frmAccederAlSistema& ServerLink::login() {
    return parts_->login;
}

} // namespace qarn
