/*
 * Exposes another script host through a weak reference, answering a few named members itself and
 * forwarding any other to that host's code object. invoke locks the host on each call, so once the
 * host is gone every member fails with the object-required error. Code run through AddCode,
 * ExecuteStatement or Eval that fails has its error taken from the host, cleared there and
 * returned to the calling script with its line set to 0.
 */
#include "script/ScriptControlObject.h"

#include "vbscript/ScriptHost.h"

namespace qarn {

using vbs::Access;
using vbs::ScriptError;
using vbs::Variant;

ScriptControlObject::ScriptControlObject(std::weak_ptr<vbs::ScriptHost> host)
    : host_(std::move(host)) {}

namespace {

// Reads argument i as text: a string as is, Empty as an empty string, other scalars through
// ToString; an absent slot, Null, an object or an array gives false, which callers report as a
// type mismatch.
bool textArgument(vbs::Args args, size_t i, std::string& out) {
    if (args.size() <= i || !args[i]) return false;
    const Variant& v = *args[i];
    if (v.isString()) {
        out = v.str;
        return true;
    }
    if (v.isEmpty()) {
        out.clear();
        return true;
    }
    if (v.isObject() || v.isArray() || v.isNull()) return false;
    out = vbs::ToString(v);
    return true;
}

// The error of the host that ran the code, raised in the caller as the
// script control raised it.
ScriptError raised(vbs::ScriptHost& host) {
    ScriptError e = host.lastError();
    // The error is cleared in the host, so it is handed over only through this return.
    host.clearError();
    // The line counted in the other host's code, not the caller's, so it is dropped.
    e.line = 0;
    return e;
}

} // namespace

ScriptError ScriptControlObject::invoke(std::string_view name, Access access, vbs::Args args,
                                        const Variant& value, Variant& result) {
    const std::shared_ptr<vbs::ScriptHost> host = host_.lock();
    if (!host) return vbs::Fail(vbs::ErrObjectRequired);
    // Get and Call both count as reading, so a member used with or without parentheses reaches the
    // same branch; any other access on these names goes on to the code object.
    const bool reading = access == Access::Get || access == Access::Call;
    if (vbs::SameName(name, "CodeObject") && reading && args.empty()) {
        result = Variant::object(host->codeObject());
        return vbs::Ok();
    }
    if ((vbs::SameName(name, "AddCode") || vbs::SameName(name, "ExecuteStatement")) && reading) {
        std::string text;
        // Exactly one argument: the code text.
        if (args.size() != 1) return vbs::Fail(vbs::ErrWrongArgCount);
        if (!textArgument(args, 0, text)) return vbs::Fail(vbs::ErrTypeMismatch);
        if (!host->addCode(text)) return raised(*host);
        return vbs::Ok();
    }
    if (vbs::SameName(name, "Eval") && reading) {
        std::string text;
        if (args.size() != 1) return vbs::Fail(vbs::ErrWrongArgCount);
        if (!textArgument(args, 0, text)) return vbs::Fail(vbs::ErrTypeMismatch);
        if (!host->eval(text, result)) return raised(*host);
        return vbs::Ok();
    }
    if (vbs::SameName(name, "AddObject") && reading) {
        std::string objectName;
        // Two or more arguments are accepted; only the name and the object are used.
        if (args.size() < 2) return vbs::Fail(vbs::ErrWrongArgCount);
        if (!textArgument(args, 0, objectName) || !args[1] || !args[1]->isObject() || !args[1]->obj)
            return vbs::Fail(vbs::ErrTypeMismatch);
        // The host refuses a name it already declares; the caller gets an invalid call naming it.
        if (!host->addObject(objectName, args[1]->obj.shared()))
            return vbs::Fail(vbs::ErrInvalidCall, "Name already declared: " + objectName);
        return vbs::Ok();
    }
    // Any other name is looked up among the host's functions, with the same access, arguments and
    // value.
    return host->codeObject()->invoke(name, access, args, value, result);
}

} // namespace qarn
