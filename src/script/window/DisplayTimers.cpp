/*
 * Runs the display's timer objects on the board's timer elements. setUp builds one slot per named
 * timer object, connectTicks routes each slot element's ticks to CtrlTimer_Timer, and start
 * enables the elements whose records are enabled. setUp must come before connectTicks, which only
 * connects existing slots. Each tick is counted in the slot; when the count reaches the object's
 * cantIntervalo, the object's code is dispatched as its event and the count returns to zero.
 */
#include "script/window/DisplayTimers.h"

#include "core/AuditTrail.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "script/window/DisplayEventDispatch.h"
#include "script/window/DisplayScriptContext.h"

#include <cmath>

namespace qarn {

DisplayTimers::DisplayTimers(DisplayScriptContext& context, DisplayEventDispatch& dispatch)
    : context_(context), dispatch_(dispatch) {}

DisplayTimers::~DisplayTimers() {
    stopAll();
}

// The elements belong to the board, which outlives the display's script layer.
void DisplayTimers::stopAll() {
    for (Slot& t : slots_) {
        // The elements are QPointers, so those the board has already deleted are skipped.
        if (t.element) t.element->setEnabled(false);
    }
}

void DisplayTimers::connectTicks() {
    // Disconnecting first keeps repeated calls from delivering each tick twice.
    disconnectTicks();
    for (const Slot& t : slots_) {
        TimerControl* element = t.element;
        if (element)
            ticks_.push_back(connect(element, &TimerControl::Timer, this,
                                     [this, element] { CtrlTimer_Timer(element); }));
    }
}

void DisplayTimers::disconnectTicks() {
    for (const QMetaObject::Connection& c : ticks_)
        QObject::disconnect(c);
    ticks_.clear();
}

void DisplayTimers::setUp() {
    stopAll();
    slots_.clear();
    DisplayBoard* board = context_.window.board();
    // Timers of unnamed objects never run: they have no element of their own.
    board->CtrlTimer.forEachLoaded([](int, TimerControl* element) { element->setEnabled(false); });
    context_.objects.timers.forEach([&](int i, const Timer& o) {
        if (o.nombre.isEmpty()) return;
        TimerControl* element = board->CtrlTimer.at(i);
        if (!element) element = board->CtrlTimer.load(i);
        // The interval is rounded to the nearest integer; for example, 99.6 becomes 100.
        element->setInterval(int(std::lround(o.baseTiempoIntervalo)));
        element->setEnabled(false);
        slots_.push_back(Slot{element, i, 0, false});
    });
}

void DisplayTimers::start() {
    for (Slot& t : slots_) {
        const Timer* record = context_.objects.timers.at(t.object);
        // Only slots whose record has a nonzero habilitado are started.
        if (t.element && record && record->habilitado != 0) t.element->setEnabled(true);
    }
}

DisplayTimers::Slot* DisplayTimers::slotOf(int index) {
    for (Slot& t : slots_) {
        if (t.object == index) return &t;
    }
    return nullptr;
}

TimerControl* DisplayTimers::elementOf(int index) const {
    for (const Slot& t : slots_) {
        if (t.object == index) return t.element;
    }
    return nullptr;
}

int DisplayTimers::Timer_CantIntervalos(int Ide_Obj, int CantIntervalos) {
    Timer* t = context_.objects.timers.at(Ide_Obj);
    if (!t) return 0;
    // -1 reads the count without changing it. An unknown index answers 0.
    if (CantIntervalos != -1) t->cantIntervalo = CantIntervalos;
    return t->cantIntervalo;
}

void DisplayTimers::Timer_Reset_0Seg(int Ide_Obj) {
    if (Slot* t = slotOf(Ide_Obj)) t->elapsed = 0;
}

bool DisplayTimers::Timer_Habilitado(int i, int Habilita) {
    Timer* t = context_.objects.timers.at(i);
    if (!t) return false;
    if (Habilita == 1)
        t->habilitado = 1;
    else if (Habilita == 0)
        t->habilitado = 0;
    return t->habilitado != 0;
}

bool DisplayTimers::Timer_Borrar(int i, int Borrar) {
    Slot* t = slotOf(i);
    if (!t) return false;
    if (Borrar == 1)
        t->borrado = true;
    else if (Borrar == 0)
        t->borrado = false;
    return t->borrado;
}

void DisplayTimers::CtrlTimer_Timer(TimerControl* element) {
    // While events are suspended, ticks are neither counted nor run.
    if (context_.eventsSuspended) return;
    // The audit origin carries the display's audit name for the duration of this tick.
    const AuditOrigin origin(context_.auditName());
    for (Slot& t : slots_) {
        if (t.element != element) continue;
        const int object = t.object;
        ++t.elapsed;
        const Timer* record = context_.objects.timers.at(object);
        // For example, with cantIntervalo 3, ticks 1 and 2 only count and tick 3 runs the code. A
        // count of zero or less runs the code on every tick.
        if (!record || t.elapsed < record->cantIntervalo) return;
        dispatch_.setCurrentObject(object, kindCode(ObjectKind::Timer));
        dispatch_.EJECUTAR_Codigo();
        // The slot may have gone while the code ran (a rebuild from a script).
        Timer_Reset_0Seg(object);
        return;
    }
}

} // namespace qarn
