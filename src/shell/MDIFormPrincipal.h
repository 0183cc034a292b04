#pragma once

#include "core/ProgramEntries.h"
#include "script/DatabaseFunctions.h"
#include "script/window/Printers.h"
#include "shell/FrmEspera.h"
#include "shell/OperatorDialogs.h"
#include "shell/ProjectRegistry.h"
#include "shell/SystemCommands.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSystemTrayIcon;
class QTimer;

namespace qarn {

class AlarmMonitorHandle;
class ErrorListHandle;
class FrmAbout;
class HistoryDialogs;
class LoginWindowHandle;
class ProjectScriptHost;
class SessionAccess;

// The main window: the multiple-document frame that holds the display windows,
// the screen registry, the operator's system commands, the notification-area
// icon and the two hot keys. It never closes by itself; leaving the runtime
// goes through its exit commands.
class MDIFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIFormPrincipal(QWidget* parent = nullptr);
    ~MDIFormPrincipal() override;

    // The parts around the main window, wired as they come. Any may be null;
    // commands that need a missing part do nothing.
    void setSession(SessionAccess* session) { session_ = session; }
    void setLoginWindow(LoginWindowHandle* login) { registry_.services().login = login; }
    void setAlarmMonitor(AlarmMonitorHandle* alarms) { registry_.services().alarms = alarms; }
    void setErrorList(ErrorListHandle* errorList) { registry_.services().errorList = errorList; }
    void setScriptHost(ProjectScriptHost* scripts) { registry_.services().scripts = scripts; }
    void setDisplayFactory(DisplayWindowFactory* displays) {
        registry_.services().displays = displays;
    }
    // Tests answer the boxes and observe the process actions.
    void setDialogs(OperatorDialogs* dialogs);
    void setProcessActions(ProcessActions actions) { processActions_ = std::move(actions); }
    void setTerminator(std::function<void(ExitCode)> terminate);

    ProjectRegistry& registry() { return registry_; }
    WaitWindowOnScreen& waitWindow() { return waitWindow_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    const QList<ProgramEntry>& programEntries() const { return programEntries_; }
    // The Programs menu's items, "MnuProgramsPrograma" 0..n: one per program
    // entry, then one hidden spare.
    const QList<QAction*>& programItems() const { return programItems_; }
    QMenu* MnuPopUp() const { return popUp_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }

    // Operator commands; display scripts reach them too, through "Func".
    Q_INVOKABLE void login();
    Q_INVOKABLE void pass();
    Q_INVOKABLE QString user() const;
    Q_INVOKABLE void LogOff();
    Q_INVOKABLE void RefrescarUsers_logueado();
    Q_INVOKABLE void ReLoad() { registry_.ReLoad(); }
    Q_INVOKABLE void ShutdownQarn();
    Q_INVOKABLE void RestartQarn();
    Q_INVOKABLE void ShutdownSystem();
    Q_INVOKABLE void RestartSystem();
    Q_INVOKABLE void Refresh();
    // Scripts' "Func": the about box, INI files and format patterns, the
    // same operations "MODULO" offers.
    Q_INVOKABLE void About();
    Q_INVOKABLE QString RINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                             const QString& sDef);
    Q_INVOKABLE void WINI(const QString& ruINI, const QString& scc, const QString& Keyini,
                          const QString& Val);
    Q_INVOKABLE QString FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO);
    // Scripts' "Func": database queries, grids and their export
    // (DatabaseFunctions), the printer list and the current printer
    // (PrinterChoice).
    Q_INVOKABLE bool CargarRecordSet(const QString& SQL, qarn::ScriptValue& recordSet) {
        return database_.CargarRecordSet(SQL, recordSet);
    }
    Q_INVOKABLE bool RS(const QString& tabla, const qarn::ScriptValue& desde,
                        const qarn::ScriptValue& hasta, qarn::ScriptValue& recordSet,
                        QString& error) {
        return database_.RS(tabla, desde, hasta, recordSet, error);
    }
    Q_INVOKABLE bool Matrix(const QString& tabla, const qarn::ScriptValue& desde,
                            const qarn::ScriptValue& hasta, qarn::ScriptValue& matriz,
                            QString& error) {
        return database_.Matrix(tabla, desde, hasta, matriz, error);
    }
    Q_INVOKABLE bool Consultar(const QString& SQL, QObject* grid) {
        return database_.Consultar(SQL, grid);
    }
    Q_INVOKABLE bool EjecutarSql(const QString& SQL) { return database_.EjecutarSql(SQL); }
    Q_INVOKABLE bool ExportDT(QObject* grid, QString& path, QString& formato,
                              const QString& separador, const QString& finDeLinea,
                              const QString& cabecera, const QString& pie) {
        return database_.ExportDT(grid, path, formato, separador, finDeLinea, cabecera, pie);
    }
    Q_INVOKABLE bool ExportDG(QObject* grid, QString& path, QString& formato,
                              const QString& separador, const QString& finDeLinea,
                              const QString& cabecera, const QString& pie) {
        return database_.ExportDG(grid, path, formato, separador, finDeLinea, cabecera, pie);
    }
    Q_INVOKABLE void ImpresorasEnCombo(QObject* combo) { printers_->ImpresorasEnCombo(combo); }
    Q_INVOKABLE void SeleccionarImpresora(int index) { printers_->SeleccionarImpresora(index); }
    DatabaseFunctions& databaseFunctions() { return database_; }
    // The station's current printer; tests give a printer list of their own.
    PrinterChoice& printerChoice() { return *printers_; }
    void setPrinterList(PrinterList printers);
    // Scripts' "Printer": the current printer.
    QObject* currentPrinter() const { return currentPrinter_; }

    // Services for scripts and other windows.
    void SetTransparentForm(QWidget* window, const QString& percent);
    // The same for scripts, which pass a display's window or "Visor_Alarmas".
    Q_INVOKABLE void SetTransparentForm(QObject* window, const QString& percent);
    Q_INVOKABLE bool SetTopMostDisplay(const QString& displayName);
    Q_INVOKABLE void ponerVariables_a_0() { registry_.ponerVariables_a_0(); }
    // A display window asks to be rebuilt in place (its Ctrl+E): the one-shot
    // timer does it once the key handler has returned.
    void requestDisplayReload(int slot);

    void RemoveTrayIcon();

    // The alarm history window, made anew at each opening (it loads its
    // settings and queries as it opens); the alarm monitor's menu opens it too.
    void openHistory();
    // The variable table's names, for the history filter.
    void setHistoryVariableNames(std::function<QStringList()> names) {
        historyVariableNames_ = std::move(names);
    }

signals:
    // A program entry was chosen from the Programs menu.
    void programChosen(const ProgramEntry& entry);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void Enviar_alSystray();
    void AddTrayIcon();
    void registerHotKeys();
    void keepHotKeysFrom(QMdiSubWindow* subWindow);
    void BuildProgramsMenu();
    QAction* addProgramItem();
    QAction* addCommand(const char* objectName, const QString& text,
                        void (MDIFormPrincipal::*command)());

    bool connectedAndLoggedIn() const;
    LoginWindowHandle* loginWindow() { return registry_.services().login; }
    AlarmMonitorHandle* alarmMonitor() { return registry_.services().alarms; }
    OperatorDialogs& dialogs() { return dialogs_ ? *dialogs_ : defaultDialogs_; }

    // Menu commands.
    void logOffCommand();
    void reopenDefaultProject();
    void openOtherProject();
    void closeProject();
    void confirmedRestartQarn();
    void confirmedShutdownQarn();
    void confirmedRestartSystem();
    void confirmedShutdownSystem();
    // Ctrl+W.
    void hotKeyReload();

    QMdiArea* mdiArea_ = nullptr;
    QMenu* programsMenu_ = nullptr;
    QMenu* popUp_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer* timer_Control_E = nullptr;
    int slotToReload_ = -1;
    QList<ProgramEntry> programEntries_;
    QList<QAction*> programItems_;
    QPointer<FrmAbout> about_;
    QPointer<QWidget> history_;
    std::unique_ptr<HistoryDialogs> historyDialogs_;
    std::function<QStringList()> historyVariableNames_;

    MessageBoxDialogs defaultDialogs_{this};
    OperatorDialogs* dialogs_ = nullptr;
    WaitWindowOnScreen waitWindow_;
    SessionAccess* session_ = nullptr;
    ProcessActions processActions_ = ProcessActions::production();
    ProjectRegistry registry_;
    DatabaseFunctions database_;
    PrinterChoice* printers_ = nullptr;
    Printer* currentPrinter_ = nullptr;
};

} // namespace qarn
