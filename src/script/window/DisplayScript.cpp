/*
 * Builds one display's script layer and hands its script API on to the parts that do the work. The
 * constructor creates the shared context first, then the sound, the event dispatch, the timers,
 * the assembly and the automatic events; each part is built after the parts it is given references
 * to. Loading runs in three steps: the runtime objects, then the display's objects with their
 * controls connected, then the automatic events. A rebuild disconnects everything, repeats those
 * steps on a fresh host and replays the project declarations last. The open and close actions run
 * their code under the display's audit name and toggle the flag that suspends events.
 */
#include "script/window/DisplayScript.h"

#include "core/AuditTrail.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "platform/MediaPlayer.h"
#include "platform/WindowServices.h"
#include "script/DisplaySound.h"
#include "script/window/ConsoleFrame.h"
#include "script/window/ConsoleKey.h"
#include "script/window/DisplayAutoEvents.h"
#include "script/window/DisplayErrorReporting.h"
#include "script/window/DisplayEventDispatch.h"
#include "script/window/DisplayScriptAssembly.h"
#include "script/window/DisplayScriptContext.h"
#include "script/window/DisplayScriptObject.h"
#include "script/window/DisplayTimers.h"
#include "script/window/FrmConsola.h"
#include "script/window/ProjectDeclarations.h"
#include "vbscript/ScriptHost.h"

#include <QMetaMethod>

namespace qarn {

// With no parent given, the window becomes the Qt parent, so this object is deleted with the
// window.
DisplayScript::DisplayScript(FrmPizarra& window, ScriptServices services, QObject* parent)
    : QObject(parent ? parent : &window),
      context_(std::make_unique<DisplayScriptContext>(window, std::move(services))) {
    const ScriptServices& s = context_->services;
    std::unique_ptr<MediaPlayer> player =
        s.makeMediaPlayer ? s.makeMediaPlayer() : createMediaPlayer();
    sound_ = std::make_unique<DisplaySound>(
        std::move(player),
        [](const QString& description) {
            DisplayScriptContext::reportFixedOrigin(QStringLiteral("PlaySound"), description);
        },
        this);
    // The order matters: each part holds references to parts built before it. The header declares
    // the members in the same order, so destruction runs in reverse and no part outlives what it
    // refers to.
    dispatch_ = std::make_unique<DisplayEventDispatch>(*context_, *sound_);
    timers_ = std::make_unique<DisplayTimers>(*context_, *dispatch_);
    assembly_ = std::make_unique<DisplayScriptAssembly>(*context_, *timers_, this);
    autoEvents_ = std::make_unique<DisplayAutoEvents>(*context_, *assembly_);
    project_ = std::make_unique<ProjectDeclarations>();
    // F10 on the display and the console frame inside it work on this host.
    consoleKey_ = new ConsoleKey(*this, &window);
    // The frame starts hidden; its callback opens a new console window through Mostrar_Consola.
    consoleFrame_ = new ConsoleFrame(
        *this, [this] { Mostrar_Consola(); }, &window);
    consoleFrame_->hide();
}

// The key and frame are children of the window, not of this object, so they could outlive it while
// still holding a reference to it. If the window already destroyed them, QPointer reads null and
// the delete does nothing.
DisplayScript::~DisplayScript() {
    // They live in the window but work on this object.
    delete consoleKey_.data();
    delete consoleFrame_.data();
}

// --- Assembly -------------------------------------------------------------------

void DisplayScript::Cargar_CLIENTE_OPC_En_Script() {
    assembly_->Cargar_CLIENTE_OPC_En_Script();
}

void DisplayScript::CargarOBJ_locales() {
    // The context takes the current display before anything is declared from it.
    context_->takeDisplay();
    context_->log.Agregar_AL_HELP_Consola(kCrLf +
                                          QStringLiteral("(+) DECLARACION DE OBJETOS AL SCRIPT: "));
    // Timers are set up before the declarations, while their tick connections are made last, after
    // every object is declared and every control connected.
    timers_->setUp();
    assembly_->declareObjects();
    assembly_->declareMetaObjects();
    assembly_->declareFunctions();
    dispatch_->connectControls();
    timers_->connectTicks();
}

void DisplayScript::LevantarAutoEvent() {
    autoEvents_->LevantarAutoEvent();
}

void DisplayScript::Agregar_AL_HELP_Consola(const QString& Texto, const QString& NOMControl,
                                            const QString& CodigoControl, const QString& Funciones,
                                            bool EsTitulo) {
    context_->log.Agregar_AL_HELP_Consola(Texto, NOMControl, CodigoControl, Funciones, EsTitulo);
}

QString DisplayScript::statusConstants() {
    return DisplayScriptAssembly::statusConstants();
}

void DisplayScript::reRegisterNamedObjects() {
    // Controls and ticks are disconnected and the automatic events cleared before the host is
    // replaced. The log is cleared so the redeclaration does not append to the old text.
    dispatch_->disconnectControls();
    timers_->disconnectTicks();
    autoEvents_->clear();
    context_->replaceHost();
    context_->log.clear();
    Cargar_CLIENTE_OPC_En_Script();
    CargarOBJ_locales();
    LevantarAutoEvent();
    // Project-wide declarations go last, onto the fresh host, from the copies ProjectDeclarations
    // keeps.
    project_->replay(*context_->host);
}

void DisplayScript::declareProjectObject(const QString& name,
                                         std::shared_ptr<vbs::HostObject> object) {
    project_->declare(*context_->host, name, std::move(object));
}

void DisplayScript::addProjectCode(const QString& code) {
    project_->addCode(*context_->host, code);
}

void DisplayScript::setListedName(const QString& name) {
    context_->listedName = name;
}

void DisplayScript::executeStatement(const QString& text) {
    // The audit origin is a scoped object, so orders sent while this statement runs are audited
    // under the display's name until the call returns.
    const AuditOrigin origin(context_->auditName());
    DisplayScriptContext::runPlain(*context_->host, *context_->reporting, text,
                                   QStringLiteral("ExecuteStatement"));
}

// --- Dispatch -------------------------------------------------------------------

void DisplayScript::setCurrentObject(int index, int kindCode) {
    dispatch_->setCurrentObject(index, kindCode);
}
void DisplayScript::EJECUTAR_Codigo() {
    dispatch_->EJECUTAR_Codigo();
}
void DisplayScript::EJECUTAR_MetaCodigo() {
    dispatch_->EJECUTAR_MetaCodigo();
}
void DisplayScript::EJECUTAR_Codigo_ON_Down(double X, double Y) {
    dispatch_->EJECUTAR_Codigo_ON_Down(X, Y);
}
void DisplayScript::EJECUTAR_Codigo_ON_MOVE(double X, double Y) {
    dispatch_->EJECUTAR_Codigo_ON_MOVE(X, Y);
}
void DisplayScript::EJECUTAR_Codigo_ON_Up(double X, double Y) {
    dispatch_->EJECUTAR_Codigo_ON_Up(X, Y);
}

// Each CodEvento_* wrapper fixes one object kind; there are none for data grids or charts.
QString DisplayScript::CodEvento_Boton(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Boton, i, c);
}
QString DisplayScript::CodEvento_CtrImagen(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Imagen, i, c);
}
QString DisplayScript::CodEvento_ComboBox(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::ComboBox, i, c);
}
QString DisplayScript::CodEvento_CtrlAnimacion(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Animacion, i, c);
}
QString DisplayScript::CodEvento_Eti(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Texto, i, c);
}
QString DisplayScript::CodEvento_Linea(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Linea, i, c);
}
QString DisplayScript::CodEvento_Poligono(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Poligono, i, c);
}
QString DisplayScript::CodEvento_Timer(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::Timer, i, c);
}
QString DisplayScript::CodEvento_TxtBox(int i, const QString& c) {
    return dispatch_->codEvento(ObjectKind::TxtBox, i, c);
}
// The ON_MOVE wrappers exist only for texts, polygons and images, the kinds the drag dispatch
// serves.
QString DisplayScript::CodEvento_ON_MOVE_Eti(int i, const QString& c) {
    return dispatch_->codEventoMove(ObjectKind::Texto, i, c);
}
QString DisplayScript::CodEvento_ON_MOVE_Poli(int i, const QString& c) {
    return dispatch_->codEventoMove(ObjectKind::Poligono, i, c);
}
QString DisplayScript::CodEvento_ON_MOVE_Imagen(int i, const QString& c) {
    return dispatch_->codEventoMove(ObjectKind::Imagen, i, c);
}

// --- Timers -----------------------------------------------------------------------

int DisplayScript::Timer_CantIntervalos(int Ide_Obj, int CantIntervalos) {
    return timers_->Timer_CantIntervalos(Ide_Obj, CantIntervalos);
}
void DisplayScript::Timer_Reset_0Seg(int Ide_Obj) {
    timers_->Timer_Reset_0Seg(Ide_Obj);
}
bool DisplayScript::Timer_Habilitado(int i, int Habilita) {
    return timers_->Timer_Habilitado(i, Habilita);
}
bool DisplayScript::Timer_Borrar(int i, int Borrar) {
    return timers_->Timer_Borrar(i, Borrar);
}
void DisplayScript::HabilitarAutoEvent(bool Enabled) {
    autoEvents_->HabilitarAutoEvent(Enabled);
}
void DisplayScript::CtrlTimer_Timer(TimerControl* element) {
    timers_->CtrlTimer_Timer(element);
}
void DisplayScript::TimerAutoEvent_Timer() {
    autoEvents_->TimerAutoEvent_Timer();
}
void DisplayScript::mTimerAutoEvent_Timer(int k) {
    autoEvents_->mTimerAutoEvent_Timer(k);
}
TimerControl* DisplayScript::timerElementOf(int index) const {
    return timers_->elementOf(index);
}
int DisplayScript::autoEventCount() const {
    return autoEvents_->count();
}
TimerControl* DisplayScript::autoEventTimer(int k) const {
    return autoEvents_->timer(k);
}
int DisplayScript::metaAutoEventCount() const {
    return autoEvents_->metaCount();
}

// --- Open and close -----------------------------------------------------------------

void DisplayScript::runAction(const CodeText& code, const QString& name) {
    // The host and reporting are held in local shared pointers so they stay alive for the whole
    // action, even if the context's pointers are replaced meanwhile.
    const std::shared_ptr<vbs::ScriptHost> host = context_->host;
    const std::shared_ptr<DisplayErrorReporting> reporting = context_->reporting;
    const AuditOrigin origin(context_->auditName());
    // Any error left by earlier code is cleared so it is not reported against this action.
    host->clearError();
    // Without numbered text, the plain text runs with the name between line breaks as its origin.
    // Otherwise the numbered text is added as code, and a failure is reported with a key built
    // from the screen name: screen Main with AutoOpenAction gives
    // Main_id_de_lineas_scripts_AutoOpenAction.
    if (code.numberedText.isEmpty()) {
        DisplayScriptContext::runPlain(*host, *reporting, code.text, kCrLf + name + u' ' + kCrLf);
    } else {
        if (!host->addCode(utf8(code.numberedText)))
            reporting->reportNumbered(name + QStringLiteral(" -"), code.numberedText,
                                      context_->screenName +
                                          QStringLiteral("_id_de_lineas_scripts_") + name);
        // The error is cleared again after being reported here, so it does not carry into the next
        // code this host runs.
        host->clearError();
    }
}

void DisplayScript::startCharts(bool on) {
    const DisplayBoard& b = *context_->window.board();
    context_->objects.graficas.forEach([&](int i, const Grafica& o) {
        // Charts without a name, and names without a control, are skipped.
        if (o.nombre.isEmpty()) return;
        QObject* chart = b.GraficaBD.at(i);
        if (!chart) return;
        // The chart component offers Start(bool); a stand-in without it stays still.
        const QMetaObject* meta = chart->metaObject();
        // Charts are driven through Qt's meta-object system by method, property and signal names;
        // a control without Start(bool) is skipped silently.
        if (meta->indexOfMethod("Start(bool)") < 0) return;
        // Running is set to true only when starting and only if the property exists; it is never
        // set to false here.
        if (on && meta->indexOfProperty("Running") >= 0) chart->setProperty("Running", true);
        // What fails after the start (the history's data source or table) is
        // told once per start, as a failure of the start itself.
        if (const int failed = meta->indexOfSignal("StartFailed(QString)"); on && failed >= 0)
            QObject::connect(chart, meta->method(failed), this,
                             metaObject()->method(metaObject()->indexOfSlot("chartFailed(QString)")),
                             Qt::UniqueConnection);
        // started stays true unless Start returns a bool, so a Start that returns nothing counts
        // as success whenever the invocation itself succeeds.
        bool started = true;
        // The declared return type picks the call form: a bool return is read into started, and
        // any other kind of Start is called without a return argument.
        const int returns = meta->method(meta->indexOfMethod("Start(bool)")).returnType();
        const bool invoked = returns == QMetaType::Bool
                                 ? QMetaObject::invokeMethod(
                                       chart, "Start", Q_RETURN_ARG(bool, started), Q_ARG(bool, on))
                                 : QMetaObject::invokeMethod(chart, "Start", Q_ARG(bool, on));
        // A failed invocation and a Start answering false both give the same generic error under
        // Control Grafica.
        if (!invoked || !started)
            DisplayScriptContext::reportFixedOrigin(
                QStringLiteral("Control Grafica"),
                QStringLiteral("Can't perform requested operation"));
    });
}

// This slot receives a chart's StartFailed signal and reports the reason unchanged, under the same
// origin as a failed start.
void DisplayScript::chartFailed(const QString& reason) {
    DisplayScriptContext::reportFixedOrigin(QStringLiteral("Control Grafica"), reason);
}

void DisplayScript::AutoOpenAction() {
    FrmPizarra& window = context_->window;
    // Events are unsuspended first, before the window shows and the open action runs.
    context_->eventsSuspended = false;
    window.show();
    // Inside an MDI area the display sits in a subwindow frame, which must be shown and raised as
    // well.
    if (QWidget* frame = window.parentWidget(); frame && frame->inherits("QMdiSubWindow")) {
        frame->show();
        frame->raise();
    }
    window.raise();
    // The open action runs before charts, automatic events and timers start. Labels are replaced
    // last, from the action's text.
    runAction(context_->autoOpen, QStringLiteral("AutoOpenAction"));
    startCharts(true);
    autoEvents_->start();
    timers_->start();
    context_->replaceLabelsAfter(context_->autoOpen.text, false);
}

void DisplayScript::AutoCloseAction() {
    // Events are suspended before the close action runs, and charts are stopped after it; timers
    // and automatic events are not stopped here.
    context_->eventsSuspended = true;
    runAction(context_->autoClose, QStringLiteral("AutoCloseAction"));
    startCharts(false);
    context_->replaceLabelsAfter(context_->autoClose.text, false);
}

bool DisplayScript::eventsSuspended() const {
    return context_->eventsSuspended;
}

// --- Sounds and the rest ---------------------------------------------------------------

void DisplayScript::PlaySound(const QString& RutaAlSonido, bool LoopS) {
    sound_->PlaySound(RutaAlSonido, LoopS);
}
void DisplayScript::StopSound() {
    sound_->StopSound();
}
void DisplayScript::RePlaySound() {
    sound_->RePlaySound();
}
void DisplayScript::SilentSound(bool Act) {
    sound_->SilentSound(Act);
}

void DisplayScript::SetTopMostDisplay() {
    FrmPizarra& window = context_->window;
    // window() gives the top-level widget; inside an MDI area the subwindow frame is the one made
    // topmost instead.
    QWidget* top = window.window();
    if (QWidget* frame = window.parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        top = frame;
    SetWindowTopMost(top->windowHandle(), true);
}

ConsoleFrame* DisplayScript::consoleFrame() const {
    return consoleFrame_.data();
}

void DisplayScript::Mostrar_Consola() {
    FrmConsola::Mostrar_Consola(*this, &context_->window);
}

double DisplayScript::obtener_valor_de_variable(const QString& nombre_de_la_variable) {
    return context_->reporting->obtener_valor_de_variable(nombre_de_la_variable);
}

void DisplayScript::ControlDeError_CODIGOUser(double& NumeroError, const QString& nombreControl,
                                              const QString& CodigoUSER) {
    context_->reporting->ControlDeError_CODIGOUser(NumeroError, nombreControl, CodigoUSER);
}

// --- For the rest of the station ---------------------------------------------------------

vbs::ScriptHost& DisplayScript::host() const {
    return *context_->host;
}
std::shared_ptr<vbs::ScriptHost> DisplayScript::hostPointer() const {
    return context_->host;
}
FrmPizarra& DisplayScript::window() const {
    return context_->window;
}
const DeclarationLog& DisplayScript::declarations() const {
    return context_->log;
}
DeclarationLog& DisplayScript::declarations() {
    return context_->log;
}
int DisplayScript::metaHostCount() const {
    return int(context_->metaHosts.size());
}

vbs::ScriptHost* DisplayScript::metaHost(int k) const {
    // Any index outside 0 to metaHostCount() - 1 gives null; with three meta hosts, k = 3 or k =
    // -1 gives null.
    return k >= 0 && k < metaHostCount() ? context_->metaHosts[size_t(k)].host.get() : nullptr;
}

std::shared_ptr<vbs::HostObject> DisplayScript::scriptObject() {
    // The object is created on the first request and then shared, so every caller gets the same
    // instance.
    if (!scriptObject_) scriptObject_ = std::make_shared<DisplayScriptObject>(this);
    return scriptObject_;
}

// The budgets are stored in the context, then set on the main host and on each meta host that
// exists at this moment.
void DisplayScript::setRunBudget(uint64_t steps, std::chrono::milliseconds time) {
    context_->stepBudget = steps;
    context_->timeBudget = time;
    context_->host->setStepBudget(steps);
    context_->host->setTimeBudget(time);
    for (MetaHost& m : context_->metaHosts) {
        m.host->setStepBudget(steps);
        m.host->setTimeBudget(time);
    }
}

// --- The code console ------------------------------------------------------------------

void DisplayScript::runConsoleCode(const QString& code, const QString& origin) {
    const AuditOrigin auditOrigin(context_->auditName());
    DisplayScriptContext::runPlain(*context_->host, *context_->reporting, code, origin);
    // Labels are replaced after the console code runs, with true as the flag where the open and
    // close actions pass false.
    context_->replaceLabelsAfter(code, true);
}

QString DisplayScript::declarationLog() const {
    return context_->log.text();
}

QString DisplayScript::screenName() const {
    // A screen name set on the context wins; otherwise the display's own is used, or an empty
    // string when no display is loaded.
    if (!context_->screenName.isEmpty()) return context_->screenName;
    const DisplayDocument* display = context_->window.display();
    return display ? display->screenName : QString();
}

void DisplayScript::showConnectionWindow() {
    // Does nothing when the services provide no connection window.
    if (context_->services.showConnectionWindow) context_->services.showConnectionWindow();
}

} // namespace qarn
