/*
 * Wires the alarm monitor into the station. The monitor and its window live in a private bundle.
 * The constructor registers this object with the main window as its alarm handle, keeps the
 * monitor's user in step with the main link's logged-in user, and adds an Alarmas menu and a
 * status-bar banner. The screen registry then drives it through loadAndShow, setTitle, setTopMost
 * and close. The destructor unregisters this object and deletes the menu and banner before the
 * monitor they use is destroyed.
 */
#include "shell/StationAlarms.h"

#include "alarms/AlarmMonitor.h"
#include "alarms/window/FrmClienteAlarmas.h"
#include "core/Configuracion.h"
#include "core/Paths.h"
#include "link/ConnectionManager.h"
#include "link/window/frmConexion.h"
#include "shell/AlarmBanner.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/ServerLink.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

namespace qarn {

struct StationAlarms::Parts {
    Parts(MDIFormPrincipal& main, ServerLink& link)
        : mainWindow(main), serverLink(link), window(monitor) {}

    MDIFormPrincipal& mainWindow;
    ServerLink& serverLink;
    AlarmMonitor monitor;
    FrmClienteAlarmas window;
    // Guarded pointers become null if the menu bar or status bar deletes these first, so the
    // destructor's deletes then do nothing.
    QPointer<AlarmBanner> banner;
    QPointer<QMenu> menu;
};

StationAlarms::StationAlarms(MDIFormPrincipal& mainWindow, ServerLink& serverLink)
    : parts_(std::make_unique<Parts>(mainWindow, serverLink)) {
    mainWindow.setAlarmMonitor(this);
    AlarmMonitor& monitor = parts_->monitor;
    // Sets the user once now, since the signal below only reports later changes.
    followUser();
    // The monitor is the receiver, so the connection goes away with the monitor.
    QObject::connect(&serverLink.conexion().link(), &ConnectionManager::loggedInUserChanged,
                     &monitor, [this] { followUser(); });

    // The main window's way to the monitor, beside the Programs menu.
    QMenuBar* bar = mainWindow.menuBar();
    auto* menu = new QMenu(QStringLiteral("Alarmas"), bar);
    menu->setObjectName(QStringLiteral("MnuAlarmas"));
    QAction* show = menu->addAction(QStringLiteral("Visor de Alarmas"));
    show->setObjectName(QStringLiteral("MnuVisorAlarmas"));
    QObject::connect(show, &QAction::triggered, &monitor, &AlarmMonitor::Show);
    QAction* silence = menu->addAction(QStringLiteral("Silenciar alarma sonora"));
    silence->setObjectName(QStringLiteral("MnuSilenciarAlarmas"));
    QObject::connect(silence, &QAction::triggered, &monitor, &AlarmMonitor::silence);
    QMenu* programs = mainWindow.findChild<QMenu*>(QStringLiteral("MnuPrograms"));
    // With no MnuPrograms menu the action before is null and the menu is appended at the end of
    // the bar.
    bar->insertMenu(programs ? programs->menuAction() : nullptr, menu);
    parts_->menu = menu;

    parts_->banner = new AlarmBanner(monitor);
    // A stretch of 1 lets the banner take the spare width of the status bar.
    mainWindow.statusBar()->addPermanentWidget(parts_->banner, 1);
}

StationAlarms::~StationAlarms() {
    parts_->mainWindow.setAlarmMonitor(nullptr);
    // Both lean on the monitor, which goes with this.
    delete parts_->banner;
    delete parts_->menu;
}

QObject* StationAlarms::scriptObject() const {
    return &parts_->monitor;
}

AlarmMonitor& StationAlarms::monitor() {
    return parts_->monitor;
}

FrmClienteAlarmas& StationAlarms::window() {
    return parts_->window;
}

void StationAlarms::setHistoryOpener(std::function<void()> open) {
    parts_->window.setHistoryOpener(std::move(open));
}

void StationAlarms::followUser() {
    parts_->monitor.setUser(parts_->serverLink.conexion().link().state().User_Logueado);
}

void StationAlarms::loadAndShow() {
    // The colours live beside the project; when the project could not be
    // opened, beside the one that should have been.
    QString project = parts_->mainWindow.registry().currentProjectPath();
    // No current project path falls back to RutaProyecto from the default project settings.
    if (project.isEmpty())
        project =
            Configuracion::ReadDefaultProjectSetting(QStringLiteral("RutaProyecto"), QString());
    // The user is refreshed before loading, so the monitor loads for whoever is logged in now.
    followUser();
    parts_->monitor.load(Paths::folderWithSeparator(Paths::internal(project)));
    parts_->window.InicioDelFormulario();
    parts_->window.show();
}

void StationAlarms::setTopMost(bool topMost) {
    // Both must hold: topMost true with alwaysOnTop false in the colours leaves the window in the
    // normal stack.
    parts_->window.keepAbove(topMost && parts_->monitor.colours().alwaysOnTop);
}

void StationAlarms::setTitle(const QString& title) {
    // Titles are rewritten whenever the user changes, log-off included.
    followUser();
    parts_->window.setWindowTitle(title);
}

void StationAlarms::setTransparencySlider(int value) {
    parts_->window.setTransparencySlider(value);
}

QWidget* StationAlarms::windowOf(const QObject* object) {
    // Only the monitor maps to a window; any other object gives null.
    return object == &parts_->monitor ? &parts_->window : nullptr;
}

void StationAlarms::close() {
    // Positions are saved while the window is still there, before it is hidden and the monitor
    // unloaded.
    parts_->window.Timer_guardar_psiciones_Timer();
    parts_->window.hide();
    parts_->monitor.unload();
}

} // namespace qarn
