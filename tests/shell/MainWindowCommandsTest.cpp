/*
 * Drives the main window's menu commands, hot keys, tray icon and helper windows, with every
 * collaborator replaced by a fake that writes what it is asked into a shared Journal. Each test
 * triggers an action by object name or by a key press, then compares the journal with the exact
 * sequence of confirmations, process actions and display opens it expects. Parameterised suites
 * cover the system commands, the commands that need the server link, and the reload hot key under
 * each mix of link, login and open project. PlantFixture supplies a plant on disk, so tests
 * needing an open project load the default one through the window's registry.
 */
#include "shell/MDIFormPrincipal.h"

#include "PlantFixture.h"
#include "support/CaseName.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using namespace fakes;

// The main window with every part around it faked, and a plant on disk.
class MainWindowCommandsTest : public ::testing::Test {
protected:
    // Every collaborator is injected before any test triggers anything. The terminator and the
    // three process actions only log, so the "END", "end", "successor" and "sibling" entries in
    // the expected journals come from these lambdas rather than from real processes.
    void SetUp() override {
        window.setSession(&session);
        window.setLoginWindow(&login);
        window.setAlarmMonitor(&alarms);
        window.setErrorList(&errorList);
        window.setScriptHost(&scripts);
        window.setDisplayFactory(&factory);
        window.setDialogs(&dialogs);
        window.setTerminator(
            [this](ExitCode code) { journal << QStringLiteral("END %1").arg(int(code)); });
        ProcessActions actions;
        actions.runSibling = [this](const QString& name) { journal << "sibling " + name; };
        actions.startSuccessor = [this] { journal << "successor"; };
        actions.endProcess = [this](int code) { journal << QStringLiteral("end %1").arg(code); };
        window.setProcessActions(actions);
    }
    // Loads the standard plant as the default project through the registry and requires that it
    // loaded. It then clears the journal, so a test sees only what its own command records.
    void openPlant() {
        plant.setDefaultProject(plant.standardPlant());
        window.registry().Inciar_Aplicacion_Predeterminada();
        ASSERT_TRUE(window.registry().projectLoaded());
        journal.clear();
    }
    // Looks the action up by object name among the window's children. A missing name fails the
    // test and prints that name, instead of crashing on a null pointer.
    void trigger(const char* item) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    // Lets queued work (timers, shortcuts) run until the condition holds.
    template <class Condition> static bool eventually(Condition condition) {
        // Waits at most ten seconds, pumping events in 50 ms slices. The last call to the
        // condition decides the result, so a condition met during the final slice still counts.
        const QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return condition();
    }

    // journal is declared first because the fakes below take it by reference in their
    // initialisers, and members are built in declaration order. window is declared last, so it is
    // destroyed before the fakes it points to.
    Journal journal;
    FakeDisplayFactory factory{journal};
    PlantFixture plant{factory};
    FakeSession session;
    FakeLogin login{journal};
    FakeAlarms alarms{journal};
    FakeErrorList errorList{journal};
    FakeScripts scripts{journal};
    FakeDialogs dialogs{journal};
    MDIFormPrincipal window;
};

// One row of the system-command suite: the test's name, the action's object name, the answer the
// fake dialogs give to any confirmation, and the exact journal expected.
struct CommandCase {
    const char* name;
    const char* item;
    bool answerYes;
    QStringList expected;
    // Lets gtest print a failing case by its name rather than as raw bytes.
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class SystemCommand : public MainWindowCommandsTest,
                      public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SystemCommand, AsksWhereItMustAndDoesOnlyWhatItSays) {
    dialogs.answerYes = GetParam().answerYes;
    trigger(GetParam().item);
    EXPECT_EQ(journal, GetParam().expected);
}

// A declined confirmation logs only the question. Restart Qarn starts the successor and then ends
// with code 0, while the system commands run a sibling named Restart or Shutdown. MnuSalir ends
// with 0 without asking, and MnuLogin opens the login window in user-change mode with no
// confirmation.
INSTANTIATE_TEST_SUITE_P(
    , SystemCommand,
    ::testing::Values(
        CommandCase{"RestartQarn",
                    "MnuRestartQarn",
                    true,
                    {"confirm Restart Qarn / Restart Qarn: Esta seguro?", "successor", "end 0"}},
        CommandCase{"RestartQarnDeclined",
                    "MnuRestartQarn",
                    false,
                    {"confirm Restart Qarn / Restart Qarn: Esta seguro?"}},
        CommandCase{"ShutdownQarn",
                    "MnuShutdownQarn",
                    true,
                    {"confirm Shutdown Qarn / Shutdown Qarn: Esta seguro?", "end 0"}},
        CommandCase{"ShutdownQarnDeclined",
                    "MnuShutdownQarn",
                    false,
                    {"confirm Shutdown Qarn / Shutdown Qarn: Esta seguro?"}},
        CommandCase{"RestartSystem",
                    "MnuRestartSystem",
                    true,
                    {"confirm Restart System / Restart System: Esta seguro?", "sibling Restart"}},
        CommandCase{
            "ShutdownSystem",
            "MnuShutdownSystem",
            true,
            {"confirm Shutdown System / Shutdown System: Esta seguro?", "sibling Shutdown"}},
        CommandCase{"ShutdownSystemDeclined",
                    "MnuShutdownSystem",
                    false,
                    {"confirm Shutdown System / Shutdown System: Esta seguro?"}},
        CommandCase{"SalirAsksNothing", "MnuSalir", false, {"end 0"}},
        CommandCase{"LogOff",
                    "MnuLogOff",
                    true,
                    {"confirm Logout / Logout: Esta seguro?", "information Atencion / LogOff Ok"}},
        CommandCase{
            "LogOffDeclined", "MnuLogOff", false, {"confirm Logout / Logout: Esta seguro?"}},
        CommandCase{"Login", "MnuLogin", false, {"login user-change mode", "login show"}}),
    CaseName());

// Showing a tray icon where there is no notification area (offscreen) makes
// Qt's fallback icon look for an X11 one and warn that the platform has none.
// That warning is the platform's, not ours; any other still fails the test.
class NoNotificationAreaTolerated {
public:
    // Keeps the replaced handler in a function-local static, because filter is a plain function
    // pointer with no object through which to reach it. The destructor reinstalls that handler.
    NoNotificationAreaTolerated() { previous() = qInstallMessageHandler(&filter); }
    ~NoNotificationAreaTolerated() { qInstallMessageHandler(previous()); }
    // Copying is deleted because each copy would reinstall the saved handler when destroyed.
    NoNotificationAreaTolerated(const NoNotificationAreaTolerated&) = delete;
    NoNotificationAreaTolerated& operator=(const NoNotificationAreaTolerated&) = delete;

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Only messages containing "systemTrayWindowChanged" are dropped here. Every other message
        // is handed to the handler that was installed before this guard.
        if (message.contains(QLatin1String("systemTrayWindowChanged"))) return;
        if (previous()) previous()(type, context, message);
    }
};

TEST_F(MainWindowCommandsTest, LeavingTheRuntimeRemovesTheTrayIconFirst) {
    // The icon keeps its own shown state, also where no notification area
    // exists to draw it, so the order of removal and successor shows offscreen
    // as on a desktop.
    {
        // The guard lives only for this block, around the show() call, so warnings raised later go
        // through the normal handler.
        const NoNotificationAreaTolerated platformWithoutTray;
        window.trayIcon()->show();
    }
    ASSERT_TRUE(window.trayIcon()->isVisible())
        << "the icon must be up, or its removal proves nothing";
    ASSERT_TRUE(window.trayIcon()->isVisible())
        << "the icon must be up, or its removal proves nothing";
    dialogs.answerYes = true;
    // This ProcessActions replaces the one set in SetUp. Its startSuccessor records the tray's
    // visibility at the moment the successor would start, and the bool is formatted as 0 or 1.
    ProcessActions actions;
    actions.startSuccessor = [this] {
        journal << QStringLiteral("successor, tray visible %1").arg(window.trayIcon()->isVisible());
    };
    window.setProcessActions(actions);
    trigger("MnuRestartQarn");
    EXPECT_TRUE(journal.contains("successor, tray visible 0"));
}

// RefrescarUsers_logueado first puts the session's user into the title. After logging off, the
// shown user is empty, but the fake session still reports logged in and connected, so logging off
// changes only what the window shows.
TEST_F(MainWindowCommandsTest, LogOffKeepsTheSessionAndShowsAnEmptyUser) {
    window.RefrescarUsers_logueado();
    EXPECT_EQ(window.windowTitle(), "Qarn - User login: {operador1}");
    dialogs.answerYes = true;
    trigger("MnuLogOff");
    EXPECT_EQ(window.user(), "");
    EXPECT_EQ(window.windowTitle(), "Qarn - User login: {}");
    EXPECT_TRUE(session.logueado() && session.conectadoAlServidor());
}

// connected and loggedIn are copied into the fake session before the action is triggered.
struct GuardCase {
    const char* name;
    const char* item;
    bool connected;
    bool loggedIn;
    QStringList expected;
    friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

class LinkGuard : public MainWindowCommandsTest, public ::testing::WithParamInterface<GuardCase> {};

// chosenFile is cleared, so the project chooser returns nothing and a row's journal stops at the
// file prompt.
TEST_P(LinkGuard, CommandNeedsTheServerLink) {
    session.connected = GetParam().connected;
    session.loggedIn = GetParam().loggedIn;
    dialogs.chosenFile.clear();
    trigger(GetParam().item);
    EXPECT_EQ(journal, GetParam().expected);
}

// The two refusal boxes shared by the password rows and the reopen rows.
const QString kNoPassword =
    "critical Atencion / Debe estar conectado y logueado, Para acceder a cambiar la contraseña";
const QString kNoReopen = "critical Atencion / Desconectado y No logueado con servidor principal, "
                          "Imposible reabrir proyecto.";

// Password and reopen each refuse with a critical box unless both flags hold. With the link down,
// the other-project command logs nothing at all; with the link up and login done, it asks for a
// .qpx file.
INSTANTIATE_TEST_SUITE_P(
    , LinkGuard,
    ::testing::Values(
        GuardCase{"PasswordDisconnected", "MnuCambiarPassword", false, true, {kNoPassword}},
        GuardCase{"PasswordLoggedOut", "MnuCambiarPassword", true, false, {kNoPassword}},
        GuardCase{
            "Password", "MnuCambiarPassword", true, true, {"login password mode", "login show"}},
        GuardCase{
            "ReopenDisconnected", "MnuVolverAbrirProyPredeterminado", false, true, {kNoReopen}},
        GuardCase{"ReopenLoggedOut", "MnuVolverAbrirProyPredeterminado", true, false, {kNoReopen}},
        GuardCase{"OtherProjectDisconnectedIsSilent", "ManuAbrirOtroProy", false, true, {}},
        GuardCase{"OtherProject",
                  "ManuAbrirOtroProy",
                  true,
                  true,
                  {"choose  Seleccione el Proyecto a abrir  / QPX (*.qpx)"}}),
    CaseName());

// The initial display must be closed before it opens again in slot 0, and the project must end up
// loaded.
TEST_F(MainWindowCommandsTest, ReopeningTheDefaultProjectClosesAndOpensIt) {
    openPlant();
    trigger("MnuVolverAbrirProyPredeterminado");
    EXPECT_LT(journal.indexOf("close Principal"), journal.indexOf("open Principal.dis in 0"));
    EXPECT_TRUE(window.registry().projectLoaded());
}

// With no project open, the command only warns. After openPlant, it closes every display, Tanques
// included, and its last entry is the success warning.
TEST_F(MainWindowCommandsTest, ClosingTheProjectSaysWhatHappened) {
    trigger("MnuCerrar");
    EXPECT_EQ(journal, QStringList({"warning Atencion / No hay proyecto abierto"}));
    openPlant();
    trigger("MnuCerrar");
    EXPECT_EQ(journal.last(), "warning Atencion / Proyecto Cerrado OK!");
    EXPECT_TRUE(journal.contains("close Tanques"));
    EXPECT_FALSE(window.registry().projectLoaded());
}

// Bombas gets the title switch "NO", so the window in slot 1 has an empty title. Tanques keeps the
// switch on but has an empty titleText, so slot 2 shows the user suffix alone, leading " - "
// included. Principal, as the initial display, sits in slot 0.
TEST_F(MainWindowCommandsTest, TitlesShowTheUserWhereTheDisplayAsksForIt) {
    plant.setDefaultProject(plant.standardPlant());
    factory.specs["Bombas.dis"].titleSwitch = "NO";
    factory.specs["Tanques.dis"].titleText = "";
    window.registry().Inciar_Aplicacion_Predeterminada();
    EXPECT_EQ(window.windowTitle(), "Qarn - User login: {operador1}");
    EXPECT_EQ(alarms.title, "Visor de Alarmas - Conectado - User Login: {operador1}");
    // The registry hands back DisplayWindowHandle pointers. The fake factory made them, and the
    // cast to FakeDisplayWindow is what lets the test read title_.
    auto title = [this](int slot) {
        return static_cast<FakeDisplayWindow*>(window.registry().window(slot))->title_;
    };
    EXPECT_EQ(title(0), "Titulo Principal - User login: {operador1}");
    EXPECT_EQ(title(1), "");
    EXPECT_EQ(title(2), " - User login: {operador1}");
}

// reloads says whether Ctrl+W must reopen Principal.dis in slot 0.
struct HotKeyCase {
    const char* name;
    bool connected;
    bool loggedIn;
    bool projectOpen;
    bool reloads;
    friend void PrintTo(const HotKeyCase& c, std::ostream* os) { *os << c.name; }
};

class ReloadHotKey : public MainWindowCommandsTest,
                     public ::testing::WithParamInterface<HotKeyCase> {};

// The default project is set even in the NoProject row, so a reload there would have something to
// open. The journal is cleared after the flags change, and the window must be active for the key
// to reach its shortcut.
TEST_P(ReloadHotKey, ReloadsOnlyAnOpenProjectWithTheLinkUp) {
    plant.setDefaultProject(plant.standardPlant());
    if (GetParam().projectOpen) openPlant();
    session.connected = GetParam().connected;
    session.loggedIn = GetParam().loggedIn;
    journal.clear();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(journal.contains("open Principal.dis in 0"), GetParam().reloads)
        << journal.join('\n').toStdString();
}

// Only the row with the link up, a login and an open project reloads.
INSTANTIATE_TEST_SUITE_P(, ReloadHotKey,
                         ::testing::Values(HotKeyCase{"Reloads", true, true, true, true},
                                           HotKeyCase{"NoProject", true, true, false, false},
                                           HotKeyCase{"Disconnected", false, true, true, false},
                                           HotKeyCase{"LoggedOut", true, false, true, false}),
                         CaseName());

// A line edit inside an MDI sub-window holds the focus when Ctrl+W is pressed. The shortcut still
// reloads, and the sub-window stays visible afterwards.
TEST_F(MainWindowCommandsTest, ReloadHotKeyWorksWhileADisplayInTheFrameHasTheFocus) {
    openPlant();
    auto* editor = new QLineEdit;
    QMdiSubWindow* display = window.mdiArea()->addSubWindow(editor);
    window.show();
    display->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(display->isVisible());
    EXPECT_TRUE(journal.contains("open Principal.dis in 0")) << journal.join('\n').toStdString();
}

// The shortcut is fired by hand during the second display's open. The load still ends with exactly
// three opens and a loaded project, so the request neither interrupts the load nor adds opens of
// its own.
TEST_F(MainWindowCommandsTest, ReloadHotKeyWaitsWhileAProjectIsOpening) {
    plant.setDefaultProject(plant.standardPlant());
    QShortcut* reload = window.findChild<QShortcut*>("HotKeyReload");
    ASSERT_NE(reload, nullptr);
    int opened = 0;
    factory.onOpen = [&] {
        if (++opened == 2) // the operator presses Ctrl+W while the second display loads
            emit reload->activated();
    };
    window.registry().Inciar_Aplicacion_Predeterminada();
    EXPECT_EQ(opened, 3);
    EXPECT_TRUE(window.registry().projectLoaded());
}

// Ctrl+Q runs the sibling Restart without the confirmation that the menu item asks for. Its
// shortcut context is application-wide, so it fires whichever of the application's windows is
// active.
TEST_F(MainWindowCommandsTest, CtrlQRestartsTheSystemWithoutAsking) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(journal, QStringList({"sibling Restart"}));
    QShortcut* restart = window.findChild<QShortcut*>("HotKeyRestartSystem");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->context(), Qt::ApplicationShortcut);
}

// A double click leaves the pop-up menu closed, while both Trigger and Context open it. The menu
// is closed between emits so that each opening can be seen on its own.
TEST_F(MainWindowCommandsTest, TrayIconPopsTheMenuUpOnAPressButNotOnADoubleClick) {
    QSystemTrayIcon* tray = window.trayIcon();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->toolTip(), " DobleClick ");
    EXPECT_FALSE(tray->icon().isNull());
    QMenu* popUp = window.MnuPopUp();
    EXPECT_TRUE(popUp->actions().contains(window.findChild<QAction*>("MnuLogOff")));
    EXPECT_TRUE(popUp->actions().contains(window.findChild<QAction*>("MnuShutdownSystem")));

    emit tray->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(popUp->isVisible());
    emit tray->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(popUp->isVisible());
    popUp->close();
    emit tray->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(popUp->isVisible());
    popUp->close();
}

// The history window opens from the main window's menu, once; a data source
// that is not there is told through the main window's boxes.
TEST_F(MainWindowCommandsTest, TheHistoryMenuOpensTheHistoryWindow) {
    trigger("MnuHistoricos");
    QWidget* history = window.findChild<QWidget*>(QStringLiteral("FrmHistorial"));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    ASSERT_EQ(journal.size(), 1);
    EXPECT_TRUE(journal.front().startsWith(
        QStringLiteral("critical Atencion / Error al Generar la conexion con los historicos")))
        << journal.front().toStdString();
    // A second trigger must reuse the window found above, leaving exactly one child named
    // FrmHistorial.
    trigger("MnuHistoricos");
    EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("FrmHistorial")).size(), 1);
    history->close();
}

TEST_F(MainWindowCommandsTest, DisplayAsksToBeReloadedAndTheTimerDoesItAfterwards) {
    openPlant();
    // The request only queues the reload, which leaves the journal empty right after. eventually
    // then pumps events until Tanques is shown again after being opened in slot 2.
    window.requestDisplayReload(2);
    EXPECT_TRUE(journal.isEmpty()); // not inside the display's own key handler
    ASSERT_TRUE(eventually([this] { return journal.contains("show Tanques"); }))
        << journal.join('\n').toStdString();
    EXPECT_TRUE(journal.contains("open Tanques.dis in 2"));
}

// A reload is asked for slot 1, then the project is closed. Once timer_Control_E stops, nothing
// has been opened or shown, so the pending request was dropped rather than reopening a display
// into a closed project.
TEST_F(MainWindowCommandsTest, DisplayReloadAsksAfterTheProjectClosedAreDropped) {
    openPlant();
    window.requestDisplayReload(1);
    window.registry().Descargar_Pantallas_And_Vector();
    journal.clear();
    QTimer* timer = window.findChild<QTimer*>("timer_Control_E");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(eventually([timer] { return !timer->isActive(); }));
    EXPECT_TRUE(journal.isEmpty()) << journal.join('\n').toStdString();
}

// The name is upper-cased into the script expression BOMBAS.hWnd. The fake script host answers
// with display, whose native window then gets the stay-on-top flag. A name that is not in the
// project returns false.
TEST_F(MainWindowCommandsTest, TopMostDisplayIsFoundByItsNameInCapitals) {
    openPlant();
    QWidget display;
    display.show();
    scripts.window = &display;
    EXPECT_TRUE(window.SetTopMostDisplay("bombas"));
    EXPECT_EQ(journal, QStringList({"eval BOMBAS.hWnd"}));
    ASSERT_NE(display.windowHandle(), nullptr);
    EXPECT_TRUE(display.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.SetTopMostDisplay("Compresores"));
}

// "30" on the widget named FrmClienteAlarmas gives an opacity near 76/255 and moves the monitor's
// slider to 71. An unnamed widget given "abc" keeps full opacity, and the slider keeps its -1
// marker.
TEST_F(MainWindowCommandsTest, TransparencyOfTheAlarmMonitorMovesItsSlider) {
    QWidget monitor;
    monitor.setObjectName("FrmClienteAlarmas");
    window.SetTransparentForm(&monitor, "30");
    EXPECT_NEAR(monitor.windowOpacity(), 76 / 255.0, 1e-3);
    EXPECT_EQ(alarms.slider, 71);

    QWidget other;
    alarms.slider = -1;
    window.SetTransparentForm(&other, "abc");
    EXPECT_EQ(other.windowOpacity(), 1.0);
    EXPECT_EQ(alarms.slider, -1);

    // Scripts pass "Visor_Alarmas", the monitor that is no window itself.
    QObject visorAlarmas;
    alarms.scriptObject = &visorAlarmas;
    alarms.window = &monitor;
    // The call is made by name through the meta-object system with a QObject*. The fake alarms map
    // that script object to monitor, so with "50" the opacity is near 128/255 and the slider reads
    // 51.
    const bool called = QMetaObject::invokeMethod(
        &window, "SetTransparentForm", Q_ARG(QObject*, &visorAlarmas), Q_ARG(QString, "50"));
    ASSERT_TRUE(called) << "scripts reach it by name";
    EXPECT_NEAR(monitor.windowOpacity(), 128 / 255.0, 1e-2);
    EXPECT_EQ(alarms.slider, 51);
}

// Lenguaje.ini selects ENG and supplies FrmAbout's title. Calling About twice still leaves one
// non-modal dialog child carrying that title.
TEST_F(MainWindowCommandsTest, AboutWindowIsOneWindowInTheInstalledLanguage) {
    testfiles::write(
        plant.dir.path() + "/Lenguaje.ini",
        "[CONFIG_USING_FLAG]\r\nLENGUAJE=ENG\r\n[QarnV3_ENG]\r\nFrmAbout=About Qarn\r\n");
    window.About();
    window.About();
    const auto abouts = window.findChildren<QDialog*>("FrmAbout");
    ASSERT_EQ(abouts.size(), 1);
    EXPECT_TRUE(abouts[0]->isVisible());
    EXPECT_FALSE(abouts[0]->isModal());
    EXPECT_EQ(abouts[0]->windowTitle(), "About Qarn");
    abouts[0]->close();
}

} // namespace

} // namespace qarn
