#pragma once

#include "link/AutoLoginStore.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace qarn {

class ConnectionManager;

// What the login window frmAccederAlSistema does, without its widgets: the
// state of every control, the modes (disconnected, login, waiting, password
// change, user change), the status tick, the automatic login and the answers
// the connection manager passes on. The window mirrors `form()` on `changed()`
// and shows the message boxes asked for.
class LoginController : public QObject {
    Q_OBJECT
public:
    struct Form {
        QString txtUsuario;
        QString txtPassword;
        QString txtPasswordNew;
        bool chAutoLogin = false;
        bool passwordNewVisible = false; // txtPasswordNew and labelPasswordNueva
        bool bntEntrarVisible = true;
        bool bntEntrarEnabled = true;
        bool cambiarVisible = false; // BtnCambiarContraseña
        bool cambiarEnabled = true;
        bool cancelarVisible = false;      // BtnCancelar
        bool boxesEnabled = true;          // txtUsuario, txtPassword
        bool autoLoginEnabled = true;      // chAutoLogin
        bool loginControlsEnabled = false; // FrameLogin, follows the link
        QString lblEstado;
        QString txtEventos;
        bool capsLockWarning = false; // lblBloqMayusActivado visible
        bool capsLockColoursSwapped = false;
        bool large = false; // BtnMasInfo
    };

    enum class Message {
        EnterCurrentPassword, // "Debe ingresar contraseña actual"
        EnterNewPassword,     // "Debe ingresar una nueva contraseña"
        WrongCurrentPassword, // "Contraseña actual incorrecta", critical
        PasswordDamaged,      // "Error Grave de Password"
    };
    Q_ENUM(Message)
    static QString messageText(Message m);

    static constexpr int kFailedAttemptsAllowed = 3;
    static constexpr qsizetype kEventBoxLimit = 32000;

    LoginController(ConnectionManager& link, AutoLoginStore store = AutoLoginStore(),
                    QObject* parent = nullptr);

    const Form& form() const { return form_; }
    bool autoLoginHabilitado() const { return form_.chAutoLogin; }
    bool entrarTimerActive() const { return entrarTimerActive_; }
    bool cambiarTimerActive() const { return cambiarTimerActive_; }
    int failedAttempts() const { return failedAttempts_; }

    // The window's load. Starts Timer1 and lets the answer timers run for real
    // when `runTimers` (tests call the handlers).
    void load(bool runTimers = true);

    // Typing.
    void setUsuario(const QString& text);
    void setPassword(const QString& text);
    void setPasswordNew(const QString& text);
    void chAutoLogin_Click(bool ticked);
    // Where Timer1 learns whether caps lock is on.
    void setCapsLockSource(std::function<bool()> source) { capsLock_ = std::move(source); }

    // Buttons and timers.
    void bntEntrar_Click();
    void BtnCambiarContrasena_Click();
    void BtnCancelar_Click() { deshabilitar_XCancelar(); }
    void BtnSalir_Click();
    void BtnMasInfo_Click();
    void Timer1_Timer(bool capsLockOn);
    void timerActivarBtnEntrar_Timer();
    void timerActivarBtnCambiarContrasena_Timer();

    // Used by the main window's menus.
    void habilitar_ControlesPorCambioDeContrasena();
    void habilitar_ControlesPorCambioDeUsuario();
    void deshabilitar_XCancelar();

    void ejecutar_Autologin();
    void guardar_Datos_Autologin();

    // From the connection manager.
    void mostrarEvento(const QString& texto);
    void respuestaServidorDeLogin(const QString& texto) { mostrarEvento(texto); }
    void recibiConfirmacionDeOK();
    void recibi_UnaRespuestaBAD();

signals:
    void changed();
    void messageRequested(LoginController::Message message, bool systemModal);
    // The operator left, or failed the current password too often.
    void closeProgramRequested();

private:
    void habilitar_ControlesPorConexion();
    void dehabilitar_ControlesPorDesconexion();
    void startEntrarTimer();
    void stopAnswerTimers();
    QString storedPassword();

    ConnectionManager& link_;
    AutoLoginStore store_;
    Form form_;
    int failedAttempts_ = 0;
    bool changingPassword_ = false;
    bool damagedShown_ = false;
    bool runTimers_ = false;
    bool entrarTimerActive_ = false;
    bool cambiarTimerActive_ = false;
    std::function<bool()> capsLock_;
    QTimer timer1_;
    QTimer timerActivarBtnEntrar_;
    QTimer timerActivarBtnCambiarContrasena_;
};

} // namespace qarn
