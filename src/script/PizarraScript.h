#pragma once

#include "display/Display.h"
#include "script/DeclarationLog.h"
#include "script/ScriptConsoleTarget.h"
#include "script/ScriptServices.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

class ConsoleFrame;
class ConsoleKey;
class DisplayControl;
class DisplayErrorReporting;
class DisplaySound;
class FrmPizarra;
class TimerControl;
namespace vbs {
class HostObject;
class ScriptHost;
} // namespace vbs

// The script side of one display window: its host `obj`, one host per meta
// object, the declaration log, the display timers and automatic events, the
// open and close actions, and the dispatch of the controls' events to the
// objects' code. Event code runs whole through AddCode each time its event
// fires; every failure goes to the error list and the dispatch ends normally.
// The operations scripts reach through the display's name are invokable.
class PizarraScript : public QObject, public ScriptConsoleTarget {
    Q_OBJECT
public:
    // Without a parent it belongs to the window, so it never outlives it.
    PizarraScript(FrmPizarra& window, ScriptServices services, QObject* parent = nullptr);
    ~PizarraScript() override;

    // --- Assembly -----------------------------------------------------------
    // The runtime objects, the access function, the default functions file and
    // the status constants; at window load, before the display is read.
    void Cargar_CLIENTE_OPC_En_Script();
    // The display's objects, meta objects and functions, once it is built.
    void CargarOBJ_locales();
    // The automatic-event table and its timers (then the meta objects' ones).
    void LevantarAutoEvent();
    void LevantarMetaAutoEvent();
    // Declares `Objeto` into `Scrt` as `nom` and logs it with its codes; false,
    // and no log entry, when the host refuses the name.
    bool Agregar_Obj_Script(vbs::ScriptHost& Scrt, std::shared_ptr<vbs::HostObject> Objeto, const QString& nom,
                            const QString& Cod_AlHELP, const QString& CodAuto_AlHELP, bool OBJETOOculto = false);
    Q_INVOKABLE void Agregar_AL_HELP_Consola(const QString& Texto, const QString& NOMControl = {},
                                             const QString& CodigoControl = {}, const QString& Funciones = {},
                                             bool EsTitulo = false);

    // After the window rebuilt its display in place: a fresh host with every
    // declaration made again (the project-wide ones included) and the
    // controls' events connected to the new controls.
    void reRegisterNamedObjects();

    // Adds `text` to the display's host; an error goes to the error list.
    void executeStatement(const QString& text);

    // The variable status codes as the block of constants scripts get.
    static QString statusConstants();

    // --- Dispatch -----------------------------------------------------------
    // The object the next EJECUTAR_Codigo (or drag dispatcher) runs.
    void setCurrentObject(int index, int kindCode);
    void setCurrentMetaItem(int index, int kindCode);
    Q_INVOKABLE void EJECUTAR_Codigo();
    Q_INVOKABLE void EJECUTAR_MetaCodigo();
    // Drag code of polygons, texts and images; X and Y in twips relative to
    // the control, as its mouse events give them.
    Q_INVOKABLE void EJECUTAR_Codigo_ON_Down(double X, double Y);
    Q_INVOKABLE void EJECUTAR_Codigo_ON_MOVE(double X, double Y);
    Q_INVOKABLE void EJECUTAR_Codigo_ON_Up(double X, double Y);
    // The control handlers: a button pressed, moved or released over a
    // polygon (-2), image (-3) or text (-5).
    void mouseDown(int kindCode, int index, int button, double x, double y);
    void mouseMove(int kindCode, int index, int button, double x, double y);
    void mouseUp(int kindCode, int index, int button, double x, double y);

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
    int autoEventCount() const { return int(autoEvents_.size()); }
    TimerControl* autoEventTimer(int k) const;
    int metaAutoEventCount() const { return int(metaAutoEvents_.size()); }

    // --- Open and close -----------------------------------------------------
    Q_INVOKABLE void AutoOpenAction();
    Q_INVOKABLE void AutoCloseAction();
    bool eventsSuspended() const { return eventosSuspendidos_; }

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
    Q_INVOKABLE void ControlDeError_CODIGOUser(double& NumeroError, const QString& nombreControl = {},
                                               const QString& CodigoUSER = {});

    // --- For the rest of the station ----------------------------------------
    vbs::ScriptHost& host() const { return *obj_; }
    std::shared_ptr<vbs::ScriptHost> hostPointer() const { return obj_; }
    // The display as scripts of every display see it by its name.
    std::shared_ptr<vbs::HostObject> scriptObject();
    FrmPizarra& window() const { return window_; }
    const DeclarationLog& declarations() const { return log_; }
    DeclarationLog& declarations() { return log_; }
    int metaHostCount() const { return int(metaHosts_.size()); }
    vbs::ScriptHost* metaHost(int k) const;
    DisplaySound& sound() const { return *sound_; }
    // Bounds on one piece of code (tests use a small step budget).
    void setRunBudget(uint64_t steps, std::chrono::milliseconds time);

    // Project-wide declarations, kept so a rebuilt host gets them again.
    void declareProjectObject(const QString& name, std::shared_ptr<vbs::HostObject> object);
    void addProjectCode(const QString& code);

    // ScriptConsoleTarget.
    void runConsoleCode(const QString& code, const QString& origin) override;
    QString declarationLog() const override { return log_.text(); }
    QString screenName() const override;
    void showConnectionWindow() override;

private:
    struct AutoEvent {
        QString code;       // what runs: the numbered form when there is one
        bool numbered = false;
        QString owner;
    };
    struct MetaAutoEvent {
        QString code;
        QString owner;
        int host = -1; // element of metaHosts_
    };
    struct MetaHost {
        std::shared_ptr<vbs::ScriptHost> host;
        std::shared_ptr<DisplayErrorReporting> reporting;
        int group = 0; // 1-based, as the window numbers them
    };
    struct TimerSlot {
        QPointer<TimerControl> element;
        int object = 0;      // index in the timer table
        qint16 elapsed = 0;  // ticks since its code last ran
        bool borrado = false;
    };

    std::shared_ptr<vbs::ScriptHost> newHost() const;
    void takeDisplay();
    void declareObjects();
    void declareMetaObjects();
    void declareFunctions();
    void setUpTimers();
    void connectControls();
    void disconnectControls();
    void clearAutoEvents();
    void retire(std::vector<TimerControl*>& timers);

    // Runs `code` in the display's host and reports an error of it.
    bool runPlain(vbs::ScriptHost& host, DisplayErrorReporting& reporting, const QString& code,
                  const QString& origin);
    void runAction(const CodeText& code, const QString& name);
    void startCharts(bool on);
    void replaceLabelsAfter(const QString& code, bool withVisible);
    void runDrag(int which, double X, double Y);
    DisplayControl* dragControl(int kindCode, int index) const;
    DisplayObject* currentObject(int kindCode, int index, ObjectKind& kind);
    QString& clickCode(ObjectKind kind, int index, const QString& replacement, bool& found);
    QString codEvento(ObjectKind kind, int index, const QString& COd);
    QString codEventoMove(ObjectKind kind, int index, const QString& COd);
    TimerSlot* timerSlot(int index);
    void reportSoundFailure(const QString& description);
    void reportFixedOrigin(const QString& origin, const QString& description);
    static void pump(int times);

    FrmPizarra& window_;
    ScriptServices services_;
    std::shared_ptr<vbs::ScriptHost> obj_;
    std::shared_ptr<DisplayErrorReporting> reporting_;
    std::shared_ptr<vbs::HostObject> scriptObject_;
    DeclarationLog log_;
    std::unique_ptr<DisplaySound> sound_;
    QPointer<ConsoleKey> consoleKey_;
    QPointer<ConsoleFrame> consoleFrame_;
    QObject* ownPrinters_ = nullptr;
    QObject* ownPrinter_ = nullptr;

    // What the display file gave, with the code scripts replaced since.
    ObjectTables objects_;
    ObjectTables metaObjects_;
    std::vector<MetaGroup> metaGroups_;
    QString screenName_;
    CodeText functions_, autoOpen_, autoClose_;
    bool assembled_ = false;

    std::vector<MetaHost> metaHosts_;
    std::vector<AutoEvent> autoEvents_;
    QString autoEventText_;
    std::vector<TimerControl*> TimerAutoEvent_;
    std::vector<MetaAutoEvent> metaAutoEvents_;
    std::vector<TimerControl*> mTimerAutoEvent_;
    std::vector<TimerSlot> timers_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<std::pair<QString, std::shared_ptr<vbs::HostObject>>> projectObjects_;
    std::vector<QString> projectCode_;

    bool eventosSuspendidos_ = true;
    // An automatic-event pass is running: code that lets events run (a
    // message box the operator has not answered yet) must not start the next
    // pass inside it, or passes pile up every tick.
    bool autoEventPassRunning_ = false;
    int currentIndex_ = 0;
    int currentKind_ = 0;
    int currentMetaIndex_ = 0;
    int currentMetaKind_ = 0;
    double buttonDownX_ = 0;
    double buttonDownY_ = 0;
    uint64_t stepBudget_ = 0;
    std::chrono::milliseconds timeBudget_{0};
};
