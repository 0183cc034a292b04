/*
 * Keeps the login window's state in a widget-free Form that the window mirrors whenever changed()
 * is emitted. load() fills the user box from the stored settings, keeps the login controls
 * disabled and starts the one-second Timer1. Each tick reads the ConnectionManager's LinkState,
 * enables or disables the controls to match the link and runs the automatic login. bntEntrar_Click
 * and BtnCambiarContrasena_Click send requests through the manager and start five-second answer
 * timers. The manager's OK and BAD answers stop those timers and set the mode, and
 * changingPassword_ decides whether a refusal returns to the login mode or the password-change
 * mode.
 */
#include "link/LoginController.h"

#include "core/Configuracion.h"
#include "core/EventLog.h"
#include "link/ConnectionManager.h"

namespace qarn {

namespace {
// The user saved under AutoLoginStore's user key, or empty when none is stored. load, the
// automatic login and the OK answer all refill the user box from it.
QString lastUser() {
    return Configuracion::ReadDisplaySetting(QString::fromLatin1(AutoLoginStore::kUserKey),
                                             QString());
}
} // namespace

// The final return is reached only for a value outside the enum.
QString LoginController::messageText(Message m) {
    switch (m) {
    case Message::EnterCurrentPassword:
        return QStringLiteral("Debe ingresar contraseña actual");
    case Message::EnterNewPassword:
        return QStringLiteral("Debe ingresar una nueva contraseña");
    case Message::WrongCurrentPassword:
        return QStringLiteral("Contraseña actual incorrecta");
    case Message::PasswordDamaged:
        return QStringLiteral("Error Grave de Password");
    }
    return {};
}

// Timer1 ticks every second. Each answer timer re-enables its button after five seconds. When no
// caps-lock source is set, Timer1 treats caps lock as off. The link reads the user box through a
// lambda, so it always sees the current text.
LoginController::LoginController(ConnectionManager& link, AutoLoginStore store, QObject* parent)
    : QObject(parent), link_(link), store_(std::move(store)) {
    timer1_.setInterval(1000);
    timerActivarBtnEntrar_.setInterval(5000);
    timerActivarBtnCambiarContrasena_.setInterval(5000);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(capsLock_ && capsLock_()); });
    connect(&timerActivarBtnEntrar_, &QTimer::timeout, this,
            &LoginController::timerActivarBtnEntrar_Timer);
    connect(&timerActivarBtnCambiarContrasena_, &QTimer::timeout, this,
            &LoginController::timerActivarBtnCambiarContrasena_Timer);

    connect(&link_, &ConnectionManager::mostrarEvento, this, &LoginController::mostrarEvento);
    connect(&link_, &ConnectionManager::recibiConfirmacionDeOK, this,
            &LoginController::recibiConfirmacionDeOK);
    connect(&link_, &ConnectionManager::recibi_UnaRespuestaBAD, this,
            &LoginController::recibi_UnaRespuestaBAD);
    link_.setUserBoxText([this] { return form_.txtUsuario; });
}

// The controls stay disabled until Timer1 sees the link up. Only a stored "1", after trimming,
// ticks auto-login. Because the box starts unticked, a "1" is written back unchanged.
void LoginController::load(bool runTimers) {
    runTimers_ = runTimers;
    form_.lblEstado = QStringLiteral("Buscando");
    form_.txtUsuario = lastUser();
    dehabilitar_ControlesPorDesconexion();
    chAutoLogin_Click(
        Configuracion::ReadDisplaySetting(QStringLiteral("Login_Automatico"), QStringLiteral("0"))
            .trimmed() == u"1");
    // Reading the stored password may raise the damaged-password message.
    if (form_.chAutoLogin) {
        form_.txtUsuario = lastUser();
        form_.txtPassword = storedPassword();
    }
    form_.large = false;
    if (runTimers_) timer1_.start();
    emit changed();
}

// A damaged store still returns whatever password it read. damagedShown_ is never cleared, so the
// message appears at most once for each controller.
QString LoginController::storedPassword() {
    const AutoLoginStore::Credentials c = store_.read();
    if (c.damaged && !damagedShown_) {
        // Once: the automatic login would otherwise ask every second.
        damagedShown_ = true;
        emit messageRequested(Message::PasswordDamaged, false);
    }
    return c.password;
}

void LoginController::setUsuario(const QString& text) {
    form_.txtUsuario = text;
}
void LoginController::setPassword(const QString& text) {
    form_.txtPassword = text;
}
void LoginController::setPasswordNew(const QString& text) {
    form_.txtPasswordNew = text;
}

// The setting is written only when the tick actually changes, so repeating the same value writes
// nothing.
void LoginController::chAutoLogin_Click(bool ticked) {
    const bool was = form_.chAutoLogin;
    form_.chAutoLogin = ticked;
    if (was != ticked)
        Configuracion::WriteDisplaySetting(QStringLiteral("Login_Automatico"),
                                           ticked ? QStringLiteral("1") : QStringLiteral("0"));
    emit changed();
}

// Past the limit the whole box is emptied, including the new line. For example, 31990 characters
// plus a 20-character line gives 32011, and the box ends up empty.
void LoginController::mostrarEvento(const QString& texto) {
    form_.txtEventos += texto + u'\n';
    if (form_.txtEventos.size() > kEventBoxLimit) form_.txtEventos.clear();
    emit changed();
}

void LoginController::habilitar_ControlesPorConexion() {
    form_.loginControlsEnabled = true;
    emit changed();
}

void LoginController::dehabilitar_ControlesPorDesconexion() {
    form_.loginControlsEnabled = false;
    emit changed();
}

void LoginController::startEntrarTimer() {
    entrarTimerActive_ = true;
    if (runTimers_) timerActivarBtnEntrar_.start();
}

void LoginController::stopAnswerTimers() {
    entrarTimerActive_ = false;
    cambiarTimerActive_ = false;
    timerActivarBtnEntrar_.stop();
    timerActivarBtnCambiarContrasena_.stop();
}

// The button stays disabled until the answer timer fires or an OK or BAD answer arrives.
void LoginController::bntEntrar_Click() {
    form_.bntEntrarEnabled = false;
    link_.noteLoginAnswerPending();
    mostrarEvento(QStringLiteral("Enviando solicitud de entrar al sistema..."));
    link_.soicitarLogin(form_.txtUsuario, form_.txtPassword);
    startEntrarTimer();
    emit changed();
}

// The no-answer notice appears only if no login answer was recorded by the time five seconds have
// passed.
void LoginController::timerActivarBtnEntrar_Timer() {
    form_.bntEntrarEnabled = true;
    if (!link_.state().respuestaLoginRecibida)
        mostrarEvento(QStringLiteral("Sin respuesta del servidor."));
    entrarTimerActive_ = false;
    timerActivarBtnEntrar_.stop();
    emit changed();
}

// While the link is up and nobody is logged in with the box ticked, the automatic login runs on
// every tick. If the session is logged in but neither synchronised nor syncing, the status text is
// left as it was.
void LoginController::Timer1_Timer(bool capsLockOn) {
    const LinkState& s = link_.state();
    if (s.conectadoAlServidor) {
        if (!form_.loginControlsEnabled) habilitar_ControlesPorConexion();
        if (!s.logueado) {
            form_.lblEstado = QStringLiteral("Conexion OK");
            if (form_.chAutoLogin) ejecutar_Autologin();
        } else if (s.sincronizado) {
            form_.lblEstado = QStringLiteral("Sincronizado OK");
        } else if (s.sincronizacionSolicitada) {
            form_.lblEstado = QStringLiteral("Sincronizando...");
        }
    } else {
        if (!form_.lblEstado.contains(QStringLiteral("Buscando")))
            form_.lblEstado = QStringLiteral("Buscando");
        form_.lblEstado += u'.';
        if (form_.lblEstado == u"Buscando....") form_.lblEstado = QStringLiteral("Buscando.");
        if (form_.loginControlsEnabled) dehabilitar_ControlesPorDesconexion();
    }
    form_.capsLockWarning = capsLockOn;
    // While caps lock is on, the colours flip on every tick, so the warning blinks. When caps lock
    // goes off they return to unswapped.
    form_.capsLockColoursSwapped = capsLockOn && !form_.capsLockColoursSwapped;
    emit changed();
}

void LoginController::ejecutar_Autologin() {
    form_.txtUsuario = lastUser();
    form_.txtPassword = storedPassword();
    // Both boxes must be non-blank after trimming. Otherwise nothing is sent and the failure is
    // only logged.
    if (!form_.txtUsuario.trimmed().isEmpty() && !form_.txtPassword.trimmed().isEmpty()) {
        const QString text = QStringLiteral("Ejecucion de AutoLogin. Usuario: ") + form_.txtUsuario;
        mostrarEvento(text);
        WriteEventLog(text);
        bntEntrar_Click();
    } else {
        mostrarEvento(QStringLiteral("Imposibl Ejecucion de AutoLogin. Usuario: ") +
                      form_.txtUsuario);
        WriteEventLog(QStringLiteral("Imposible Ejecucion de AutoLogin. Usuario: ") +
                      form_.txtUsuario);
    }
}

void LoginController::guardar_Datos_Autologin() {
    // What is remembered is the session that the server accepted, never what
    // the boxes hold: the confirmation that follows synchronisation arrives
    // after the password box was emptied.
    const LinkState& s = link_.state();
    if (s.User_Logueado.isEmpty() || s.sessionPassword.isEmpty()) return;
    store_.save(s.User_Logueado, s.sessionPassword);
}

// The timers are stopped first, so a late tick cannot report "no answer" after the reply.
// Credentials are saved only with auto-login ticked. The form then goes back to login mode with
// both password boxes empty.
void LoginController::recibiConfirmacionDeOK() {
    stopAnswerTimers();
    if (form_.chAutoLogin) guardar_Datos_Autologin();
    changingPassword_ = false;
    form_.passwordNewVisible = false;
    form_.txtPasswordNew.clear();
    form_.cambiarVisible = false;
    form_.txtUsuario = lastUser();
    form_.txtPassword.clear();
    form_.bntEntrarVisible = true;
    form_.bntEntrarEnabled = true;
    form_.boxesEnabled = true;
    form_.autoLoginEnabled = true;
    form_.cancelarVisible = false;
    emit changed();
}

// changingPassword_ picks the mode. During a password change, Cambiar and Cancelar come back and
// Entrar stays hidden.
void LoginController::recibi_UnaRespuestaBAD() {
    stopAnswerTimers();
    form_.bntEntrarEnabled = true;
    if (changingPassword_) {
        form_.cambiarVisible = true;
        form_.cambiarEnabled = true;
        form_.bntEntrarVisible = false;
        form_.cancelarVisible = true;
    } else {
        form_.bntEntrarVisible = true;
    }
    emit changed();
}

// The user box is set to the logged-in user, so the change applies to the current session.
void LoginController::habilitar_ControlesPorCambioDeContrasena() {
    changingPassword_ = true;
    form_.passwordNewVisible = true;
    form_.txtPasswordNew.clear();
    form_.bntEntrarVisible = false;
    form_.txtUsuario = link_.state().User_Logueado;
    form_.txtPassword.clear();
    form_.cambiarVisible = true;
    form_.cambiarEnabled = true;
    form_.cancelarVisible = true;
    emit changed();
}

void LoginController::habilitar_ControlesPorCambioDeUsuario() {
    changingPassword_ = false;
    form_.txtUsuario.clear();
    form_.txtPassword.clear();
    form_.boxesEnabled = true;
    form_.autoLoginEnabled = true;
    // Unticking also writes "0" if the box was ticked.
    chAutoLogin_Click(false);
    form_.bntEntrarVisible = true;
    form_.bntEntrarEnabled = true;
    form_.cancelarVisible = true;
    emit changed();
}

// The auto-login tick is left as it was.
void LoginController::deshabilitar_XCancelar() {
    changingPassword_ = false;
    form_.passwordNewVisible = false;
    form_.txtPasswordNew.clear();
    form_.cambiarVisible = false;
    form_.txtUsuario.clear();
    form_.txtPassword.clear();
    form_.boxesEnabled = true;
    form_.bntEntrarVisible = true;
    form_.bntEntrarEnabled = true;
    form_.cancelarVisible = false;
    emit changed();
}

// The typed current password is checked against the session password locally, before anything is
// sent. failedAttempts_ returns to 0 only after a match. On the third mismatch, last becomes true,
// the message is system-modal and the program is asked to close.
void LoginController::BtnCambiarContrasena_Click() {
    if (form_.txtPassword.isEmpty()) {
        emit messageRequested(Message::EnterCurrentPassword, false);
        return;
    }
    if (form_.txtPasswordNew.isEmpty()) {
        emit messageRequested(Message::EnterNewPassword, false);
        return;
    }
    if (form_.txtPassword != link_.state().sessionPassword) {
        ++failedAttempts_;
        // The box is emptied and changed() is emitted before the message, so the window shows it
        // cleared while the box is up.
        form_.txtPassword.clear();
        emit changed();
        const bool last = failedAttempts_ >= kFailedAttemptsAllowed;
        emit messageRequested(Message::WrongCurrentPassword, last);
        if (last) emit closeProgramRequested();
        return;
    }
    failedAttempts_ = 0;
    form_.cambiarEnabled = false;
    mostrarEvento(QStringLiteral("Enviando solicitud de cambiar contraseña..."));
    // Cleared before asking: the request pumps the message loop, and an answer
    // arriving meanwhile must not be forgotten.
    link_.noteChangeAnswerPending();
    link_.soicitarCambioContrasena(form_.txtUsuario, form_.txtPassword, form_.txtPasswordNew);
    cambiarTimerActive_ = true;
    if (runTimers_) timerActivarBtnCambiarContrasena_.start();
    emit changed();
}

// The no-answer notice appears only if no answer to the password change was recorded.
void LoginController::timerActivarBtnCambiarContrasena_Timer() {
    form_.cambiarEnabled = true;
    if (!link_.state().respuestaCambioPassRecibida)
        mostrarEvento(QStringLiteral("Sin respuesta del servidor."));
    cambiarTimerActive_ = false;
    timerActivarBtnCambiarContrasena_.stop();
    emit changed();
}

void LoginController::BtnSalir_Click() {
    WriteEventLog(QStringLiteral("Formulario Acceder al Sistema - Salir voluntario del Sistema"));
    emit closeProgramRequested();
}

// Each click toggles between the small and the large window.
void LoginController::BtnMasInfo_Click() {
    form_.large = !form_.large;
    emit changed();
}

} // namespace qarn
