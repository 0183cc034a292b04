#pragma once

// HostObject: what an object must offer to be used from script code.
//
// Scripts reach objects late-bound: `obj.Name`, `obj.Name = v`,
// `Set obj.Name = o`, `obj.Name a, b`, `obj(i)` (default member), and
// `For Each x In obj`. The engine turns each of these into one `invoke` call
// with the member name exactly as written (compare it case-insensitively,
// SameName helps), the kind of access, and the arguments.
//
// Arguments arrive as pointers. An argument that is a plain variable in the
// calling script points at that variable, so a method may write back through
// it (by-reference arguments); other arguments point at temporaries and
// writes to them are simply lost. For Let and Set the assigned value is not
// among `args`: it comes as `value`.
//
// Errors are values: return a ScriptError with the VBScript error number (and
// a description, or leave it empty for the standard one). Returning
// ErrNoSuchMember (438) for unknown names is the norm. ErrAborted stops the
// running script outright (On Error Resume Next does not hold it), as a
// console host's Quit does.
//
// Class instances written in script implement this same interface, which is
// how one host's objects (and its CodeObject) can be used from another host.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vbscript/Errors.h"
#include "vbscript/Variant.h"

namespace vbs {

enum class Access {
    Get,  // value wanted: property read or function call
    Call, // statement call; any result is ignored
    Let,  // obj.Name(args) = value
    Set,  // Set obj.Name(args) = value (value is an object)
};

using Args = std::span<Variant* const>;

class HostObject {
public:
    virtual ~HostObject() = default;

    // `name` empty means the default member (`obj(1)`, `x = obj`).
    virtual ScriptError invoke(std::string_view name, Access access, Args args,
                               const Variant& value, Variant& result) = 0;

    // Optional fast road for members called over and over. An object whose
    // members are fixed by its C++ class may number them: memberId answers a
    // number >= 0 for a name it knows (any case) and -1 otherwise, and
    // invokeId(id, ...) does what invoke(name, ...) does for that name. The
    // engine asks memberId once per place in the code and class of object,
    // so every object of one class must number its members alike. Objects
    // whose members vary per instance keep the defaults (names every time).
    virtual int memberId(std::string_view name) const {
        (void)name;
        return -1;
    }
    virtual ScriptError invokeId(int id, std::string_view name, Access access, Args args,
                                 const Variant& value, Variant& result) {
        (void)id;
        return invoke(name, access, args, value, result);
    }

    // Items for For Each. Objects that are not collections keep the default.
    virtual ScriptError enumerate(std::vector<Variant>& items) {
        (void)items;
        return {ErrObjectNotCollection, {}, {}, 0, 0};
    }

    // What TypeName(obj) answers.
    virtual std::string typeName() const { return "Object"; }
};

// Case-insensitive comparison of ASCII names, as VBScript identifiers compare.
bool SameName(std::string_view a, std::string_view b);
std::string LowerName(std::string_view name);

// Success value for invoke/enumerate.
inline ScriptError Ok() {
    return {};
}
inline ScriptError Fail(int number, std::string description = {}) {
    return {number, std::move(description), {}, 0, 0};
}

} // namespace vbs
