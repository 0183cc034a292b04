#pragma once

#include <memory>

namespace qarn {

class MDIFormPrincipal;
class frmAccederAlSistema;
class frmConexion;

// The connection window and the login window, loaded once at start-up and
// kept for the life of the process, wired to the main window: the session it
// reads, the login window it drives, the project it opens when the variable
// table is synchronised and closes when the link is made again.
class ServerLink {
public:
    explicit ServerLink(MDIFormPrincipal& mainWindow);
    ~ServerLink();

    // Step 5 of the start-up: the connection window starts connecting at once,
    // then the login window is shown (not modal).
    void load();

    frmConexion& conexion();
    frmAccederAlSistema& login();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace qarn
