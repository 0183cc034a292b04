#include "shell/MDIFormPrincipal.h"

#include "core/Paths.h"
#include "core/ProgramFolder.h"
#include "history/window/FrmHistorial.h"
#include "platform/ProcessExit.h"
#include "platform/WindowServices.h"
#include "script/ScriptFunctions.h"
#include "shell/AlarmMonitorHandle.h"
#include "shell/FrmAbout.h"
#include "shell/LoginWindowHandle.h"
#include "shell/ProjectScriptHost.h"
#include "shell/SessionAccess.h"
#include "shell/TransparentForm.h"
#include "shell/UserTitles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>

namespace qarn {

namespace {

const QString kAtencion = QStringLiteral("Atencion");

// The frame's icon when the installation gives none: the tray needs one.
QIcon stationIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x6f, 0xb2));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 28, 28);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(pixmap);
}

} // namespace

MDIFormPrincipal::MDIFormPrincipal(QWidget* parent)
    : QMainWindow(parent), registry_(ProjectRegistry::Services{}) {
    setObjectName(QStringLiteral("MDIFormPrincipal"));
    setWindowTitle(QStringLiteral("Qarn"));
    if (windowIcon().isNull()) setWindowIcon(stationIcon());
    mdiArea_ = new QMdiArea(this);
    setCentralWidget(mdiArea_);
    mdiArea_->viewport()->installEventFilter(this);

    ProjectRegistry::Services& services = registry_.services();
    services.wait = &waitWindow_;
    services.dialogs = &defaultDialogs_;
    services.terminate = [](ExitCode code) { EndProcess(int(code)); };
    services.refreshTitles = [this] { RefrescarUsers_logueado(); };

    database_.setSaveFileChooser(
        [this](const QString& title, const QString& filter, const QString& proposedName) {
            return dialogs().chooseSaveFile(title, filter, proposedName);
        });
    setPrinterList(PrinterList::system());

    timer_Control_E = new QTimer(this);
    timer_Control_E->setObjectName(QStringLiteral("timer_Control_E"));
    timer_Control_E->setSingleShot(true);
    timer_Control_E->setInterval(0);
    connect(timer_Control_E, &QTimer::timeout, this, [this] {
        timer_Control_E->stop();
        // Not while a project opens or after it closed: the slot may hold
        // another display by now, or none.
        if (registry_.projectLoaded()) registry_.Unload_PANTALLA(slotToReload_);
    });

    createMenus();
    // The load sequence: icon and programs, an empty registry, the hot keys.
    Enviar_alSystray();
    registry_.Descargar_Pantallas_And_Vector();
    registerHotKeys();
}

MDIFormPrincipal::~MDIFormPrincipal() = default;

void MDIFormPrincipal::setDialogs(OperatorDialogs* dialogs) {
    dialogs_ = dialogs;
    registry_.services().dialogs = &this->dialogs();
}

void MDIFormPrincipal::setTerminator(std::function<void(ExitCode)> terminate) {
    registry_.services().terminate = std::move(terminate);
}

QAction* MDIFormPrincipal::addCommand(const char* objectName, const QString& text,
                                      void (MDIFormPrincipal::*command)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, command);
    return action;
}

void MDIFormPrincipal::createMenus() {
    QAction* mnuLogin =
        addCommand("MnuLogin", QStringLiteral("Cambiar de usuario..."), &MDIFormPrincipal::login);
    QAction* mnuLogOff =
        addCommand("MnuLogOff", QStringLiteral("Logout"), &MDIFormPrincipal::logOffCommand);
    QAction* mnuPassword = addCommand("MnuCambiarPassword", QStringLiteral("Cambiar contraseña..."),
                                      &MDIFormPrincipal::pass);
    QAction* mnuReopen = addCommand("MnuVolverAbrirProyPredeterminado",
                                    QStringLiteral("Reabrir proyecto predeterminado"),
                                    &MDIFormPrincipal::reopenDefaultProject);
    QAction* mnuOpenOther =
        addCommand("ManuAbrirOtroProy", QStringLiteral("Abrir otro proyecto..."),
                   &MDIFormPrincipal::openOtherProject);
    QAction* mnuClose =
        addCommand("MnuCerrar", QStringLiteral("Cerrar proyecto"), &MDIFormPrincipal::closeProject);
    QAction* mnuRestartQarn = addCommand("MnuRestartQarn", QStringLiteral("Restart Qarn"),
                                         &MDIFormPrincipal::confirmedRestartQarn);
    QAction* mnuShutdownQarn = addCommand("MnuShutdownQarn", QStringLiteral("Shutdown Qarn"),
                                          &MDIFormPrincipal::confirmedShutdownQarn);
    QAction* mnuRestartSystem = addCommand("MnuRestartSystem", QStringLiteral("Restart System"),
                                           &MDIFormPrincipal::confirmedRestartSystem);
    QAction* mnuShutdownSystem = addCommand("MnuShutdownSystem", QStringLiteral("Shutdown System"),
                                            &MDIFormPrincipal::confirmedShutdownSystem);
    QAction* mnuSalir =
        addCommand("MnuSalir", QStringLiteral("Salir"), &MDIFormPrincipal::ShutdownQarn);
    QAction* mnuAbout =
        addCommand("MnuAbout", QStringLiteral("Acerca de Qarn..."), &MDIFormPrincipal::About);
    QAction* mnuHistory = addCommand("MnuHistoricos", QStringLiteral("Historicos de alarmas..."),
                                     &MDIFormPrincipal::openHistory);

    QMenu* project = menuBar()->addMenu(QStringLiteral("Proyecto"));
    project->setObjectName(QStringLiteral("MnuProyecto"));
    project->addActions({mnuReopen, mnuOpenOther, mnuClose});

    QMenu* connection = menuBar()->addMenu(QStringLiteral("Conexión"));
    connection->setObjectName(QStringLiteral("MnuConeccionKORAX"));
    QMenu* loginOptions = connection->addMenu(QStringLiteral("Login"));
    loginOptions->setObjectName(QStringLiteral("MnuOpcionesLogin"));
    loginOptions->addActions({mnuLogin, mnuLogOff, mnuPassword});

    QMenu* options = menuBar()->addMenu(QStringLiteral("Opciones"));
    options->setObjectName(QStringLiteral("MnuOptions"));
    options->addAction(mnuHistory);
    options->addSeparator();
    options->addActions({mnuRestartQarn, mnuShutdownQarn});
    options->addSeparator();
    options->addActions({mnuRestartSystem, mnuShutdownSystem});
    options->addSeparator();
    options->addAction(mnuSalir);

    programsMenu_ = menuBar()->addMenu(QStringLiteral("Programas"));
    programsMenu_->setObjectName(QStringLiteral("MnuPrograms"));
    addProgramItem()->setVisible(false); // the design-time item 0

    QMenu* help = menuBar()->addMenu(QStringLiteral("?"));
    help->addAction(mnuAbout);

    popUp_ = new QMenu(this);
    popUp_->setObjectName(QStringLiteral("MnuPopUp"));
    popUp_->addActions({mnuLogin, mnuLogOff, mnuPassword});
    popUp_->addSeparator();
    popUp_->addActions({mnuReopen, mnuOpenOther, mnuClose});
    popUp_->addSeparator();
    popUp_->addActions({mnuRestartQarn, mnuShutdownQarn, mnuRestartSystem, mnuShutdownSystem});
    popUp_->addSeparator();
    popUp_->addActions({mnuAbout, mnuSalir});
}

namespace {

// The history window's boxes go through the main window's dialogs (which the
// shell's tests answer); saving and opening the workbook are the desktop's.
class MainWindowHistoryDialogs : public DesktopHistoryDialogs {
public:
    MainWindowHistoryDialogs(QWidget* parent, std::function<OperatorDialogs&()> dialogs)
        : DesktopHistoryDialogs(parent), dialogs_(std::move(dialogs)) {}
    void critical(const QString& text) override {
        dialogs_().critical(QStringLiteral("Atencion"), text);
    }
    void information(const QString& text) override {
        dialogs_().information(QStringLiteral("Atencion"), text);
    }

private:
    std::function<OperatorDialogs&()> dialogs_;
};

} // namespace

void MDIFormPrincipal::openHistory() {
    if (!historyDialogs_)
        historyDialogs_ = std::make_unique<MainWindowHistoryDialogs>(
            this, [this]() -> OperatorDialogs& { return dialogs(); });
    if (!history_) {
        FrmHistorial::Context context;
        context.dialogs = historyDialogs_.get();
        context.projectFolder = Paths::folderWithSeparator(registry_.currentProjectPath());
        context.variableNames = historyVariableNames_;
        context.icon = windowIcon();
        auto* window = new FrmHistorial(std::move(context), this);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        history_ = window;
    }
    history_->show();
    history_->raise();
    history_->activateWindow();
}

void MDIFormPrincipal::Enviar_alSystray() {
    AddTrayIcon();
    BuildProgramsMenu();
}

void MDIFormPrincipal::AddTrayIcon() {
    tray_ = new QSystemTrayIcon(windowIcon(), this);
    tray_->setObjectName(QStringLiteral("TrayIcon"));
    tray_->setToolTip(QStringLiteral(" DobleClick "));
    // A press of either button pops the menu up; a double click does nothing.
    connect(tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context)
                    popUp_->popup(QCursor::pos());
            });
    if (QSystemTrayIcon::isSystemTrayAvailable()) tray_->show();
}

void MDIFormPrincipal::RemoveTrayIcon() {
    Refresh();
    if (tray_) tray_->hide();
    Refresh();
}

void MDIFormPrincipal::registerHotKeys() {
    // Application-wide: they work while any window of the runtime is active.
    auto* reload = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    reload->setObjectName(QStringLiteral("HotKeyReload"));
    reload->setContext(Qt::ApplicationShortcut);
    connect(reload, &QShortcut::activated, this, &MDIFormPrincipal::hotKeyReload);
    auto* restart = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    restart->setObjectName(QStringLiteral("HotKeyRestartSystem"));
    restart->setContext(Qt::ApplicationShortcut);
    connect(restart, &QShortcut::activated, this, &MDIFormPrincipal::RestartSystem);
}

bool MDIFormPrincipal::eventFilter(QObject* watched, QEvent* event) {
    // Polished, not added: a window in the frame is added while still being built.
    if (watched == mdiArea_->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto* subWindow =
                qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
            keepHotKeysFrom(subWindow);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIFormPrincipal::keepHotKeysFrom(QMdiSubWindow* subWindow) {
    // A window in the frame closes itself on the platform's close keys, which
    // include Ctrl+W on Linux desktops: that would close a display (or make
    // the key ambiguous) instead of reloading the project.
    QMenu* systemMenu = subWindow->systemMenu();
    if (!systemMenu) return;
    const QKeySequence reloadKey(Qt::CTRL | Qt::Key_W);
    for (QAction* action : systemMenu->actions()) {
        QList<QKeySequence> shortcuts = action->shortcuts();
        if (shortcuts.removeAll(reloadKey) > 0) action->setShortcuts(shortcuts);
    }
}

void MDIFormPrincipal::hotKeyReload() {
    // Also arrives while a project is opening (loading lets events run): the
    // project-loaded flag keeps it out until the registry is complete.
    if (connectedAndLoggedIn() && registry_.projectLoaded()) registry_.ReLoad();
}

QAction* MDIFormPrincipal::addProgramItem() {
    const auto index = programItems_.size();
    QAction* item = programsMenu_->addAction(QString());
    item->setObjectName(QStringLiteral("MnuProgramsPrograma"));
    item->setProperty("index", index);
    connect(item, &QAction::triggered, this, [this, index] {
        if (index < programEntries_.size()) emit programChosen(programEntries_[index]);
    });
    programItems_.append(item);
    return item;
}

void MDIFormPrincipal::BuildProgramsMenu() {
    programEntries_ = readProgramEntries(ProgramFolder::file(QStringLiteral("Config_StartUp.ini")),
                                         ProgramFolder::executableName());
    for (qsizetype i = 0; i < programEntries_.size(); ++i) {
        QAction* item = programItems_[i];
        item->setText(programEntries_[i].titulo);
        item->setVisible(true);
        addProgramItem()->setVisible(false);
    }
}

bool MDIFormPrincipal::connectedAndLoggedIn() const {
    return session_ && session_->logueado() && session_->conectadoAlServidor();
}

void MDIFormPrincipal::login() {
    if (LoginWindowHandle* login = loginWindow()) {
        login->habilitar_ControlesPorCambioDeUsuario();
        login->show();
    }
}

void MDIFormPrincipal::pass() {
    if (!connectedAndLoggedIn()) {
        dialogs().critical(
            kAtencion,
            QStringLiteral(
                "Debe estar conectado y logueado, Para acceder a cambiar la contraseña"));
        return;
    }
    if (LoginWindowHandle* login = loginWindow()) {
        login->habilitar_ControlesPorCambioDeContrasena();
        login->show();
    }
}

QString MDIFormPrincipal::user() const {
    return session_ ? session_->User_Logueado() : QString();
}

void MDIFormPrincipal::LogOff() {
    if (session_) session_->clearUser();
    RefrescarUsers_logueado();
}

void MDIFormPrincipal::logOffCommand() {
    if (!dialogs().confirm(QStringLiteral("Logout"), QStringLiteral("Logout: Esta seguro?")))
        return;
    LogOff();
    dialogs().information(kAtencion, QStringLiteral("LogOff Ok"));
}

void MDIFormPrincipal::RefrescarUsers_logueado() {
    const QString name = user();
    setWindowTitle(UserTitles::mainWindow(name));
    for (DisplayWindowHandle* display : registry_.windows()) {
        if (display->titleSwitch() == QLatin1String("SI"))
            display->setWindowTitle(UserTitles::displayWindow(display->titleText(), name));
    }
    if (AlarmMonitorHandle* alarms = alarmMonitor())
        alarms->setTitle(UserTitles::alarmMonitor(name));
}

void MDIFormPrincipal::reopenDefaultProject() {
    if (!connectedAndLoggedIn()) {
        dialogs().critical(
            kAtencion,
            QStringLiteral(
                "Desconectado y No logueado con servidor principal, Imposible reabrir proyecto."));
        return;
    }
    registry_.ReLoad();
}

void MDIFormPrincipal::openOtherProject() {
    if (connectedAndLoggedIn()) registry_.Inciar_OtraAplicacion();
}

void MDIFormPrincipal::closeProject() {
    if (registry_.nextFreeSlot() < 1) {
        dialogs().warning(kAtencion, QStringLiteral("No hay proyecto abierto"));
        return;
    }
    registry_.Descargar_Pantallas_And_Vector();
    dialogs().warning(kAtencion, QStringLiteral("Proyecto Cerrado OK!"));
}

void MDIFormPrincipal::confirmedRestartQarn() {
    if (dialogs().confirm(QStringLiteral("Restart Qarn"),
                          QStringLiteral("Restart Qarn: Esta seguro?")))
        RestartQarn();
}

void MDIFormPrincipal::confirmedShutdownQarn() {
    if (dialogs().confirm(QStringLiteral("Shutdown Qarn"),
                          QStringLiteral("Shutdown Qarn: Esta seguro?")))
        ShutdownQarn();
}

void MDIFormPrincipal::confirmedRestartSystem() {
    if (dialogs().confirm(QStringLiteral("Restart System"),
                          QStringLiteral("Restart System: Esta seguro?")))
        RestartSystem();
}

void MDIFormPrincipal::confirmedShutdownSystem() {
    if (dialogs().confirm(QStringLiteral("Shutdown System"),
                          QStringLiteral("Shutdown System: Esta seguro?")))
        ShutdownSystem();
}

void MDIFormPrincipal::RestartQarn() {
    RemoveTrayIcon();
    // The successor waits for this process to be gone: started beside it, it
    // would take this one for a second instance and refuse to run.
    if (processActions_.startSuccessor) processActions_.startSuccessor();
    if (processActions_.endProcess) processActions_.endProcess(0);
}

void MDIFormPrincipal::ShutdownQarn() {
    RemoveTrayIcon();
    if (processActions_.endProcess) processActions_.endProcess(0);
}

void MDIFormPrincipal::RestartSystem() {
    if (processActions_.runSibling) processActions_.runSibling(QStringLiteral("Restart"));
    RemoveTrayIcon();
}

void MDIFormPrincipal::ShutdownSystem() {
    if (processActions_.runSibling) processActions_.runSibling(QStringLiteral("Shutdown"));
    RemoveTrayIcon();
}

void MDIFormPrincipal::Refresh() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void MDIFormPrincipal::About() {
    if (!about_) about_ = new FrmAbout(this);
    about_->show();
    about_->raise();
}

QString MDIFormPrincipal::RINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                               const QString& sDef) {
    return ScriptFunctions::RINI(ruINI, scc, Keyini, sDef);
}

void MDIFormPrincipal::WINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                            const QString& Val) {
    ScriptFunctions::WINI(ruINI, scc, Keyini, Val);
}

QString MDIFormPrincipal::FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO) {
    return ScriptFunctions::FORMATO(Texto, FORMATO_TEXTO);
}

void MDIFormPrincipal::setPrinterList(PrinterList printers) {
    delete currentPrinter_;
    delete printers_;
    printers_ = new PrinterChoice(std::move(printers), this);
    currentPrinter_ = new Printer(printers_, printers_);
}

void MDIFormPrincipal::SetTransparentForm(QWidget* window, const QString& percent) {
    qarn::SetTransparentForm(window, percent, alarmMonitor());
}

void MDIFormPrincipal::SetTransparentForm(QObject* window, const QString& percent) {
    QWidget* widget = qobject_cast<QWidget*>(window);
    if (!widget && alarmMonitor()) widget = alarmMonitor()->windowOf(window);
    SetTransparentForm(widget, percent);
}

bool MDIFormPrincipal::SetTopMostDisplay(const QString& displayName) {
    const QString upper = displayName.toUpper();
    if (!registry_.Ya_EXISTE_Pantalla(upper)) return false;
    ProjectScriptHost* scripts = registry_.services().scripts;
    QWidget* window = scripts ? scripts->evalWindow(upper + QStringLiteral(".hWnd")) : nullptr;
    if (window) {
        // A display inside the frame can only rise above its siblings there.
        if (window->isWindow())
            SetWindowTopMost(window->windowHandle(), true);
        else
            window->raise();
    }
    return true;
}

void MDIFormPrincipal::requestDisplayReload(int slot) {
    slotToReload_ = slot;
    timer_Control_E->start();
}

void MDIFormPrincipal::closeEvent(QCloseEvent* event) {
    // The frame's close box does nothing: operators leave through the exit commands.
    event->ignore();
}

} // namespace qarn
