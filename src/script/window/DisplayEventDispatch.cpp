/*
 * Wires a display's board controls to script code and runs that code when they fire. Each
 * connection first records the touched index and kind code with setCurrentObject or
 * setCurrentMetaItem, then calls a runner that reads them back. EJECUTAR_Codigo runs an object's
 * click or change code in the display host. EJECUTAR_MetaCodigo runs a meta item's code in the
 * host of the meta object that lists it. runDrag runs mouse-down, move or up code after setting
 * MouseX and MouseY. Each runner copies what it uses and checks a QPointer after the code, which
 * may unload the display.
 */
#include "script/window/DisplayEventDispatch.h"

#include "core/AuditTrail.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "script/DisplaySound.h"
#include "script/window/DisplayErrorReporting.h"
#include "script/window/DisplayObjectLookup.h"
#include "script/window/DisplayScriptContext.h"
#include "script/window/NestedDispatch.h"
#include "vbscript/ScriptHost.h"

#include <QPointer>

#include <cmath>

namespace qarn {

namespace {

// The drag codes are the arrays that get mouse connections below; runDrag ignores any other
// current kind.
bool isDragKind(int code) {
    return code == -2 || code == -3 || code == -5;
}

const QString kTooDeep = QString::fromLatin1(NestedDispatch::kTooDeep);

} // namespace

DisplayEventDispatch::DisplayEventDispatch(DisplayScriptContext& context, DisplaySound& sound)
    : context_(context), sound_(sound) {}

// Only the connections made here are dropped, by their stored handles.
void DisplayEventDispatch::disconnectControls() {
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
}

void DisplayEventDispatch::connectControls() {
    // Disconnecting first keeps a second call from running each handler twice per signal.
    disconnectControls();
    DisplayBoard& b = *context_.window.board();
    // i and kindCode are captured by value, so each control keeps its own index and kind after the
    // loop ends.
    auto clicks = [this](const auto& array, int kindCode) {
        array.forEachLoaded([&](int i, auto* control) {
            connections_.push_back(
                connect(control, &DisplayControl::Click, this, [this, i, kindCode] {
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
            connections_.push_back(
                connect(control, &DisplayControl::Click, this, [this, i, kindCode] {
                    setCurrentMetaItem(i, kindCode);
                    EJECUTAR_MetaCodigo();
                }));
        });
    };
    // Polygons, images and texts get both click and drag handlers; the other arrays get clicks
    // only.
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
    // A text box runs its code with kind -7 both on each change and on a key press.
    b.TxtBox.forEachLoaded([&](int i, TextBoxControl* box) {
        connections_.push_back(connect(box, &TextBoxControl::Change, this, [this, i] {
            setCurrentObject(i, -7);
            EJECUTAR_Codigo();
        }));
        connections_.push_back(connect(box, &TextBoxControl::KeyPress, this, [this, i](int key) {
            // Only key code 13 runs the code; any other key is ignored here.
            if (key != 13) return;
            setCurrentObject(i, -7);
            EJECUTAR_Codigo();
        }));
    });
    // Meta kind codes are the plain ones times 100, which EJECUTAR_MetaCodigo divides back: -300
    // gives -3.
    metaClicks(b.mLblFormaLinea, -100);
    metaClicks(b.mLblPoligono, -200);
    metaClicks(b.mControlImagen, -300);
    metaClicks(b.mBoton, -400);
    metaClicks(b.mlblTextos, -500);
    metaClicks(b.mCtrlAnimaciones, -600);
    // Meta text boxes react to Change only, with no key handler.
    b.mTxtBox.forEachLoaded([&](int i, TextBoxControl* box) {
        connections_.push_back(connect(box, &TextBoxControl::Change, this, [this, i] {
            setCurrentMetaItem(i, -700);
            EJECUTAR_MetaCodigo();
        }));
    });
}

void DisplayEventDispatch::setCurrentObject(int index, int kindCode) {
    currentIndex_ = index;
    currentKind_ = kindCode;
}

void DisplayEventDispatch::setCurrentMetaItem(int index, int kindCode) {
    currentMetaIndex_ = index;
    currentMetaKind_ = kindCode;
}

// kind is written only when kindCode maps to a kind; null comes back for an unmapped code or an
// absent index.
DisplayObject* DisplayEventDispatch::currentObject(int kindCode, int index, ObjectKind& kind) {
    const std::optional<ObjectKind> k = eventKindOf(kindCode);
    if (!k) return nullptr;
    kind = *k;
    return objectAt(context_.objects, kind, index);
}

void DisplayEventDispatch::EJECUTAR_Codigo() {
    if (context_.eventsSuspended) return;
    ObjectKind kind{};
    const DisplayObject* o = currentObject(currentKind_, currentIndex_, kind);
    if (!o) return;
    // Copies: the code may replace the object's code (CodEvento_*), or the
    // host itself, while it runs.
    const QString nombre = o->nombre;
    // The name is copied first so the too-deep report can still name the object.
    const NestedDispatch nested;
    const AuditOrigin origin(context_.auditName());
    if (!nested.allowed()) {
        DisplayScriptContext::reportFixedOrigin(nombre, kTooDeep);
        return;
    }
    const CodeText code = o->evento;
    // The code, or the pump after it, may unload the display and this with
    // it (a reconnection reloads the project): nothing of it is touched then.
    const QPointer<DisplayEventDispatch> alive(this);
    const std::shared_ptr<vbs::ScriptHost> host = context_.host;
    const std::shared_ptr<DisplayErrorReporting> reporting = context_.reporting;
    QString ran;
    // Plain code goes through runPlain. A failing numbered run is reported by its tracking
    // variable, which depends on the kind: a timer named "T1" uses
    // "T1_id_de_lineas_scripts_timer", and any other object uses the click one.
    if (code.numberedText.isEmpty()) {
        ran = code.text;
        DisplayScriptContext::runPlain(*host, *reporting, ran, nombre);
    } else {
        ran = code.numberedText;
        host->clearError();
        if (!host->addCode(utf8(ran))) {
            const QString tracking =
                nombre + (kind == ObjectKind::Timer
                              ? QStringLiteral("_id_de_lineas_scripts_timer")
                              : QStringLiteral("_id_de_lineas_scripts_cod_click"));
            reporting->reportNumbered(nombre, ran, tracking);
        }
        host->clearError();
    }
    // If this was destroyed while the code ran, nothing of context_ is touched. The check is
    // repeated after the pump, which can also unload the display.
    if (!alive) return;
    context_.replaceLabelsAfter(ran, true);
    DisplayScriptContext::pump(5);
    if (alive) sound_.RePlaySound();
}

void DisplayEventDispatch::EJECUTAR_MetaCodigo() {
    if (context_.eventsSuspended) return;
    // Only multiples of 100 are meta codes; -250 is rejected before any lookup.
    if (currentMetaKind_ % 100 != 0) return;
    const std::optional<ObjectKind> kind = eventKindOf(currentMetaKind_ / 100);
    if (!kind) return;
    const DisplayObject* item = objectAt(context_.metaObjects, *kind, currentMetaIndex_);
    if (!item) return;
    const MetaHost* owner = nullptr;
    // The owner is the first meta host whose group lists this kind and index.
    for (const MetaHost& meta : context_.metaHosts) {
        for (const MetaMember& member : context_.groupOf(meta).members) {
            if (member.kind == *kind && member.index == currentMetaIndex_) owner = &meta;
        }
        if (owner) break;
    }
    if (!owner) return;
    const QString nombre = item->nombre;
    const QString code = item->evento.text;
    const NestedDispatch nested;
    const AuditOrigin origin(context_.auditName());
    if (!nested.allowed()) {
        DisplayScriptContext::reportFixedOrigin(nombre, kTooDeep);
        return;
    }
    const QPointer<DisplayEventDispatch> alive(this); // as in EJECUTAR_Codigo
    const std::shared_ptr<vbs::ScriptHost> host = owner->host;
    const std::shared_ptr<DisplayErrorReporting> reporting = owner->reporting;
    // Meta items run their plain text only; no numbered form is used here.
    DisplayScriptContext::runPlain(*host, *reporting, code, nombre);
    if (!alive) return;
    context_.replaceLabelsAfter(code, true);
    DisplayScriptContext::pump(5);
    if (alive) sound_.RePlaySound();
}

DisplayControl* DisplayEventDispatch::dragControl(int kindCode, int index) const {
    const DisplayBoard& b = *context_.window.board();
    switch (kindCode) {
    case -2:
        // The array given for each drag kind supplies the position that runDrag reads.
        return b.FormaPoligono.at(index);
    case -3:
        return b.ControlImagen.at(index);
    case -5:
        return b.lblTextos.at(index);
    default:
        return nullptr;
    }
}

void DisplayEventDispatch::mouseDown(int kindCode, int index, int button, double x, double y) {
    // The stored point is divided by 15 before the button test, so any button resets it, but only
    // button 1 runs code.
    buttonDownX_ = x / 15;
    buttonDownY_ = y / 15;
    if (button != 1) return;
    setCurrentObject(index, kindCode);
    EJECUTAR_Codigo_ON_Down(x, y);
}

void DisplayEventDispatch::mouseMove(int kindCode, int index, int button, double x, double y) {
    // A bit test: moves with button 1 held among others still run.
    if (!(button & 1)) return;
    setCurrentObject(index, kindCode);
    EJECUTAR_Codigo_ON_MOVE(x, y);
}

void DisplayEventDispatch::mouseUp(int kindCode, int index, int button, double x, double y) {
    // Release stores the point too, so the next drag starts from the latest release or press.
    buttonDownX_ = x / 15;
    buttonDownY_ = y / 15;
    if (button != 1) return;
    setCurrentObject(index, kindCode);
    EJECUTAR_Codigo_ON_Up(x, y);
}

void DisplayEventDispatch::EJECUTAR_Codigo_ON_Down(double X, double Y) {
    runDrag(Drag::Down, X, Y);
}
void DisplayEventDispatch::EJECUTAR_Codigo_ON_MOVE(double X, double Y) {
    runDrag(Drag::Move, X, Y);
}
void DisplayEventDispatch::EJECUTAR_Codigo_ON_Up(double X, double Y) {
    runDrag(Drag::Up, X, Y);
}

void DisplayEventDispatch::runDrag(Drag which, double X, double Y) {
    if (context_.eventsSuspended || !isDragKind(currentKind_)) return;
    ObjectKind kind{};
    const DisplayObject* o = currentObject(currentKind_, currentIndex_, kind);
    MouseCodes* mouse = mouseCodesAt(context_.objects, kind, currentIndex_);
    DisplayControl* control = dragControl(currentKind_, currentIndex_);
    if (!o || !mouse || !control) return;
    const NestedDispatch nested;
    const AuditOrigin origin(context_.auditName());
    if (!nested.allowed()) {
        DisplayScriptContext::reportFixedOrigin(o->nombre, kTooDeep);
        return;
    }
    // Whole pixels, as the pointer position is shown.
    const double x = std::round(X / 15);
    const double y = std::round(Y / 15);
    const double mouseX = control->Left() - (buttonDownX_ - x);
    const double mouseY = control->Top() - (buttonDownY_ - y);
    const std::shared_ptr<vbs::ScriptHost> host = context_.host;
    const std::shared_ptr<DisplayErrorReporting> reporting = context_.reporting;
    // MouseX and MouseY are set in the host before the code, and any error from these assignments
    // is cleared so it is not reported as the user's.
    host->addCode("MouseX=" + vbs::FormatDouble(mouseX));
    host->addCode("MouseY=" + vbs::FormatDouble(mouseY));
    host->clearError();
    const QString nombre = o->nombre;
    const CodeText& codeText = which == Drag::Down   ? mouse->mouseDown
                               : which == Drag::Move ? mouse->mouseMove
                                                     : mouse->mouseUp;
    // The code is copied out of the object before it runs, so the code can replace it safely.
    const QString code = codeText.text;
    const QPointer<DisplayEventDispatch> alive(this); // as in EJECUTAR_Codigo
    DisplayScriptContext::runPlain(*host, *reporting, code, nombre);
    if (!alive) return;
    // Moves skip label re-placing, and drags pass false where clicks pass true; there is no pump
    // here.
    if (which != Drag::Move) context_.replaceLabelsAfter(code, false);
    sound_.RePlaySound();
}

// An empty COd only reads. A non-empty one replaces the code and drops its numbered form. A
// missing object gives an empty string.
QString DisplayEventDispatch::codEvento(ObjectKind kind, int index, const QString& COd) {
    DisplayObject* o = objectAt(context_.objects, kind, index);
    if (!o) return {};
    if (!COd.isEmpty()) {
        // The replacement runs as written: a numbered form of the old code
        // would otherwise keep running in its place.
        o->evento.text = COd;
        o->evento.numberedText.clear();
    }
    return o->evento.text;
}

QString DisplayEventDispatch::codEventoMove(ObjectKind kind, int index, const QString& COd) {
    MouseCodes* m = mouseCodesAt(context_.objects, kind, index);
    if (!m) return {};
    // Only the move code's text is replaced; its numbered form is left as it is.
    if (!COd.isEmpty()) m->mouseMove.text = COd;
    return m->mouseMove.text;
}

} // namespace qarn
