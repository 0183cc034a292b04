#pragma once

#include "link/LoginController.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qarn {

class ConnectionManager;

// The login window: a view of LoginController. It shows the link state, takes
// user and password, changes the password, and closes only with the program.
class frmAccederAlSistema : public QWidget {
    Q_OBJECT
public:
    explicit frmAccederAlSistema(ConnectionManager& link, QWidget* parent = nullptr);

    // The window's load: fills the boxes and starts the status timer.
    void load(bool runTimers = true);
    void allowClose() { closing_ = true; }

    LoginController& controller() { return controller_; }

    // How the program is ended (CloseProgram by default) and how a message is
    // shown (a message box titled "Atencion" by default); tests replace both.
    void setProgramCloser(std::function<void()> closer) { closeProgram_ = std::move(closer); }
    void
    setMessenger(std::function<void(const QString&, bool critical, bool systemModal)> messenger) {
        messenger_ = std::move(messenger);
    }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void mirror();
    void showMessage(LoginController::Message message, bool systemModal);

    LoginController controller_;
    QGroupBox* frameLogin_;
    QLineEdit* txtUsuario_;
    QLineEdit* txtPassword_;
    QLineEdit* txtPasswordNew_;
    QLabel* labelPasswordNueva_;
    QCheckBox* chAutoLogin_;
    QPushButton* bntEntrar_;
    QPushButton* btnCambiarContrasena_;
    QPushButton* btnCancelar_;
    QPushButton* btnSalir_;
    QPushButton* btnAbout_;
    QPushButton* btnMasInfo_;
    QLabel* lblEstado_;
    QLabel* lblBloqMayusActivado_;
    QPlainTextEdit* txtEventos_;
    QProgressBar* progressBar1_;
    std::function<void()> closeProgram_;
    std::function<void(const QString&, bool, bool)> messenger_;
    bool closing_ = false;
    bool mirroring_ = false;
    bool sized_ = false;
    bool shownLarge_ = false;
};

} // namespace qarn
