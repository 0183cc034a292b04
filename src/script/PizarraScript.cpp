/*
 * Binds a display window's objects to VBScript hosts and runs their event code.
 * Cargar_CLIENTE_OPC_En_Script, CargarOBJ_locales and LevantarAutoEvent assemble the hosts in that
 * order, as reRegisterNamedObjects repeats. Assembly declares services, named objects, each named
 * meta group in its own host, the display functions, and one timer per automatic event.
 * connectControls then routes control signals to dispatch methods, which record the current
 * object, run its code from the copied tables in objects_, and send failures to the
 * DisplayErrorReporting bound to that host. eventosSuspendidos_ gates every dispatch:
 * AutoOpenAction clears it and starts the timers, and AutoCloseAction sets it.
 */
#include "script/PizarraScript.h"

#include "core/ProgramFolder.h"
#include "core/Windows1252.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "platform/MediaPlayer.h"
#include "platform/WindowServices.h"
#include "script/ConsoleFrame.h"
#include "script/ConsoleKey.h"
#include "script/DisplayErrorReporting.h"
#include "script/DisplayScriptObject.h"
#include "script/DisplaySound.h"
#include "script/FrmConsola.h"
#include "script/FrmErrores.h"
#include "script/Printers.h"
#include "script/QtHostObject.h"
#include "script/ScriptControlObject.h"
#include "vbscript/ScriptHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// ScriptHost takes std::string; QString::toStdString yields UTF-8.
std::string utf8(const QString& text) { return text.toStdString(); }

// Text handed to scripts inside double quotes: a quote in it is doubled, so
// an outside value can never end the literal and add code of its own.
QString quoted(const QString& text) {
    // Example: He said "hi" becomes "He said ""hi""", quotes included.
    QString inner = text;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// An unreadable file yields empty text, so addCode is given nothing rather than failing the
// assembly; the bytes are passed through Windows1252::decode.
QString readWholeText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Windows1252::decode(file.readAll());
}

// Code that moves or shows objects may have moved a polygon, whose overlay
// label must follow it.
bool movesObjects(const QString& code, bool withVisible) {
    // A plain case-insensitive substring test: "Lbl.Left = 5" matches ".left", and so does any
    // longer member that starts with one of these names.
    static const char* const kProperties[] = {".x1", ".x2", ".y1", ".y2", ".left", ".top", ".height", ".Width"};
    for (const char* property : kProperties) {
        if (code.contains(QLatin1String(property), Qt::CaseInsensitive))
            return true;
    }
    // ".visible" counts only when asked: drag handlers and open/close code pass false, while
    // events and consoles pass true.
    return withVisible && code.contains(QLatin1String(".visible"), Qt::CaseInsensitive);
}

// Code made only of CR, LF and spaces, such as "\r\n  \r\n", counts as empty, so it gets no
// automatic-event timer.
bool isBlank(const QString& code) {
    QString flat = code;
    flat.remove(u'\r');
    flat.remove(u'\n');
    return flat.trimmed().isEmpty();
}

// Maps the negative kind codes used by connectControls and the dispatchers; codes not listed, such
// as -6, give nullopt, so a dispatch with them runs nothing. Meta codes are these times 100.
std::optional<ObjectKind> kindOf(int code) {
    switch (code) {
    case -1: return ObjectKind::Linea;
    case -2: return ObjectKind::Poligono;
    case -3: return ObjectKind::Imagen;
    case -4: return ObjectKind::Boton;
    case -5: return ObjectKind::Texto;
    case -7: return ObjectKind::TxtBox;
    case -8: return ObjectKind::Animacion;
    case -9: return ObjectKind::Timer;
    case -12: return ObjectKind::ComboBox;
    default: return std::nullopt;
    }
}

// Only polygons (-2), images (-3) and text labels (-5) carry drag code, matching dragControl and
// the drag connections.
bool isDragKind(int code) { return code == -2 || code == -3 || code == -5; }

// Stays null unless visit reaches the table for kind and that table yields a record at index.
DisplayObject* objectAt(ObjectTables& tables, ObjectKind kind, int index) {
    DisplayObject* found = nullptr;
    tables.visit(kind, [&](auto& table) { found = table.at(index); });
    return found;
}

// The if constexpr compiles the assignment only for tables whose records derive from MouseCodes,
// so every other kind yields null.
MouseCodes* mouseCodesAt(ObjectTables& tables, ObjectKind kind, int index) {
    MouseCodes* found = nullptr;
    tables.visit(kind, [&](auto& table) {
        using Record = typename std::decay_t<decltype(table)>::value_type;
        if constexpr (std::is_base_of_v<MouseCodes, Record>)
            found = table.at(index);
    });
    return found;
}

// meta selects the m-prefixed arrays of meta objects. Data grids, combo boxes, charts and timers
// have none, so for them meta gives null. Timer objects are declared through timerElementOf
// instead.
QObject* controlOf(const DisplayBoard& board, ObjectKind kind, int i, bool meta) {
    switch (kind) {
    case ObjectKind::Linea: return meta ? board.mLinea.at(i) : board.Linea.at(i);
    case ObjectKind::Poligono: return meta ? board.mFormaPoligono.at(i) : board.FormaPoligono.at(i);
    case ObjectKind::Texto: return meta ? board.mlblTextos.at(i) : board.lblTextos.at(i);
    case ObjectKind::TxtBox: return meta ? board.mTxtBox.at(i) : board.TxtBox.at(i);
    case ObjectKind::Imagen: return meta ? board.mControlImagen.at(i) : board.ControlImagen.at(i);
    case ObjectKind::Boton: return meta ? board.mBoton.at(i) : board.Boton.at(i);
    case ObjectKind::Animacion: return meta ? board.mCtrlAnimaciones.at(i) : board.CtrlAnimaciones.at(i);
    case ObjectKind::DataGrid: return meta ? nullptr : board.CtrlDataGrid.at(i);
    case ObjectKind::ComboBox: return meta ? nullptr : board.ControlComboBox.at(i);
    case ObjectKind::Grafica: return meta ? nullptr : board.GraficaBD.at(i);
    case ObjectKind::Timer: return meta ? nullptr : board.CtrlTimer.at(i);
    }
    return nullptr;
}

// The order objects are declared in: a name taken by an earlier kind stays
// with it.
constexpr ObjectKind kDeclarationOrder[] = {
    ObjectKind::Linea, ObjectKind::Grafica,   ObjectKind::Poligono, ObjectKind::TxtBox,
    ObjectKind::Texto, ObjectKind::Boton,     ObjectKind::Animacion, ObjectKind::Imagen,
    ObjectKind::DataGrid, ObjectKind::ComboBox, ObjectKind::Timer,
};

// The kinds that carry an automatic event, in the order the table is built.
constexpr ObjectKind kAutoEventOrder[] = {
    ObjectKind::Linea,     ObjectKind::Grafica, ObjectKind::Poligono,  ObjectKind::TxtBox,
    ObjectKind::Texto,     ObjectKind::Boton,   ObjectKind::Animacion, ObjectKind::Imagen,
    ObjectKind::DataGrid,  ObjectKind::ComboBox, ObjectKind::Timer,
};

// Passed to setInterval on the automatic-event timers each time AutoOpenAction starts them.
constexpr int kAutoEventInterval = 500;

// Event code can raise events of its own (setting a text box's text runs its
// change code at once), so dispatches nest; code that keeps raising its own
// event would nest until the stack runs out. Past this depth an event runs
// nothing and is reported instead, on every display alike: they share the stack.
constexpr int kMaxNestedDispatches = 64;
// Shared by every PizarraScript in the process and counted by NestedDispatch. With 64 dispatches
// open, the 65th is refused.
int nestedDispatches = 0;

// A guard that counts only when it was allowed, so a refused guard never decrements the shared
// counter on destruction.
class NestedDispatch {
public:
    NestedDispatch() : allowed_(nestedDispatches < kMaxNestedDispatches) {
        if (allowed_)
            ++nestedDispatches;
    }
    ~NestedDispatch() {
        if (allowed_)
            --nestedDispatches;
    }
    // Not copyable, so one admitted dispatch is never released twice.
    NestedDispatch(const NestedDispatch&) = delete;
    NestedDispatch& operator=(const NestedDispatch&) = delete;
    bool allowed() const { return allowed_; }

private:
    bool allowed_;
};

// The description reported when a dispatch is refused for depth.
const QString kTooDeep = QStringLiteral("Out of stack space");

// A record the design tool marked as unused carries 65535 as its index.
bool inUse(const DisplayObject& o) { return quint16(o.id) != 65535; }

} // namespace

// The parent defaults to the window, so this object is destroyed along with it.
PizarraScript::PizarraScript(FrmPizarra& window, ScriptServices services, QObject* parent)
    : QObject(parent ? parent : &window), window_(window), services_(std::move(services)) {
    // The budgets are copied before newHost runs, because newHost reads them for the main host.
    stepBudget_ = services_.stepBudget;
    timeBudget_ = services_.timeBudget;
    obj_ = newHost();
    // Error reporting is bound to one host; reRegisterNamedObjects replaces both together.
    reporting_ = std::make_shared<DisplayErrorReporting>(*obj_);
    // A media player comes from the services' factory when one is given, otherwise from
    // createMediaPlayer.
    std::unique_ptr<MediaPlayer> player = services_.makeMediaPlayer ? services_.makeMediaPlayer() : createMediaPlayer();
    // Sound failures are listed with the origin "PlaySound" through reportFixedOrigin.
    sound_ = std::make_unique<DisplaySound>(
        std::move(player), [this](const QString& description) { reportSoundFailure(description); }, this);
    // F10 on the display and the console frame inside it work on this host.
    consoleKey_ = new ConsoleKey(*this, &window_);
    consoleFrame_ = new ConsoleFrame(*this, [this] { Mostrar_Consola(); }, &window_);
    // The frame stays hidden until something shows it.
    consoleFrame_->hide();
}

PizarraScript::~PizarraScript() {
    // They live in the window but work on this object.
    delete consoleKey_.data();
    delete consoleFrame_.data();
    // Timer elements belong to the board and outlive this object, so they are only disabled here,
    // after their signals are cut.
    disconnectControls();
    for (TimerSlot& t : timers_) {
        if (t.element)
            t.element->setEnabled(false);
    }
}

// The main host and every meta host get the same budgets and dialog hooks.
std::shared_ptr<vbs::ScriptHost> PizarraScript::newHost() const {
    auto host = std::make_shared<vbs::ScriptHost>();
    host->setStepBudget(stepBudget_);
    host->setTimeBudget(timeBudget_);
    host->setHooks(services_.dialogs);
    return host;
}

// The stored values also reach hosts created later by rebuilds. The change is applied at once to
// the main host and to every current meta host.
void PizarraScript::setRunBudget(uint64_t steps, std::chrono::milliseconds time) {
    stepBudget_ = steps;
    timeBudget_ = time;
    obj_->setStepBudget(steps);
    obj_->setTimeBudget(time);
    for (MetaHost& m : metaHosts_) {
        m.host->setStepBudget(steps);
        m.host->setTimeBudget(time);
    }
}

std::shared_ptr<vbs::HostObject> PizarraScript::scriptObject() {
    // Created on first request; each later call returns the same instance.
    if (!scriptObject_)
        scriptObject_ = std::make_shared<DisplayScriptObject>(this);
    return scriptObject_;
}

vbs::ScriptHost* PizarraScript::metaHost(int k) const {
    // Out-of-range k gives null rather than failing.
    return k >= 0 && k < int(metaHosts_.size()) ? metaHosts_[size_t(k)].host.get() : nullptr;
}

TimerControl* PizarraScript::autoEventTimer(int k) const {
    return k >= 0 && k < int(TimerAutoEvent_.size()) ? TimerAutoEvent_[size_t(k)] : nullptr;
}

QString PizarraScript::screenName() const {
    // screenName_ is filled by takeDisplay. Before that, the window's display supplies the name,
    // and it is empty when there is no display.
    if (!screenName_.isEmpty())
        return screenName_;
    return window_.display() ? window_.display()->screenName : QString();
}

void PizarraScript::showConnectionWindow() {
    if (services_.showConnectionWindow)
        services_.showConnectionWindow();
}

// Each processEvents call can deliver signals that run script code re-entrantly, which is why the
// dispatchers work on copies.
void PizarraScript::pump(int times) {
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

// VBScript assignments, one per line and joined with CR LF, that the main host receives as code.
QString PizarraScript::statusConstants() {
    static const char* const kLines[] = {"stBad=0", "stLL=1",        "stL=2",          "stH=3",         "stHH=4",
                                         "stOK=5",  "stBADConect=7", "stBadXDefoult=10", "stErrorDriver=12", "stError=13"};
    QString text;
    for (const char* line : kLines)
        text += QLatin1String(line) + kCrLf;
    return text;
}

// --- Assembly ---------------------------------------------------------------

void PizarraScript::Agregar_AL_HELP_Consola(const QString& Texto, const QString& NOMControl,
                                            const QString& CodigoControl, const QString& Funciones, bool EsTitulo) {
    // Only the console's help log records it; no script host is involved.
    log_.Agregar_AL_HELP_Consola(Texto, NOMControl, CodigoControl, Funciones, EsTitulo);
}

bool PizarraScript::Agregar_Obj_Script(vbs::ScriptHost& Scrt, std::shared_ptr<vbs::HostObject> Objeto,
                                       const QString& nom, const QString& Cod_AlHELP, const QString& CodAuto_AlHELP,
                                       bool OBJETOOculto) {
    // Fails on a null object, an empty name, or a host that refuses the name. Refused names are
    // not logged.
    if (!Objeto || nom.isEmpty() || !Scrt.addObject(utf8(nom), std::move(Objeto)))
        return false;
    // Hidden objects are declared but left out of the console help; a listed entry shows both
    // event and automatic-event code.
    if (!OBJETOOculto)
        log_.Agregar_AL_HELP_Consola({}, nom, DeclarationLog::codeEntry(Cod_AlHELP, CodAuto_AlHELP));
    return true;
}

// Declares the shared services in the main host. declare skips any service that is null, so a
// missing service leaves its name undefined rather than bound to nothing.
void PizarraScript::Cargar_CLIENTE_OPC_En_Script() {
    vbs::ScriptHost& obj = *obj_;
    auto declare = [&obj](const char* name, QObject* object) {
        if (object)
            obj.addObject(name, wrapQObject(object));
    };
    declare("Func", services_.Func);
    // The user name goes through quoted so it stays a single literal; it is empty when there is no
    // userName service.
    obj.addCode(utf8(QStringLiteral("User= ") + quoted(services_.userName ? services_.userName() : QString())));
    declare("FrmErrores", &FrmErrores::defaultInstance());
    declare("ObjFormularioErrores", FrmErrores::newReportingInstance());
    declare("Visor_Alarmas", services_.Visor_Alarmas);
    QObject* printers = services_.Printers;
    QObject* printer = services_.Printer;
    // The fallback printers are created once and kept as members, so rebuilds declare the same
    // objects again.
    if (!printers)
        printers = ownPrinters_ ? ownPrinters_ : (ownPrinters_ = new Printers(this));
    if (!printer)
        printer = ownPrinter_ ? ownPrinter_ : (ownPrinter_ = new Printer({}, this));
    declare("Printers", printers);
    declare("Printer", printer);
    declare("Visor_ConexionesVars", services_.Visor_ConexionesVars);
    // The Acceso function is added as code and also logged as a function in the console help.
    const QString acceso = QStringLiteral("Function Acceso(Zona)") + kCrLf + QStringLiteral("   Acceso=modulo.acceso(zona) ") +
                           kCrLf + QStringLiteral("End Function");
    obj.addCode(utf8(acceso));
    log_.Agregar_AL_HELP_Consola({}, {}, {}, acceso);
    declare("MODULO", services_.MODULO);
    // Installed with the program; a station without it still gets the rest.
    obj.addCode(utf8(readWholeText(ProgramFolder::file(QStringLiteral("KORAXQarn")))));
    obj.addCode(utf8(statusConstants()));
    // Errors from the installed file or the constants are dropped, so they are never reported as
    // the error of a later run.
    obj.clearError();
}

// Copies the display's tables so run-time replacements (CodEvento_*, timer counts) change this
// copy and not the display. Without a display, the tables are emptied but screenName_ is kept.
void PizarraScript::takeDisplay() {
    const Display* d = window_.display();
    if (!d) {
        objects_ = {};
        metaObjects_ = {};
        metaGroups_.clear();
        functions_ = autoOpen_ = autoClose_ = {};
        return;
    }
    objects_ = d->objects;
    metaObjects_ = d->metaObjects;
    metaGroups_ = d->metaGroups;
    screenName_ = d->screenName;
    functions_ = d->functions;
    autoOpen_ = d->autoOpen;
    autoClose_ = d->autoClose;
}

void PizarraScript::CargarOBJ_locales() {
    // takeDisplay must run first, since every later step reads the copies. setUpTimers runs before
    // declareObjects because a timer object is declared as its slot element.
    takeDisplay();
    assembled_ = true;
    log_.Agregar_AL_HELP_Consola(kCrLf + QStringLiteral("(+) DECLARACION DE OBJETOS AL SCRIPT: "));
    setUpTimers();
    declareObjects();
    declareMetaObjects();
    declareFunctions();
    connectControls();
}

// Disables the old slot elements and every loaded timer element. Then, for each named timer
// record, loads its element if needed and sets the rounded interval (999.6 becomes 1000). Elements
// stay disabled until AutoOpenAction enables those whose record is enabled.
void PizarraScript::setUpTimers() {
    for (TimerSlot& t : timers_) {
        if (t.element)
            t.element->setEnabled(false);
    }
    timers_.clear();
    DisplayBoard* board = window_.board();
    // Timers of unnamed objects never run: they have no element of their own.
    board->CtrlTimer.forEachLoaded([](int, TimerControl* element) { element->setEnabled(false); });
    objects_.timers.forEach([&](int i, const ::Timer& o) {
        if (o.nombre.isEmpty())
            return;
        TimerControl* element = board->CtrlTimer.at(i);
        if (!element)
            element = board->CtrlTimer.load(i);
        element->setInterval(int(std::lround(o.baseTiempoIntervalo)));
        element->setEnabled(false);
        timers_.push_back(TimerSlot{element, i, 0, false});
    });
}

// Declares each named record under its name in the main host, kind by kind. Records without a name
// or without a control are skipped.
void PizarraScript::declareObjects() {
    const DisplayBoard& board = *window_.board();
    for (ObjectKind kind : kDeclarationOrder) {
        if (kind == ObjectKind::Imagen)
            pump(1);
        objects_.visit(kind, [&](const auto& table) {
            table.forEach([&](int i, const DisplayObject& o) {
                if (o.nombre.isEmpty())
                    return;
                // A timer object is the element made for it.
                QObject* control = kind == ObjectKind::Timer ? timerElementOf(i) : controlOf(board, kind, i, false);
                if (!control)
                    return;
                Agregar_Obj_Script(*obj_, wrapQObject(control), o.nombre, o.evento.text, o.autoEvento.text);
            });
        });
    }
}

// Each named group gets its own host and reporting, holding its members' meta controls, its
// function code, and its delimiter as "Ref". The host, wrapped as a ScriptControlObject, is then
// declared in the main host under the group's name. Unnamed groups are skipped, so metaHosts_
// positions can differ from group positions; meta.group keeps the 1-based group position (g + 1).
void PizarraScript::declareMetaObjects() {
    metaHosts_.clear();
    const DisplayBoard& board = *window_.board();
    for (size_t g = 0; g < metaGroups_.size(); ++g) {
        const MetaGroup& group = metaGroups_[g];
        if (group.nombre.isEmpty())
            continue;
        MetaHost meta;
        meta.host = newHost();
        meta.reporting = std::make_shared<DisplayErrorReporting>(*meta.host);
        meta.group = int(g) + 1;
        for (const MetaMember& member : group.members) {
            const DisplayObject* item = objectAt(metaObjects_, member.kind, member.index);
            QObject* control = controlOf(board, member.kind, member.index, true);
            if (item && control && !item->nombre.isEmpty())
                Agregar_Obj_Script(*meta.host, wrapQObject(control), item->nombre, item->evento.text,
                                   item->autoEvento.text);
        }
        meta.host->addCode(utf8(group.funcion.text));
        if (meta.host->lastError().number != 0) {
            // Copied because ControlDeError_CODIGOUser takes the number by reference.
            double n = meta.host->lastError().number;
            meta.reporting->ControlDeError_CODIGOUser(n, group.nombre, group.funcion.text);
        }
        if (QObject* delimiter = board.ShapeActiveF.at(int(g) + 1))
            meta.host->addObject("Ref", wrapQObject(delimiter));
        Agregar_Obj_Script(*obj_, std::make_shared<ScriptControlObject>(meta.host), group.nombre,
                           group.funcion.text, group.autoEvento.text);
        metaHosts_.push_back(std::move(meta));
    }
}

void PizarraScript::declareFunctions() {
    vbs::ScriptHost& obj = *obj_;
    // The reporting object receives the display name and the numbered functions before any display
    // code is added.
    reporting_->setDisplayFunctions(screenName_, functions_.numberedText);
    obj.clearError();
    // The numbered form is preferred. On failure, the tracking variable screenName_ +
    // "_id_de_lineas_scripts" leads the report to the failing user line.
    if (!functions_.numberedText.isEmpty()) {
        if (!obj.addCode(utf8(functions_.numberedText)))
            reporting_->reportNumbered(QStringLiteral("FUNCIONES DEL DISPLAY - "), functions_.numberedText,
                                       screenName_ + QStringLiteral("_id_de_lineas_scripts"));
    } else if (!obj.addCode(utf8(functions_.text))) {
        reporting_->reportWithOriginPrefix(QStringLiteral("FUNCIONES DEL DISPLAY - "), functions_.text);
    }
    obj.clearError();
    log_.Agregar_AL_HELP_Consola(QStringLiteral("(+) AGREGO LA FUNCION DEL DISPLAY: "));
    if (functions_.text.isEmpty())
        log_.Agregar_AL_HELP_Consola(QStringLiteral("      *** No hay funciones en el Display ***"));
    else
        log_.Agregar_AL_HELP_Consola({}, {}, {}, functions_.text);
    // The console log always shows the plain text, even when the numbered form was run.
    pump(1);
}

// The timer may be the one whose tick is running now: it goes once that ends.
void PizarraScript::retire(std::vector<TimerControl*>& timers) {
    for (TimerControl* t : timers) {
        t->setEnabled(false);
        disconnect(t, nullptr, this, nullptr);
        t->deleteLater();
    }
    timers.clear();
}

void PizarraScript::clearAutoEvents() {
    // Both timer lists are retired, and the entry tables and combined text are emptied to match.
    retire(TimerAutoEvent_);
    retire(mTimerAutoEvent_);
    autoEvents_.clear();
    metaAutoEvents_.clear();
    autoEventText_.clear();
}

// Each in-use record with non-blank automatic code becomes entry k, its position in autoEvents_.
// Every entry's timer connects to the same TimerAutoEvent_Timer, which runs all entries in one
// pass. Only the first timer is started by AutoOpenAction.
void PizarraScript::LevantarAutoEvent() {
    clearAutoEvents();
    log_.Agregar_AL_HELP_Consola(QStringLiteral("(+) DECLARACION DE AUTOEVENTOS DEL SCRIPT: ") + kCrLf);
    for (ObjectKind kind : kAutoEventOrder) {
        objects_.visit(kind, [&](const auto& table) {
            table.forEach([&](int, const DisplayObject& o) {
                if (isBlank(o.autoEvento.text) || !inUse(o))
                    return;
                const int k = int(autoEvents_.size());
                AutoEvent entry;
                // The numbered form is used whenever the record has one.
                entry.numbered = !o.autoEvento.numberedText.isEmpty();
                entry.code = entry.numbered ? o.autoEvento.numberedText : o.autoEvento.text;
                entry.owner = o.nombre;
                autoEvents_.push_back(entry);
                auto* timer = new TimerControl(this);
                timer->setIndex(k);
                connect(timer, &TimerControl::Timer, this, &PizarraScript::TimerAutoEvent_Timer);
                TimerAutoEvent_.push_back(timer);
                // An unnamed object's automatic event runs, but scripts cannot name its timer.
                if (!o.nombre.isEmpty())
                    Agregar_Obj_Script(*obj_, wrapQObject(timer), o.nombre + QStringLiteral("_AutoEvent"), {},
                                       o.autoEvento.text);
                // For example, entry 0 appends "\r\nACCION_ACTUAL= 0 \r\n" followed by its code.
                // The pass uses the whole text only to decide whether labels must be replaced.
                autoEventText_ += kCrLf + QStringLiteral("ACCION_ACTUAL= ") + QString::number(k) + u' ' + kCrLf +
                                  entry.code;
            });
        });
    }
    // Meta automatic events depend on metaHosts_, which declareMetaObjects builds during
    // CargarOBJ_locales.
    LevantarMetaAutoEvent();
}

// Each meta automatic event, whether of a group or of one of its items, gets its own timer, whose
// lambda carries k. It runs in the host at metaHosts_ position h. Its own timers are retired again
// so this method can be called alone.
void PizarraScript::LevantarMetaAutoEvent() {
    retire(mTimerAutoEvent_);
    metaAutoEvents_.clear();
    // A meta object's own automatic event and those of its items run in the
    // meta object's host, where its items and functions are declared.
    for (size_t h = 0; h < metaHosts_.size(); ++h) {
        MetaHost& meta = metaHosts_[h];
        // meta.group is 1-based, so 1 is subtracted to reach the group.
        const MetaGroup& group = metaGroups_[size_t(meta.group - 1)];
        auto add = [&](const QString& owner, const QString& code) {
            if (isBlank(code))
                return;
            const int k = int(metaAutoEvents_.size());
            metaAutoEvents_.push_back(MetaAutoEvent{code, owner, int(h)});
            auto* timer = new TimerControl(this);
            timer->setIndex(k);
            connect(timer, &TimerControl::Timer, this, [this, k] { mTimerAutoEvent_Timer(k); });
            mTimerAutoEvent_.push_back(timer);
            if (!owner.isEmpty())
                Agregar_Obj_Script(*meta.host, wrapQObject(timer), owner + QStringLiteral("_AutoEvent"), {}, code);
        };
        add(group.nombre, group.autoEvento.text);
        for (const MetaMember& member : group.members) {
            const DisplayObject* item = objectAt(metaObjects_, member.kind, member.index);
            if (item && inUse(*item))
                add(item->nombre, item->autoEvento.text);
        }
    }
}

// Names are compared case-insensitively; the remembered list is declared again after each rebuild.
void PizarraScript::declareProjectObject(const QString& name, std::shared_ptr<vbs::HostObject> object) {
    // Relating the project again declares the same names again: the first stays.
    for (const auto& known : projectObjects_) {
        if (known.first.compare(name, Qt::CaseInsensitive) == 0)
            return;
    }
    projectObjects_.emplace_back(name, object);
    obj_->addObject(utf8(name), std::move(object));
}

void PizarraScript::addProjectCode(const QString& code) {
    // Remembered once per exact text for replay; the code still runs on every call. Its errors are
    // cleared, not reported.
    if (std::find(projectCode_.begin(), projectCode_.end(), code) == projectCode_.end())
        projectCode_.push_back(code);
    obj_->addCode(utf8(code));
    obj_->clearError();
}

// Rebuilds from scratch: connections are cut first so no signal runs on the old host mid-rebuild.
// A fresh host, reporting and log follow, then assembly in the usual order. Project objects and
// code are replayed last, in first-declared order. Dispatches still running hold their own
// reference to the old host.
void PizarraScript::reRegisterNamedObjects() {
    disconnectControls();
    clearAutoEvents();
    obj_ = newHost();
    reporting_ = std::make_shared<DisplayErrorReporting>(*obj_);
    log_.clear();
    Cargar_CLIENTE_OPC_En_Script();
    CargarOBJ_locales();
    LevantarAutoEvent();
    for (const auto& [name, object] : projectObjects_)
        obj_->addObject(utf8(name), object);
    for (const QString& code : projectCode_)
        obj_->addCode(utf8(code));
    obj_->clearError();
}

// --- Controls -----------------------------------------------------------------

void PizarraScript::disconnectControls() {
    // Only the stored control connections go. Automatic-event timers are disconnected by retire.
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
}

// Clicks run a record's event code, polygons, images and labels also get drag handlers, and text
// boxes run on Change and on key 13. Meta controls use the kind code times 100 (for example -700
// for text boxes). Timer slots connect with the element pointer, which CtrlTimer_Timer matches
// against timers_.
void PizarraScript::connectControls() {
    disconnectControls();
    DisplayBoard& b = *window_.board();
    auto clicks = [this](const auto& array, int kindCode) {
        array.forEachLoaded([&](int i, auto* control) {
            connections_.push_back(connect(control, &DisplayControl::Click, this, [this, i, kindCode] {
                setCurrentObject(i, kindCode);
                EJECUTAR_Codigo();
            }));
        });
    };
    auto drags = [this](const auto& array, int kindCode) {
        array.forEachLoaded([&](int i, auto* control) {
            connections_.push_back(connect(control, &DisplayControl::MouseDown, this,
                                           [this, i, kindCode](int button, double x, double y) {
                                               mouseDown(kindCode, i, button, x, y);
                                           }));
            connections_.push_back(connect(control, &DisplayControl::MouseMove, this,
                                           [this, i, kindCode](int button, double x, double y) {
                                               mouseMove(kindCode, i, button, x, y);
                                           }));
            connections_.push_back(connect(control, &DisplayControl::MouseUp, this,
                                           [this, i, kindCode](int button, double x, double y) {
                                               mouseUp(kindCode, i, button, x, y);
                                           }));
        });
    };
    auto metaClicks = [this](const auto& array, int kindCode) {
        array.forEachLoaded([&](int i, auto* control) {
            connections_.push_back(connect(control, &DisplayControl::Click, this, [this, i, kindCode] {
                setCurrentMetaItem(i, kindCode);
                EJECUTAR_MetaCodigo();
            }));
        });
    };
    clicks(b.LblFormaLinea, -1);
    clicks(b.LblPoligono, -2);
    drags(b.LblPoligono, -2);
    clicks(b.ControlImagen, -3);
    drags(b.ControlImagen, -3);
    clicks(b.Boton, -4);
    clicks(b.lblTextos, -5);
    drags(b.lblTextos, -5);
    clicks(b.CtrlAnimaciones, -8);
    clicks(b.ControlComboBox, -12);
    b.TxtBox.forEachLoaded([&](int i, TextBoxControl* box) {
        connections_.push_back(connect(box, &TextBoxControl::Change, this, [this, i] {
            setCurrentObject(i, -7);
            EJECUTAR_Codigo();
        }));
        connections_.push_back(connect(box, &TextBoxControl::KeyPress, this, [this, i](int key) {
            // Any key other than 13 is ignored.
            if (key != 13)
                return;
            setCurrentObject(i, -7);
            EJECUTAR_Codigo();
        }));
    });
    metaClicks(b.mLblFormaLinea, -100);
    metaClicks(b.mLblPoligono, -200);
    metaClicks(b.mControlImagen, -300);
    metaClicks(b.mBoton, -400);
    metaClicks(b.mlblTextos, -500);
    metaClicks(b.mCtrlAnimaciones, -600);
    b.mTxtBox.forEachLoaded([&](int i, TextBoxControl* box) {
        connections_.push_back(connect(box, &TextBoxControl::Change, this, [this, i] {
            setCurrentMetaItem(i, -700);
            EJECUTAR_MetaCodigo();
        }));
    });
    for (const TimerSlot& t : timers_) {
        TimerControl* element = t.element;
        if (element)
            connections_.push_back(
                connect(element, &TimerControl::Timer, this, [this, element] { CtrlTimer_Timer(element); }));
    }
}

// --- Dispatch -----------------------------------------------------------------

void PizarraScript::setCurrentObject(int index, int kindCode) {
    // A single current-object slot shared by all dispatchers: a nested event overwrites it, so
    // each dispatcher reads what it needs before running code.
    currentIndex_ = index;
    currentKind_ = kindCode;
}

void PizarraScript::setCurrentMetaItem(int index, int kindCode) {
    currentMetaIndex_ = index;
    currentMetaKind_ = kindCode;
}

// kind is written only when kindCode is known; otherwise the result is null and kind is left as it
// was.
DisplayObject* PizarraScript::currentObject(int kindCode, int index, ObjectKind& kind) {
    const std::optional<ObjectKind> k = kindOf(kindCode);
    if (!k)
        return nullptr;
    kind = *k;
    return objectAt(objects_, kind, index);
}

bool PizarraScript::runPlain(vbs::ScriptHost& host, DisplayErrorReporting& reporting, const QString& code,
                             const QString& origin) {
    // Cleared first so an earlier error is not reported as this run's. On failure the number is
    // reported with origin and code and then cleared again; the return value tells whether addCode
    // succeeded.
    host.clearError();
    if (host.addCode(utf8(code)))
        return true;
    double n = host.lastError().number;
    reporting.ControlDeError_CODIGOUser(n, origin, code);
    host.clearError();
    return false;
}

void PizarraScript::replaceLabelsAfter(const QString& code, bool withVisible) {
    if (movesObjects(code, withVisible))
        window_.reubicar_LebelsDePoligonos();
}

void PizarraScript::EJECUTAR_Codigo() {
    // Returns at once while suspended, for example after AutoCloseAction.
    if (eventosSuspendidos_)
        return;
    ObjectKind kind{};
    const DisplayObject* o = currentObject(currentKind_, currentIndex_, kind);
    if (!o)
        return;
    // Copies: the code may replace the object's code (CodEvento_*), or the
    // host itself, while it runs.
    const QString nombre = o->nombre;
    // The guard is held until return, including pump and RePlaySound, since events handled there
    // may dispatch again.
    const NestedDispatch nested;
    if (!nested.allowed()) {
        reportFixedOrigin(nombre, kTooDeep);
        return;
    }
    const CodeText code = o->evento;
    // These shared pointers keep the host and reporting alive if a rebuild replaces obj_ during
    // the run.
    const std::shared_ptr<vbs::ScriptHost> host = obj_;
    const std::shared_ptr<DisplayErrorReporting> reporting = reporting_;
    QString ran;
    if (code.numberedText.isEmpty()) {
        ran = code.text;
        runPlain(*host, *reporting, ran, nombre);
    } else {
        ran = code.numberedText;
        host->clearError();
        if (!host->addCode(utf8(ran))) {
            // Example: a button named Btn1 uses "Btn1_id_de_lineas_scripts_cod_click"; a timer
            // named T1 uses "T1_id_de_lineas_scripts_timer".
            const QString tracking = nombre + (kind == ObjectKind::Timer ? QStringLiteral("_id_de_lineas_scripts_timer")
                                                                         : QStringLiteral("_id_de_lineas_scripts_cod_click"));
            reporting->reportNumbered(nombre, ran, tracking);
        }
        host->clearError();
    }
    replaceLabelsAfter(ran, true);
    // Events are processed five times before a repeating sound is restarted.
    pump(5);
    RePlaySound();
}

void PizarraScript::EJECUTAR_MetaCodigo() {
    if (eventosSuspendidos_)
        return;
    // Meta kind codes must be multiples of 100: -300 becomes -3 (Imagen), while -250 runs nothing.
    if (currentMetaKind_ % 100 != 0)
        return;
    const std::optional<ObjectKind> kind = kindOf(currentMetaKind_ / 100);
    if (!kind)
        return;
    const DisplayObject* item = objectAt(metaObjects_, *kind, currentMetaIndex_);
    if (!item)
        return;
    MetaHost* owner = nullptr;
    // The first host whose group lists this kind and index owns the item. Items of unnamed groups
    // have no host and run nothing.
    for (MetaHost& meta : metaHosts_) {
        const MetaGroup& group = metaGroups_[size_t(meta.group - 1)];
        for (const MetaMember& member : group.members) {
            if (member.kind == *kind && member.index == currentMetaIndex_)
                owner = &meta;
        }
        if (owner)
            break;
    }
    if (!owner)
        return;
    const QString nombre = item->nombre;
    const QString code = item->evento.text;
    const NestedDispatch nested;
    if (!nested.allowed()) {
        reportFixedOrigin(nombre, kTooDeep);
        return;
    }
    const std::shared_ptr<vbs::ScriptHost> host = owner->host;
    const std::shared_ptr<DisplayErrorReporting> reporting = owner->reporting;
    // Meta item code always runs in its plain form.
    runPlain(*host, *reporting, code, nombre);
    replaceLabelsAfter(code, true);
    pump(5);
    RePlaySound();
}

// Uses the same board arrays as controlOf for these kinds.
DisplayControl* PizarraScript::dragControl(int kindCode, int index) const {
    const DisplayBoard& b = *window_.board();
    switch (kindCode) {
    case -2: return b.FormaPoligono.at(index);
    case -3: return b.ControlImagen.at(index);
    case -5: return b.lblTextos.at(index);
    default: return nullptr;
    }
}

void PizarraScript::mouseDown(int kindCode, int index, int button, double x, double y) {
    // The press position is stored divided by 15 for every button, so x = 300 gives 20, but code
    // runs only for button 1.
    buttonDownX_ = x / 15;
    buttonDownY_ = y / 15;
    if (button != 1)
        return;
    setCurrentObject(index, kindCode);
    EJECUTAR_Codigo_ON_Down(x, y);
}

void PizarraScript::mouseMove(int kindCode, int index, int button, double x, double y) {
    // A bit test, so a move still runs while button 1 is held together with others.
    if (!(button & 1))
        return;
    setCurrentObject(index, kindCode);
    EJECUTAR_Codigo_ON_MOVE(x, y);
}

void PizarraScript::mouseUp(int kindCode, int index, int button, double x, double y) {
    // The release also stores the position, just as a press does.
    buttonDownX_ = x / 15;
    buttonDownY_ = y / 15;
    if (button != 1)
        return;
    setCurrentObject(index, kindCode);
    EJECUTAR_Codigo_ON_Up(x, y);
}

void PizarraScript::EJECUTAR_Codigo_ON_Down(double X, double Y) { runDrag(0, X, Y); }
void PizarraScript::EJECUTAR_Codigo_ON_MOVE(double X, double Y) { runDrag(1, X, Y); }
void PizarraScript::EJECUTAR_Codigo_ON_Up(double X, double Y) { runDrag(2, X, Y); }

// which picks the code: 0 down, 1 move, 2 up. Only drag kinds with a record, mouse codes and a
// control run.
void PizarraScript::runDrag(int which, double X, double Y) {
    if (eventosSuspendidos_ || !isDragKind(currentKind_))
        return;
    ObjectKind kind{};
    const DisplayObject* o = currentObject(currentKind_, currentIndex_, kind);
    MouseCodes* mouse = mouseCodesAt(objects_, kind, currentIndex_);
    DisplayControl* control = dragControl(currentKind_, currentIndex_);
    if (!o || !mouse || !control)
        return;
    const NestedDispatch nested;
    if (!nested.allowed()) {
        reportFixedOrigin(o->nombre, kTooDeep);
        return;
    }
    // Whole pixels, as the pointer position is shown.
    const double x = std::round(X / 15);
    const double y = std::round(Y / 15);
    // MouseX is the control's Left shifted by the pointer's travel since the press. Example: Left
    // 100, press at X = 300 gives 20; moving to X = 450 gives x = 30, so MouseX = 100 - (20 - 30)
    // = 110.
    const double mouseX = control->Left() - (buttonDownX_ - x);
    const double mouseY = control->Top() - (buttonDownY_ - y);
    const std::shared_ptr<vbs::ScriptHost> host = obj_;
    const std::shared_ptr<DisplayErrorReporting> reporting = reporting_;
    // The position reaches the script as assignments in the main host; any error from them is
    // cleared before the user code runs.
    host->addCode("MouseX=" + vbs::FormatDouble(mouseX));
    host->addCode("MouseY=" + vbs::FormatDouble(mouseY));
    host->clearError();
    const QString nombre = o->nombre;
    const CodeText& codeText = which == 0 ? mouse->mouseDown : which == 1 ? mouse->mouseMove : mouse->mouseUp;
    const QString code = codeText.text;
    runPlain(*host, *reporting, code, nombre);
    // Moves never replace labels; down and up do, ignoring ".visible". Drags do not pump events.
    if (which != 1)
        replaceLabelsAfter(code, false);
    RePlaySound();
}

// --- Code replaced at run time --------------------------------------------------

QString PizarraScript::codEvento(ObjectKind kind, int index, const QString& COd) {
    // Empty COd only reads. Anything else replaces the text in the copied table, and later
    // dispatches run the replacement.
    DisplayObject* o = objectAt(objects_, kind, index);
    if (!o)
        return {};
    if (!COd.isEmpty()) {
        // The replacement runs as written: a numbered form of the old code
        // would otherwise keep running in its place.
        o->evento.text = COd;
        o->evento.numberedText.clear();
    }
    return o->evento.text;
}

QString PizarraScript::codEventoMove(ObjectKind kind, int index, const QString& COd) {
    // Only the move code can be replaced here; drags always run plain text, so no numbered form is
    // involved.
    MouseCodes* m = mouseCodesAt(objects_, kind, index);
    if (!m)
        return {};
    if (!COd.isEmpty())
        m->mouseMove.text = COd;
    return m->mouseMove.text;
}

// Each wrapper passes its kind to codEvento with the caller's index and code.
QString PizarraScript::CodEvento_Boton(int i, const QString& c) { return codEvento(ObjectKind::Boton, i, c); }
QString PizarraScript::CodEvento_CtrImagen(int i, const QString& c) { return codEvento(ObjectKind::Imagen, i, c); }
QString PizarraScript::CodEvento_ComboBox(int i, const QString& c) { return codEvento(ObjectKind::ComboBox, i, c); }
QString PizarraScript::CodEvento_CtrlAnimacion(int i, const QString& c) {
    return codEvento(ObjectKind::Animacion, i, c);
}
QString PizarraScript::CodEvento_Eti(int i, const QString& c) { return codEvento(ObjectKind::Texto, i, c); }
QString PizarraScript::CodEvento_Linea(int i, const QString& c) { return codEvento(ObjectKind::Linea, i, c); }
QString PizarraScript::CodEvento_Poligono(int i, const QString& c) { return codEvento(ObjectKind::Poligono, i, c); }
QString PizarraScript::CodEvento_Timer(int i, const QString& c) { return codEvento(ObjectKind::Timer, i, c); }
QString PizarraScript::CodEvento_TxtBox(int i, const QString& c) { return codEvento(ObjectKind::TxtBox, i, c); }
QString PizarraScript::CodEvento_ON_MOVE_Eti(int i, const QString& c) { return codEventoMove(ObjectKind::Texto, i, c); }
QString PizarraScript::CodEvento_ON_MOVE_Poli(int i, const QString& c) {
    return codEventoMove(ObjectKind::Poligono, i, c);
}
QString PizarraScript::CodEvento_ON_MOVE_Imagen(int i, const QString& c) {
    return codEventoMove(ObjectKind::Imagen, i, c);
}

// --- Timers ----------------------------------------------------------------------

PizarraScript::TimerSlot* PizarraScript::timerSlot(int index) {
    // A linear search by record index; a timer without a slot, such as an unnamed one, gives null.
    for (TimerSlot& t : timers_) {
        if (t.object == index)
            return &t;
    }
    return nullptr;
}

TimerControl* PizarraScript::timerElementOf(int index) const {
    // The same search, returning the element; declareObjects uses it to declare timer objects.
    for (const TimerSlot& t : timers_) {
        if (t.object == index)
            return t.element;
    }
    return nullptr;
}

int PizarraScript::Timer_CantIntervalos(int Ide_Obj, int CantIntervalos) {
    ::Timer* t = objects_.timers.at(Ide_Obj);
    if (!t)
        return 0;
    if (CantIntervalos != -1)
        t->cantIntervalo = CantIntervalos;
    return t->cantIntervalo;
}

void PizarraScript::Timer_Reset_0Seg(int Ide_Obj) {
    // Restarts the tick count toward cantIntervalo.
    if (TimerSlot* t = timerSlot(Ide_Obj))
        t->elapsed = 0;
}

bool PizarraScript::Timer_Habilitado(int i, int Habilita) {
    ::Timer* t = objects_.timers.at(i);
    if (!t)
        return false;
    if (Habilita == 1)
        t->habilitado = 1;
    else if (Habilita == 0)
        t->habilitado = 0;
    return t->habilitado != 0;
}

bool PizarraScript::Timer_Borrar(int i, int Borrar) {
    // 1 and 0 set the slot's borrado flag and other values only read it; false when the index has
    // no slot.
    TimerSlot* t = timerSlot(i);
    if (!t)
        return false;
    if (Borrar == 1)
        t->borrado = true;
    else if (Borrar == 0)
        t->borrado = false;
    return t->borrado;
}

void PizarraScript::HabilitarAutoEvent(bool Enabled) {
    // Enables or disables every automatic-event timer together.
    for (TimerControl* t : TimerAutoEvent_)
        t->setEnabled(Enabled);
}

// Each tick of the element adds one to its slot's count; the code runs when the count reaches
// cantIntervalo. Example with 3: ticks one and two do nothing, the third runs the code and resets
// the count to 0.
void PizarraScript::CtrlTimer_Timer(TimerControl* element) {
    if (eventosSuspendidos_)
        return;
    for (TimerSlot& t : timers_) {
        if (t.element != element)
            continue;
        const int object = t.object;
        ++t.elapsed;
        const ::Timer* record = objects_.timers.at(object);
        if (!record || t.elapsed < record->cantIntervalo)
            return;
        setCurrentObject(object, kindCode(ObjectKind::Timer));
        EJECUTAR_Codigo();
        // The slot may have gone while the code ran (a rebuild from a script).
        Timer_Reset_0Seg(object);
        return;
    }
}

void PizarraScript::TimerAutoEvent_Timer() {
    // The flag stops a second pass from starting while pump or event code inside this one delivers
    // another tick.
    if (eventosSuspendidos_ || autoEventPassRunning_)
        return;
    const NestedDispatch nested;
    // Too deep: the pass is skipped without a report.
    if (!nested.allowed())
        return;
    autoEventPassRunning_ = true;
    // The pass lets events run: the display may be gone when it ends.
    const auto passEnded = qScopeGuard([self = QPointer<PizarraScript>(this)] {
        if (self)
            self->autoEventPassRunning_ = false;
    });
    // Copies: code run here may rebuild the table.
    const std::vector<AutoEvent> entries = autoEvents_;
    const QString combined = autoEventText_;
    const std::shared_ptr<vbs::ScriptHost> host = obj_;
    const std::shared_ptr<DisplayErrorReporting> reporting = reporting_;
    // Every entry runs in order in the main host. A failing entry is reported and the next still
    // runs.
    for (const AutoEvent& entry : entries) {
        host->clearError();
        if (host->addCode(utf8(entry.code)))
            continue;
        // Example: owner Obj1 gives "Obj1Accion automatica - ", with no space between them.
        const QString prefix = entry.owner + QStringLiteral("Accion automatica - ");
        if (entry.numbered)
            reporting->reportNumbered(prefix + QStringLiteral(" - "), entry.code,
                                       QStringLiteral("id_de_lineas_scripts_autoevents"));
        else
            reporting->reportWithOriginPrefix(prefix, entry.code);
        host->clearError();
    }
    replaceLabelsAfter(combined, true);
    pump(2);
}

void PizarraScript::mTimerAutoEvent_Timer(int k) {
    // Both k and the stored host position are checked, because a rebuild can shrink either table
    // between ticks.
    if (eventosSuspendidos_ || k < 0 || k >= int(metaAutoEvents_.size()))
        return;
    // Copied so a rebuild during the run cannot change the entry in use.
    const MetaAutoEvent entry = metaAutoEvents_[size_t(k)];
    if (entry.host < 0 || entry.host >= int(metaHosts_.size()))
        return;
    const std::shared_ptr<vbs::ScriptHost> host = metaHosts_[size_t(entry.host)].host;
    const std::shared_ptr<DisplayErrorReporting> reporting = metaHosts_[size_t(entry.host)].reporting;
    host->clearError();
    if (!host->addCode(utf8(entry.code)))
        reporting->reportWithOriginPrefix(entry.owner + QStringLiteral("Accion automatica - "), entry.code);
    host->clearError();
    replaceLabelsAfter(entry.code, true);
}

// --- Open and close ------------------------------------------------------------------

void PizarraScript::runAction(const CodeText& code, const QString& name) {
    // Shared pointers keep this host and reporting alive for the whole run.
    const std::shared_ptr<vbs::ScriptHost> host = obj_;
    const std::shared_ptr<DisplayErrorReporting> reporting = reporting_;
    host->clearError();
    if (code.numberedText.isEmpty()) {
        // The plain origin is the action name framed by CR LF. The numbered tracking name is
        // screenName_ + "_id_de_lineas_scripts_" + name, for example
        // "Pantalla1_id_de_lineas_scripts_AutoOpenAction".
        runPlain(*host, *reporting, code.text, kCrLf + name + u' ' + kCrLf);
    } else {
        if (!host->addCode(utf8(code.numberedText)))
            reporting->reportNumbered(name + QStringLiteral(" -"), code.numberedText,
                                      screenName_ + QStringLiteral("_id_de_lineas_scripts_") + name);
        host->clearError();
    }
}

// Calls Start(on) on each named chart through Qt's meta-object system. When Start returns bool, a
// false result is reported like a failed call; otherwise started stays true and only a failed
// invoke is reported.
void PizarraScript::startCharts(bool on) {
    const DisplayBoard& b = *window_.board();
    objects_.graficas.forEach([&](int i, const Grafica& o) {
        if (o.nombre.isEmpty())
            return;
        QObject* chart = b.GraficaBD.at(i);
        if (!chart)
            return;
        // The chart component offers Start(bool); a stand-in without it stays still.
        const QMetaObject* meta = chart->metaObject();
        if (meta->indexOfMethod("Start(bool)") < 0)
            return;
        bool started = true;
        const int returns = meta->method(meta->indexOfMethod("Start(bool)")).returnType();
        const bool invoked = returns == QMetaType::Bool
                                 ? QMetaObject::invokeMethod(chart, "Start", Q_RETURN_ARG(bool, started), Q_ARG(bool, on))
                                 : QMetaObject::invokeMethod(chart, "Start", Q_ARG(bool, on));
        if (!invoked || !started)
            reportFixedOrigin(QStringLiteral("Control Grafica"), QStringLiteral("Can't perform requested operation"));
    });
}

void PizarraScript::AutoOpenAction() {
    // Cleared before the open code runs, so the events it raises dispatch normally.
    eventosSuspendidos_ = false;
    window_.show();
    // Inside an MDI area the frame is shown and raised as well.
    if (QWidget* frame = window_.parentWidget(); frame && frame->inherits("QMdiSubWindow")) {
        frame->show();
        frame->raise();
    }
    window_.raise();
    runAction(autoOpen_, QStringLiteral("AutoOpenAction"));
    startCharts(true);
    // Only the first automatic-event timer is restarted at 500; its pass runs every entry. Each
    // meta timer runs only its own entry, so all are started.
    if (!TimerAutoEvent_.empty()) {
        TimerControl* first = TimerAutoEvent_.front();
        first->setEnabled(false);
        first->setInterval(kAutoEventInterval);
        first->setEnabled(true);
    }
    for (TimerControl* t : mTimerAutoEvent_) {
        t->setInterval(kAutoEventInterval);
        t->setEnabled(true);
    }
    // Slot timers start only when their record is enabled, which Timer_Habilitado can change.
    for (TimerSlot& t : timers_) {
        const ::Timer* record = objects_.timers.at(t.object);
        if (t.element && record && record->habilitado != 0)
            t.element->setEnabled(true);
    }
    replaceLabelsAfter(autoOpen_.text, false);
}

void PizarraScript::AutoCloseAction() {
    // Set first, so events raised by the close code and later timer ticks run nothing. The close
    // code still runs, because runAction does not check this flag.
    eventosSuspendidos_ = true;
    runAction(autoClose_, QStringLiteral("AutoCloseAction"));
    startCharts(false);
    replaceLabelsAfter(autoClose_.text, false);
}

// --- Sounds and the rest -----------------------------------------------------------------

void PizarraScript::PlaySound(const QString& RutaAlSonido, bool LoopS) { sound_->PlaySound(RutaAlSonido, LoopS); }
void PizarraScript::StopSound() { sound_->StopSound(); }
void PizarraScript::RePlaySound() { sound_->RePlaySound(); }
void PizarraScript::SilentSound(bool Act) { sound_->SilentSound(Act); }

void PizarraScript::reportSoundFailure(const QString& description) {
    // Sound failures are listed like script errors, with the origin "PlaySound".
    reportFixedOrigin(QStringLiteral("PlaySound"), description);
}

// A failure outside script code, listed as script errors are.
void PizarraScript::reportFixedOrigin(const QString& origin, const QString& description) {
    // Nothing is listed while the error list is stopped. The line is given as 0, because no script
    // line is involved; example: "PlaySound - <description> - Linea de Script con error: 0".
    FrmErrores& list = FrmErrores::reporting();
    if (list.stopped())
        return;
    list.AgregarAList(origin + QStringLiteral(" - ") + description + QStringLiteral(" - Linea de Script con error: 0"),
                      description, QString());
    list.show();
    list.raise();
}

void PizarraScript::SetTopMostDisplay() {
    // The MDI frame, when present, is raised above other windows; otherwise the top-level window
    // is.
    QWidget* top = window_.window();
    if (QWidget* frame = window_.parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        top = frame;
    SetWindowTopMost(top->windowHandle(), true);
}

ConsoleFrame* PizarraScript::consoleFrame() const { return consoleFrame_.data(); }

// The console is shown for this object and parented to the display window.
void PizarraScript::Mostrar_Consola() { FrmConsola::Mostrar_Consola(*this, &window_); }

double PizarraScript::obtener_valor_de_variable(const QString& nombre_de_la_variable) {
    // Answered by the main host's reporting object.
    return reporting_->obtener_valor_de_variable(nombre_de_la_variable);
}

void PizarraScript::ControlDeError_CODIGOUser(double& NumeroError, const QString& nombreControl,
                                              const QString& CodigoUSER) {
    // Reports through the main host's reporting object; the number is passed by reference.
    reporting_->ControlDeError_CODIGOUser(NumeroError, nombreControl, CodigoUSER);
}

void PizarraScript::executeStatement(const QString& text) {
    // Runs in the main host, with errors listed under "ExecuteStatement"; labels are not replaced.
    runPlain(*obj_, *reporting_, text, QStringLiteral("ExecuteStatement"));
}

void PizarraScript::runConsoleCode(const QString& code, const QString& origin) {
    // Like executeStatement, but with the caller's origin, and labels are replaced when the code
    // moves or shows objects.
    runPlain(*obj_, *reporting_, code, origin);
    replaceLabelsAfter(code, true);
}
