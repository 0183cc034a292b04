/*
 * Builds the login window's widgets and keeps them in step with a LoginController. Edits and
 * clicks go straight to controller slots, and each changed signal makes mirror copy the
 * controller's Form onto the widgets. Messages and the request to end the program come back as
 * controller signals and go through two replaceable functions. The ConnectionManager decides when
 * the window shows or hides, and the window refuses to close until allowClose is called.
 */
#include "link/window/frmAccederAlSistema.h"

#include "core/Idiomas.h"
#include "link/ConnectionManager.h"
#include "platform/CapsLock.h"
#include "platform/ProcessExit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qarn {

namespace {
// Collapsed and expanded window sizes; the expanded one leaves room for the event box.
constexpr QSize kNormalSize(360, 260);
constexpr QSize kLargeSize(360, 480);

// Sets the object name and hands the widget back, so each member is made and named in one
// expression.
template <class W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}
} // namespace

frmAccederAlSistema::frmAccederAlSistema(ConnectionManager& link, QWidget* parent)
    : QWidget(parent), controller_(link) {
    setObjectName(QStringLiteral("frmAccederAlSistema"));
    setWindowTitle(QStringLiteral("Acceder al Sistema"));

    frameLogin_ = named(new QGroupBox(this), QStringLiteral("FrameLogin"));
    txtUsuario_ = named(new QLineEdit, QStringLiteral("txtUsuario"));
    txtPassword_ = named(new QLineEdit, QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtPasswordNew_ = named(new QLineEdit, QStringLiteral("txtPasswordNew"));
    txtPasswordNew_->setEchoMode(QLineEdit::Password);
    labelPasswordNueva_ =
        named(new QLabel(QStringLiteral("Nueva")), QStringLiteral("labelPasswordNueva"));
    chAutoLogin_ =
        named(new QCheckBox(QStringLiteral("Login automatico")), QStringLiteral("chAutoLogin"));
    bntEntrar_ = named(new QPushButton(QStringLiteral("Entrar")), QStringLiteral("bntEntrar"));
    btnCambiarContrasena_ =
        named(new QPushButton(QStringLiteral("Cambiar")), QStringLiteral("BtnCambiarContraseña"));
    btnCancelar_ =
        named(new QPushButton(QStringLiteral("Cancelar")), QStringLiteral("BtnCancelar"));
    btnSalir_ = named(new QPushButton(QStringLiteral("Salir")), QStringLiteral("BtnSalir"));
    btnAbout_ = named(new QPushButton(QStringLiteral("Acerca de")), QStringLiteral("BtnAbout"));
    btnMasInfo_ = named(new QPushButton(QStringLiteral("+")), QStringLiteral("BtnMasInfo"));
    lblEstado_ = named(new QLabel, QStringLiteral("lblEstado"));
    lblBloqMayusActivado_ = named(new QLabel(QStringLiteral("Bloq Mayus activado")),
                                  QStringLiteral("lblBloqMayusActivado"));
    // Needed for the Window colour that mirror sets in the palette to paint the label's
    // background.
    lblBloqMayusActivado_->setAutoFillBackground(true);
    txtEventos_ = named(new QPlainTextEdit, QStringLiteral("txtEventos"));
    txtEventos_->setReadOnly(true);
    progressBar1_ = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes the bar run as a busy indicator with no percentage.
    progressBar1_->setRange(0, 0);
    progressBar1_->setTextVisible(false);

    auto* grid = new QGridLayout(frameLogin_);
    grid->addWidget(new QLabel(QStringLiteral("Usuario")), 0, 0);
    grid->addWidget(txtUsuario_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Contraseña")), 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    grid->addWidget(labelPasswordNueva_, 2, 0);
    grid->addWidget(txtPasswordNew_, 2, 1);
    grid->addWidget(chAutoLogin_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bntEntrar_, btnCambiarContrasena_, btnCancelar_})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 2);

    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {btnSalir_, btnAbout_, btnMasInfo_})
        bottom->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblEstado_);
    column->addWidget(progressBar1_);
    column->addWidget(frameLogin_);
    column->addWidget(lblBloqMayusActivado_);
    column->addLayout(bottom);
    column->addWidget(txtEventos_);

    // Defaults that setProgramCloser and setMessenger replace; the closeProgramRequested
    // connection calls through closeProgram_ when the signal arrives, so a later replacement still
    // takes effect.
    closeProgram_ = [] { CloseProgram(); };
    messenger_ = [this](const QString& text, bool critical, bool systemModal) {
        QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Warning,
                        QStringLiteral("Atencion"), text, QMessageBox::Ok, this);
        // A systemModal message blocks every window of the application, not only this one.
        if (systemModal) box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    };

    // The controller is given the platform's Caps Lock query as the source for the warning that
    // mirror shows.
    controller_.setCapsLockSource(&CapsLockOn);
    connect(&controller_, &LoginController::changed, this, &frmAccederAlSistema::mirror);
    connect(&controller_, &LoginController::messageRequested, this,
            &frmAccederAlSistema::showMessage);
    connect(&controller_, &LoginController::closeProgramRequested, this,
            [this] { closeProgram_(); });
    // The link, not the controller, decides visibility; the isVisible check keeps a repeated
    // request from showing the window again.
    connect(&link, &ConnectionManager::loginWindowShowRequested, this, [this] {
        if (!isVisible()) show();
    });
    connect(&link, &ConnectionManager::loginWindowHideRequested, this, &QWidget::hide);

    // textEdited fires only for the user's typing, not for setText, so the text mirror sets is not
    // echoed back into the controller.
    connect(txtUsuario_, &QLineEdit::textEdited, &controller_, &LoginController::setUsuario);
    connect(txtPassword_, &QLineEdit::textEdited, &controller_, &LoginController::setPassword);
    connect(txtPasswordNew_, &QLineEdit::textEdited, &controller_,
            &LoginController::setPasswordNew);
    // clicked, unlike toggled, is not emitted by setChecked, so mirror's update does not reach
    // chAutoLogin_Click.
    connect(chAutoLogin_, &QCheckBox::clicked, &controller_, &LoginController::chAutoLogin_Click);
    connect(bntEntrar_, &QPushButton::clicked, &controller_, &LoginController::bntEntrar_Click);
    connect(btnCambiarContrasena_, &QPushButton::clicked, &controller_,
            &LoginController::BtnCambiarContrasena_Click);
    connect(btnCancelar_, &QPushButton::clicked, &controller_, &LoginController::BtnCancelar_Click);
    connect(btnSalir_, &QPushButton::clicked, &controller_, &LoginController::BtnSalir_Click);
    connect(btnMasInfo_, &QPushButton::clicked, &controller_, &LoginController::BtnMasInfo_Click);
    connect(btnAbout_, &QPushButton::clicked, this, [this] {
        QMessageBox::about(this, QStringLiteral("Atencion"), QStringLiteral("Qarn"));
    });
    AplicarIdioma(this);
    // Fills the widgets once from the controller's initial form, before any changed signal
    // arrives.
    mirror();
}

void frmAccederAlSistema::load(bool runTimers) {
    controller_.load(runTimers);
}

void frmAccederAlSistema::mirror() {
    // Keeps mirror from running again inside itself if a widget change reaches the controller and
    // it emits changed during the copy.
    if (mirroring_) return;
    mirroring_ = true;
    const LoginController::Form& f = controller_.form();
    auto setText = [](QLineEdit* edit, const QString& text) {
        // Only differing text is set, since setText on equal text would still move the cursor and
        // drop the selection.
        if (edit->text() != text) edit->setText(text);
    };
    setText(txtUsuario_, f.txtUsuario);
    setText(txtPassword_, f.txtPassword);
    setText(txtPasswordNew_, f.txtPasswordNew);
    chAutoLogin_->setChecked(f.chAutoLogin);
    chAutoLogin_->setEnabled(f.autoLoginEnabled);
    txtPasswordNew_->setVisible(f.passwordNewVisible);
    labelPasswordNueva_->setVisible(f.passwordNewVisible);
    bntEntrar_->setVisible(f.bntEntrarVisible);
    bntEntrar_->setEnabled(f.bntEntrarEnabled);
    btnCambiarContrasena_->setVisible(f.cambiarVisible);
    btnCambiarContrasena_->setEnabled(f.cambiarEnabled);
    btnCancelar_->setVisible(f.cancelarVisible);
    txtUsuario_->setEnabled(f.boxesEnabled);
    txtPassword_->setEnabled(f.boxesEnabled);
    frameLogin_->setEnabled(f.loginControlsEnabled);
    lblEstado_->setText(f.lblEstado);
    lblBloqMayusActivado_->setVisible(f.capsLockWarning);
    QPalette p = lblBloqMayusActivado_->palette();
    // The warning is black on yellow, or yellow on black while the controller sets
    // capsLockColoursSwapped.
    p.setColor(QPalette::Window, f.capsLockColoursSwapped ? Qt::black : Qt::yellow);
    p.setColor(QPalette::WindowText, f.capsLockColoursSwapped ? Qt::yellow : Qt::black);
    lblBloqMayusActivado_->setPalette(p);
    // Replaced and scrolled to the bottom only on a change, so the newest events stay in view
    // without the scroll being reset on every mirror.
    if (txtEventos_->toPlainText() != f.txtEventos) {
        txtEventos_->setPlainText(f.txtEventos);
        txtEventos_->verticalScrollBar()->setValue(txtEventos_->verticalScrollBar()->maximum());
    }
    btnMasInfo_->setText(f.large ? QStringLiteral("-") : QStringLiteral("+"));
    // Resizes on the first mirror and whenever the large flag flips, so a window the user resized
    // keeps its size across other updates; the event box shows only in the large form.
    if (!sized_ || shownLarge_ != f.large) {
        sized_ = true;
        shownLarge_ = f.large;
        txtEventos_->setVisible(f.large);
        resize(f.large ? kLargeSize : kNormalSize);
    }
    mirroring_ = false;
}

void frmAccederAlSistema::showMessage(LoginController::Message message, bool systemModal) {
    // Only a wrong current password and a damaged password are shown as critical; any other
    // message is a warning.
    const bool critical = message == LoginController::Message::WrongCurrentPassword ||
                          message == LoginController::Message::PasswordDamaged;
    messenger_(LoginController::messageText(message), critical, systemModal);
}

// Ignores every close request until allowClose has been called.
void frmAccederAlSistema::closeEvent(QCloseEvent* event) {
    if (closing_)
        event->accept();
    else
        event->ignore();
}

} // namespace qarn
