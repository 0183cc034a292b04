/*
 * Script-facing object for one display window. Each instance takes a process-wide handle from a
 * counter and registers its window under it, so windowOf can find a display from a number or from
 * an object. invoke handles obj and hWnd itself, then the window's caption, visibility, state and
 * geometry through windowMember. After that it tries the DisplayScript's own members, then the
 * window's members, stopping at the first that knows the name. Once the DisplayScript is
 * destroyed, script_ reads as null and every call fails with object required.
 */
#include "script/window/DisplayScriptObject.h"

#include "display/window/FrmPizarra.h"
#include "script/QtHostObject.h"
#include "script/ScriptControlObject.h"
#include "script/VariantConversion.h"
#include "script/window/DisplayScript.h"
#include "vbscript/ScriptHost.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace qarn {

using vbs::Access;
using vbs::ScriptError;
using vbs::Variant;

namespace {

std::map<qint64, QPointer<FrmPizarra>>& handles() {
    // The values are QPointers, so the entry for a window that has been destroyed reads as null
    // instead of dangling.
    static std::map<qint64, QPointer<FrmPizarra>> map;
    return map;
}

qint64 nextHandle() {
    // Far from small numbers scripts use for other things.
    static qint64 next = 0x10000;
    // Grows by 4 from 0x10000, so the first handle is 0x10004 and the next 0x10008. Handles are
    // never reused within the process.
    return next += 4;
}

// What moves and sizes when scripts move the display: its sub-window inside
// the main window, or the window itself.
QWidget* frameOf(FrmPizarra& window) {
    // Inside an MDI area, the sub-window frame is what moves.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) return sub;
    return &window;
}

bool numberArgument(const Variant& v, double& out) {
    // Only numbers, strings and Booleans are accepted, and they are converted through QVariant. A
    // string that does not parse, such as "abc", fails.
    if (!v.isNumeric() && !v.isString() && v.type != vbs::Type::Boolean) return false;
    const QVariant q = toQVariant(v);
    bool ok = false;
    out = q.toDouble(&ok);
    return ok;
}

} // namespace

DisplayScriptObject::DisplayScriptObject(DisplayScript* script)
    : script_(script), handle_(nextHandle()) {
    // With a null script, no handle is registered and the member wrappers stay null. invoke
    // refuses before touching them because script_ is null.
    if (script) {
        handles()[handle_] = &script->window();
        scriptMembers_ = wrapQObject(script);
        windowMembers_ = wrapQObject(&script->window());
    }
}

// Its handle goes with it: a station reloads its displays at every
// reconnection, and each load makes a new one.
DisplayScriptObject::~DisplayScriptObject() {
    handles().erase(handle_);
}

FrmPizarra* DisplayScriptObject::window() const {
    return script_ ? &script_->window() : nullptr;
}

FrmPizarra* DisplayScriptObject::windowOfHandle(qint64 handle) {
    const auto it = handles().find(handle);
    // Gives null for an unknown handle and for a window that has already been destroyed.
    return it == handles().end() ? nullptr : it->second.data();
}

FrmPizarra* DisplayScriptObject::windowOf(const Variant& value) {
    if (value.isObject()) {
        if (auto* display = dynamic_cast<DisplayScriptObject*>(value.obj.get()))
            return display->window();
        // Any other object gives a window only if it unwraps to an FrmPizarra.
        return qobject_cast<FrmPizarra*>(unwrapQObject(value));
    }
    double number = 0;
    // A number or numeric string is treated as a handle. For example, "65540" gives handle
    // 0x10004.
    if (numberArgument(value, number)) return windowOfHandle(qint64(number));
    return nullptr;
}

ScriptError DisplayScriptObject::windowMember(std::string_view name, Access access, vbs::Args args,
                                              const Variant& value, Variant& result,
                                              bool& handled) {
    handled = true;
    FrmPizarra& w = script_->window();
    QWidget* frame = frameOf(w);
    const bool reading = access == Access::Get || access == Access::Call;
    // Any access with arguments is left unhandled so it can reach the other members.
    if (!args.empty()) {
        handled = false;
        return vbs::Ok();
    }
    if (vbs::SameName(name, "Caption")) {
        if (reading)
            result = Variant::string(w.windowTitle().toStdString());
        else
            w.setWindowTitle(QString::fromStdString(vbs::ToString(value)));
        return vbs::Ok();
    }
    if (vbs::SameName(name, "Visible")) {
        if (reading) {
            result = Variant::boolean(frame->isVisible());
        } else {
            const bool visible = toQVariant(value).toBool();
            frame->setVisible(visible);
            // Both the frame and the display are set, so a shown sub-window never holds a hidden
            // display.
            if (frame != &w) w.setVisible(visible);
        }
        return vbs::Ok();
    }
    if (vbs::SameName(name, "WindowState")) {
        if (reading) {
            const Qt::WindowStates s = frame->windowState();
            // Minimized is tested first, so a state with both flags reads as 1.
            result = Variant::integer(s & Qt::WindowMinimized   ? 1
                                      : s & Qt::WindowMaximized ? 2
                                                                : 0);
        } else {
            double v = 0;
            if (!numberArgument(value, v)) return vbs::Fail(vbs::ErrTypeMismatch);
            // 1 minimizes and 2 maximizes; any other number, for example 3, gives the normal
            // state.
            frame->setWindowState(v == 1   ? Qt::WindowMinimized
                                  : v == 2 ? Qt::WindowMaximized
                                           : Qt::WindowNoState);
        }
        return vbs::Ok();
    }
    enum { Left, Top, Width, Height, None } which = None;
    if (vbs::SameName(name, "Left"))
        which = Left;
    else if (vbs::SameName(name, "Top"))
        which = Top;
    else if (vbs::SameName(name, "Width"))
        which = Width;
    else if (vbs::SameName(name, "Height"))
        which = Height;
    // Names this method does not know fall through to the script's and the window's members.
    if (which == None) {
        handled = false;
        return vbs::Ok();
    }
    // Pixels, as every other geometry display code handles.
    const QRect g = frame->geometry();
    if (reading) {
        const int v = which == Left    ? g.x()
                      : which == Top   ? g.y()
                      : which == Width ? g.width()
                                       : g.height();
        result = Variant::long_(v);
        return vbs::Ok();
    }
    double v = 0;
    if (!numberArgument(value, v)) return vbs::Fail(vbs::ErrTypeMismatch);
    // Rounds half away from zero, so 10.5 becomes 11.
    const int n = int(std::lround(v));
    switch (which) {
    case Left:
        frame->move(n, g.y());
        break;
    case Top:
        frame->move(g.x(), n);
        break;
    case Width:
        // Negative sizes are clamped, so a Width of -20 becomes 0. Each branch changes only one
        // coordinate and keeps the rest of the geometry.
        frame->resize(std::max(0, n), g.height());
        break;
    case Height:
        frame->resize(g.width(), std::max(0, n));
        break;
    case None:
        break;
    }
    return vbs::Ok();
}

ScriptError DisplayScriptObject::invoke(std::string_view name, Access access, vbs::Args args,
                                        const Variant& value, Variant& result) {
    if (!script_) return vbs::Fail(vbs::ErrObjectRequired);
    const bool reading = access == Access::Get || access == Access::Call;
    if (vbs::SameName(name, "obj") && reading && args.empty()) {
        // The same object while the host lasts; a rebuilt display has a new one.
        const std::shared_ptr<vbs::ScriptHost> host = script_->hostPointer();
        // The wrapper is rebuilt only when the host has changed. The last host is held through a
        // weak pointer and compared with the current one.
        if (!control_ || controlHost_.lock() != host) {
            control_ = std::make_shared<ScriptControlObject>(host);
            controlHost_ = host;
        }
        result = Variant::object(control_);
        return vbs::Ok();
    }
    if (vbs::SameName(name, "hWnd") && reading && args.empty()) {
        // The handle is truncated to 32 bits for the script's Long.
        result = Variant::long_(int32_t(handle_));
        return vbs::Ok();
    }
    bool handled = false;
    ScriptError e = windowMember(name, access, args, value, result, handled);
    if (handled) return e;
    e = scriptMembers_->invoke(name, access, args, value, result);
    // The window's members are only tried when the script has no member of that name. Any other
    // error, including success, is returned as it is.
    if (e.number != vbs::ErrNoSuchMember) return e;
    // Cleared so the failed lookup leaves no value behind for the window's members.
    result = Variant();
    return windowMembers_->invoke(name, access, args, value, result);
}

} // namespace qarn
