/*
 * Builds and runs a display's automatic events. LevantarAutoEvent walks the objects in script-kind
 * order and gives each in-use object with non-blank automatic-event code an entry and a timer. It
 * declares named timers to the display host and appends the code to one combined text. It then
 * rebuilds the meta objects' entries, one group per meta host. Every display timer feeds the same
 * slot, which runs the whole entry table, while each meta timer runs only its own entry in its own
 * host. retire and clear let the tables be rebuilt without leaving old timers ticking.
 */
#include "script/window/DisplayAutoEvents.h"

#include "core/AuditTrail.h"
#include "display/window/TimerControl.h"
#include "script/QtHostObject.h"
#include "script/window/DisplayErrorReporting.h"
#include "script/window/DisplayObjectLookup.h"
#include "script/window/DisplayScriptAssembly.h"
#include "script/window/DisplayScriptContext.h"
#include "script/window/NestedDispatch.h"
#include "vbscript/ScriptHost.h"

#include <QPointer>
#include <QScopeGuard>

namespace qarn {

namespace {

// Tick period in milliseconds that start gives the timers.
constexpr int kAutoEventInterval = 500;

} // namespace

DisplayAutoEvents::DisplayAutoEvents(DisplayScriptContext& context, DisplayScriptAssembly& assembly)
    : context_(context), assembly_(assembly) {}

// Out-of-range k, such as -1 or count(), gives null instead of indexing past the vector.
TimerControl* DisplayAutoEvents::timer(int k) const {
    return k >= 0 && k < int(TimerAutoEvent_.size()) ? TimerAutoEvent_[size_t(k)] : nullptr;
}

// The timer may be the one whose tick is running now: it goes once that ends.
void DisplayAutoEvents::retire(std::vector<TimerControl*>& timers) {
    // Disabling stops further ticks, and disconnecting drops every slot into this object so a
    // queued tick cannot call back. deleteLater leaves destruction to the event loop, which lets a
    // timer whose own tick is on the stack finish first.
    for (TimerControl* t : timers) {
        t->setEnabled(false);
        disconnect(t, nullptr, this, nullptr);
        t->deleteLater();
    }
    timers.clear();
}

// LevantarAutoEvent calls this first, so a rebuild numbers entries from 0 again and no stale code
// stays in the combined text.
void DisplayAutoEvents::clear() {
    retire(TimerAutoEvent_);
    retire(mTimerAutoEvent_);
    entries_.clear();
    metaEntries_.clear();
    combinedText_.clear();
}

void DisplayAutoEvents::LevantarAutoEvent() {
    clear();
    context_.log.Agregar_AL_HELP_Consola(
        QStringLiteral("(+) DECLARACION DE AUTOEVENTOS DEL SCRIPT: ") + kCrLf);
    for (ObjectKind kind : kScriptKindOrder) {
        context_.objects.visit(kind, [&](const auto& table) {
            table.forEach([&](int, const DisplayObject& o) {
                if (isBlankCode(o.autoEvento.text) || !inUse(o)) return;
                // k is taken before the push, so the timer index, the entry index and the
                // ACCION_ACTUAL number agree: the third object with code gets k = 2.
                const int k = int(entries_.size());
                Entry entry;
                // The numbered form runs when there is one, but the script object below is
                // declared with the plain text.
                entry.numbered = !o.autoEvento.numberedText.isEmpty();
                entry.code = entry.numbered ? o.autoEvento.numberedText : o.autoEvento.text;
                entry.owner = o.nombre;
                entries_.push_back(entry);
                auto* timer = new TimerControl(this);
                timer->setIndex(k);
                // The slot takes no index: whichever display timer fires runs every entry.
                connect(timer, &TimerControl::Timer, this,
                        &DisplayAutoEvents::TimerAutoEvent_Timer);
                TimerAutoEvent_.push_back(timer);
                // An unnamed object's automatic event runs, but scripts cannot name its timer.
                if (!o.nombre.isEmpty())
                    assembly_.Agregar_Obj_Script(*context_.host, wrapQObject(timer),
                                                 o.nombre + QStringLiteral("_AutoEvent"), {},
                                                 o.autoEvento.text);
                // For k = 0 this appends CRLF, "ACCION_ACTUAL= 0 ", CRLF and the code. The tick
                // passes the whole text to the label re-placing.
                combinedText_ += kCrLf + QStringLiteral("ACCION_ACTUAL= ") + QString::number(k) +
                                 u' ' + kCrLf + entry.code;
            });
        });
    }
    // LevantarMetaAutoEvent can also run alone; it retires only the meta timers.
    LevantarMetaAutoEvent();
}

void DisplayAutoEvents::LevantarMetaAutoEvent() {
    retire(mTimerAutoEvent_);
    metaEntries_.clear();
    // A meta object's own automatic event and those of its items run in the
    // meta object's host, where its items and functions are declared.
    for (size_t h = 0; h < context_.metaHosts.size(); ++h) {
        MetaHost& meta = context_.metaHosts[h];
        const MetaGroup& group = context_.groupOf(meta);
        // Blank codes are skipped, and k counts across every meta host, while h records which host
        // runs the entry.
        auto add = [&](const QString& owner, const QString& code) {
            if (isBlankCode(code)) return;
            const int k = int(metaEntries_.size());
            metaEntries_.push_back(MetaEntry{code, owner, int(h)});
            auto* timer = new TimerControl(this);
            timer->setIndex(k);
            // Unlike the display timers, each meta timer captures its own k and runs only that
            // entry.
            connect(timer, &TimerControl::Timer, this, [this, k] { mTimerAutoEvent_Timer(k); });
            mTimerAutoEvent_.push_back(timer);
            if (!owner.isEmpty())
                assembly_.Agregar_Obj_Script(*meta.host, wrapQObject(timer),
                                             owner + QStringLiteral("_AutoEvent"), {}, code);
        };
        // The group's own event comes first, then its members in order; members whose object is
        // missing or not in use are skipped.
        add(group.nombre, group.autoEvento.text);
        for (const MetaMember& member : group.members) {
            const DisplayObject* item = objectAt(context_.metaObjects, member.kind, member.index);
            if (item && inUse(*item)) add(item->nombre, item->autoEvento.text);
        }
    }
}

void DisplayAutoEvents::start() {
    // Only the first display timer starts, since any one of them runs the whole table.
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
}

// Only display timers are touched; the meta timers keep their state.
void DisplayAutoEvents::HabilitarAutoEvent(bool Enabled) {
    for (TimerControl* t : TimerAutoEvent_)
        t->setEnabled(Enabled);
}

void DisplayAutoEvents::TimerAutoEvent_Timer() {
    // At the nesting limit the tick returns silently, where click dispatch reports it.
    if (context_.eventsSuspended || passRunning_) return;
    const NestedDispatch nested;
    const AuditOrigin origin(context_.auditName());
    if (!nested.allowed()) return;
    passRunning_ = true;
    // The pass lets events run: the display may be gone when it ends.
    const auto passEnded = qScopeGuard([self = QPointer<DisplayAutoEvents>(this)] {
        if (self) self->passRunning_ = false;
    });
    // Copies: code run here may rebuild the table.
    const std::vector<Entry> entries = entries_;
    const QString combined = combinedText_;
    const std::shared_ptr<vbs::ScriptHost> host = context_.host;
    const std::shared_ptr<DisplayErrorReporting> reporting = context_.reporting;
    // For each entry, a successful addCode moves on. On failure, the error is reported with the
    // prefix owner + "Accion automatica - ", numbered code by its tracking variable. The error is
    // then cleared so the next entry does not inherit it.
    for (const Entry& entry : entries) {
        host->clearError();
        if (host->addCode(utf8(entry.code))) continue;
        const QString prefix = entry.owner + QStringLiteral("Accion automatica - ");
        if (entry.numbered)
            reporting->reportNumbered(prefix + QStringLiteral(" - "), entry.code,
                                      QStringLiteral("id_de_lineas_scripts_autoevents"));
        else
            reporting->reportWithOriginPrefix(prefix, entry.code);
        host->clearError();
    }
    // Labels are re-placed once for the whole pass, then events are pumped.
    context_.replaceLabelsAfter(combined, true);
    DisplayScriptContext::pump(2);
}

void DisplayAutoEvents::mTimerAutoEvent_Timer(int k) {
    // k is checked against the current table, which may have been rebuilt since the timer was
    // connected, and the entry is copied before its code runs.
    if (context_.eventsSuspended || k < 0 || k >= int(metaEntries_.size())) return;
    const MetaEntry entry = metaEntries_[size_t(k)];
    // The host index is checked again, since the meta hosts may have changed.
    if (entry.host < 0 || entry.host >= int(context_.metaHosts.size())) return;
    const std::shared_ptr<vbs::ScriptHost> host = context_.metaHosts[size_t(entry.host)].host;
    const std::shared_ptr<DisplayErrorReporting> reporting =
        context_.metaHosts[size_t(entry.host)].reporting;
    host->clearError();
    if (!host->addCode(utf8(entry.code)))
        reporting->reportWithOriginPrefix(entry.owner + QStringLiteral("Accion automatica - "),
                                          entry.code);
    host->clearError();
    context_.replaceLabelsAfter(entry.code, true);
}

} // namespace qarn
