#pragma once

#include "script/ScriptConsoleTarget.h"
#include "script/ScriptServices.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>

namespace vbs {
class HostObject;
class ScriptHost;
} // namespace vbs

namespace qarn {

class ConsoleFrame;
class ConsoleKey;
class DeclarationLog;
class DisplayAutoEvents;
class DisplayEventDispatch;
class DisplayScriptAssembly;
class DisplaySound;
class DisplayTimers;
class FrmPizarra;
class ProjectDeclarations;
class TimerControl;
struct CodeText;
struct DisplayScriptContext;

// The script layer of one display window: its host `obj` and the meta
// objects' hosts, filled by the assembly; the dispatch of the controls'
// events to the objects' code; the display timers and the automatic events;
// the open and close actions; the display's sounds and its code console.
// Each of those is a part of its own (DisplayScriptAssembly,
// DisplayEventDispatch, DisplayTimers, DisplayAutoEvents, DisplaySound,
// ProjectDeclarations), sharing one DisplayScriptContext; this object holds
// them together, runs the open and close actions across them,
// and is what scripts reach through the display's name: its invokable
// operations are the display's script API.
class DisplayScript : public QObject, public ScriptConsoleTarget {
    Q_OBJECT
public:
    // Without a parent it belongs to the window, so it never outlives it.
    DisplayScript(FrmPizarra& window, ScriptServices services, QObject* parent = nullptr);
    ~DisplayScript() override;

    // --- Assembly -----------------------------------------------------------
    // The runtime objects, the access function, the default functions file and
    // the status constants; at window load, before the display is read.
    void Cargar_CLIENTE_OPC_En_Script();
    // The display's objects, meta objects and functions, once it is built.
    void CargarOBJ_locales();
    // The automatic-event table and its timers (then the meta objects' ones).
    void LevantarAutoEvent();
    Q_INVOKABLE void Agregar_AL_HELP_Consola(const QString& Texto, const QString& NOMControl = {},
                                             const QString& CodigoControl = {},
                                             const QString& Funciones = {}, bool EsTitulo = false);

    // After the window rebuilt its display in place: a fresh host with every
    // declaration made again (the project-wide ones included) and the
    // controls' events connected to the new controls.
    void reRegisterNamedObjects();

    // The name the project lists the display under: orders its code sends
    // are audited under it.
    void setListedName(const QString& name);

    // Adds `text` to the display's host; an error goes to the error list.
    void executeStatement(const QString& text);

    // The variable status codes as the block of constants scripts get.
    static QString statusConstants();

    // --- Dispatch -----------------------------------------------------------
    // The object the next EJECUTAR_Codigo (or drag dispatcher) runs.
    void setCurrentObject(int index, int kindCode);
    Q_INVOKABLE void EJECUTAR_Codigo();
    Q_INVOKABLE void EJECUTAR_MetaCodigo();
    // Drag code of polygons, texts and images; X and Y in twips relative to
    // the control, as its mouse events give them.
    Q_INVOKABLE void EJECUTAR_Codigo_ON_Down(double X, double Y);
    Q_INVOKABLE void EJECUTAR_Codigo_ON_MOVE(double X, double Y);
    Q_INVOKABLE void EJECUTAR_Codigo_ON_Up(double X, double Y);

    // An object's plain click code (move code for the ON_MOVE ones), first
    // replaced by `COd` when that is given and not empty.
    Q_INVOKABLE QString CodEvento_Boton(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_CtrImagen(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_ComboBox(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_CtrlAnimacion(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_Eti(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_Linea(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_Poligono(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_Timer(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_TxtBox(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_ON_MOVE_Eti(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_ON_MOVE_Poli(int Ide_Obj, const QString& COd = {});
    Q_INVOKABLE QString CodEvento_ON_MOVE_Imagen(int Ide_Obj, const QString& COd = {});

    // --- Timers -------------------------------------------------------------
    Q_INVOKABLE int Timer_CantIntervalos(int Ide_Obj, int CantIntervalos = -1);
    Q_INVOKABLE void Timer_Reset_0Seg(int Ide_Obj);
    // 1 sets the flag, 0 clears it, anything else leaves it; answers the flag.
    Q_INVOKABLE bool Timer_Habilitado(int i, int Habilita = 2);
    Q_INVOKABLE bool Timer_Borrar(int i, int Borrar = 2);
    Q_INVOKABLE void HabilitarAutoEvent(bool Enabled);
    // One tick of the timer element of a timer object.
    void CtrlTimer_Timer(TimerControl* element);
    // One tick of the automatic events: every code of the table in turn.
    void TimerAutoEvent_Timer();
    // One tick of the automatic event k of the meta objects.
    void mTimerAutoEvent_Timer(int k);
    // The timer element of timer object `index`, or null when it has none.
    TimerControl* timerElementOf(int index) const;
    int autoEventCount() const;
    TimerControl* autoEventTimer(int k) const;
    int metaAutoEventCount() const;

    // --- Open and close -----------------------------------------------------
    Q_INVOKABLE void AutoOpenAction();
    Q_INVOKABLE void AutoCloseAction();
    bool eventsSuspended() const;

    // --- Sounds and the rest of the window's script API ---------------------
    Q_INVOKABLE void PlaySound(const QString& RutaAlSonido, bool LoopS = false);
    Q_INVOKABLE void StopSound();
    Q_INVOKABLE void RePlaySound();
    Q_INVOKABLE void SilentSound(bool Act = false);
    Q_INVOKABLE void SetTopMostDisplay();
    // A new code console window for this display.
    Q_INVOKABLE void Mostrar_Consola();
    ConsoleFrame* consoleFrame() const;
    Q_INVOKABLE double obtener_valor_de_variable(const QString& nombre_de_la_variable);
    Q_INVOKABLE void ControlDeError_CODIGOUser(double& NumeroError,
                                               const QString& nombreControl = {},
                                               const QString& CodigoUSER = {});

    // --- For the rest of the station ----------------------------------------
    vbs::ScriptHost& host() const;
    std::shared_ptr<vbs::ScriptHost> hostPointer() const;
    // The display as scripts of every display see it by its name.
    std::shared_ptr<vbs::HostObject> scriptObject();
    FrmPizarra& window() const;
    const DeclarationLog& declarations() const;
    DeclarationLog& declarations();
    int metaHostCount() const;
    vbs::ScriptHost* metaHost(int k) const;
    DisplaySound& sound() const { return *sound_; }
    // Bounds on one piece of code (tests use a small step budget).
    void setRunBudget(uint64_t steps, std::chrono::milliseconds time);

    // Project-wide declarations, kept so a rebuilt host gets them again.
    void declareProjectObject(const QString& name, std::shared_ptr<vbs::HostObject> object);
    void addProjectCode(const QString& code);

    // ScriptConsoleTarget.
    void runConsoleCode(const QString& code, const QString& origin) override;
    QString declarationLog() const override;
    QString screenName() const override;
    void showConnectionWindow() override;

private:
    void runAction(const CodeText& code, const QString& name);
    void startCharts(bool on);

private slots:
    void chartFailed(const QString& reason);

private:
    std::unique_ptr<DisplayScriptContext> context_;
    std::unique_ptr<DisplaySound> sound_;
    std::unique_ptr<DisplayEventDispatch> dispatch_;
    std::unique_ptr<DisplayTimers> timers_;
    std::unique_ptr<DisplayScriptAssembly> assembly_;
    std::unique_ptr<DisplayAutoEvents> autoEvents_;
    std::unique_ptr<ProjectDeclarations> project_;
    std::shared_ptr<vbs::HostObject> scriptObject_;
    QPointer<ConsoleKey> consoleKey_;
    QPointer<ConsoleFrame> consoleFrame_;
};

} // namespace qarn
