// Built-ins that reach into the engine or the host: Eval and its kin,
// GetRef, CreateObject, the dialogs, and the engine's own identity.

#include "vbscript/BuiltinArgs.h"
#include "vbscript/Builtins.h"
#include "vbscript/Interpreter.h"
#include "vbscript/LibraryObjects.h"

namespace vbs {
namespace {

std::string TextOf(Args a, size_t k) {
    Variant v = Plain(a, k);
    if (v.isNull()) Throw(ErrInvalidNull);
    return ToString(v);
}

Variant FnEval(Interpreter& vm, Args a) {
    return vm.evaluateInScope(TextOf(a, 0));
}
Variant FnExecuteGlobal(Interpreter& vm, Args a) {
    vm.executeGlobal(TextOf(a, 0));
    return {};
}
Variant FnExecute(Interpreter& vm, Args a) {
    vm.executeInScope(TextOf(a, 0));
    return {};
}

// A procedure reference: calling its default member calls the procedure.
class ProcedureReference : public HostObject {
public:
    ProcedureReference(Interpreter& vm, std::string name) : vm_(vm), name_(std::move(name)) {}
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant&,
                       Variant& result) override {
        if (!name.empty() || access == Access::Let || access == Access::Set)
            return Fail(ErrNoSuchMember);
        return vm_.callGlobal(name_, args, result);
    }

private:
    Interpreter& vm_;
    std::string name_;
};

Variant FnGetRef(Interpreter& vm, Args a) {
    std::string name = TextOf(a, 0);
    if (!vm.isGlobalProcedure(name)) Throw(ErrInvalidCall);
    return Variant::object(std::make_shared<ProcedureReference>(vm, name));
}

Variant FnCreateObject(Interpreter& vm, Args a) {
    std::string progId = TextOf(a, 0);
    if (!vm.fileSystemAllowed() && SameName(progId, "Scripting.FileSystemObject"))
        Throw(ErrCantCreateObject);
    if (auto obj = CreateLibraryObject(progId)) return Variant::object(std::move(obj));
    Throw(ErrCantCreateObject);
}

} // namespace

int DefaultMsgBoxAnswer(int buttons) {
    // The buttons of each set, in order: OK=1 Cancel=2 Abort=3 Retry=4 Ignore=5 Yes=6 No=7.
    static const int kSets[6][3] = {{1, 1, 1}, {1, 2, 2}, {3, 4, 5},
                                    {6, 7, 2}, {6, 7, 7}, {4, 2, 2}};
    static const int kCounts[6] = {1, 2, 3, 3, 2, 2};
    int set = buttons & 7;
    if (set > 5) set = 0;
    int index = (buttons >> 8) & 3;
    if (index >= kCounts[set]) index = 0;
    return kSets[set][index];
}

namespace {

Variant FnMsgBox(Interpreter& vm, Args a) {
    std::string prompt = TextOf(a, 0);
    int32_t buttons = LongArg(a, 1, 0);
    std::string title = Given(a, 2) ? TextOf(a, 2) : "VBScript";
    const auto& hook = vm.hooks().msgBox;
    return Variant::integer(
        static_cast<int16_t>(hook ? hook(prompt, buttons, title) : DefaultMsgBoxAnswer(buttons)));
}

Variant FnInputBox(Interpreter& vm, Args a) {
    std::string prompt = TextOf(a, 0);
    std::string title = Given(a, 1) ? TextOf(a, 1) : "VBScript";
    std::string answer = Given(a, 2) ? TextOf(a, 2) : "";
    const auto& hook = vm.hooks().inputBox;
    if (!hook) return Variant::string(answer);
    if (!hook(prompt, title, answer)) return {}; // cancelled: Empty, which reads as ""
    return Variant::string(answer);
}

Variant FnScriptEngine(Interpreter&, Args) {
    return Variant::string("VBScript");
}
Variant FnMajor(Interpreter&, Args) {
    return Variant::long_(5);
}
Variant FnMinor(Interpreter&, Args) {
    return Variant::long_(8);
}
Variant FnBuild(Interpreter&, Args) {
    return Variant::long_(16384);
}
Variant FnGetLocale(Interpreter&, Args) {
    return Variant::long_(1033);
}
Variant FnSetLocale(Interpreter&, Args) {
    return Variant::long_(1033);
}

Variant FnRGB(Interpreter&, Args a) {
    int32_t parts[3];
    for (size_t k = 0; k < 3; ++k) {
        parts[k] = LongArg(a, k, 0);
        if (parts[k] < 0) Throw(ErrInvalidCall);
        parts[k] = std::min(parts[k], 255);
    }
    return Variant::long_(parts[0] + parts[1] * 256 + parts[2] * 65536);
}

constexpr Builtin kEngineFunctions[] = {
    {"Eval", 1, 1, FnEval},
    {"Execute", 1, 1, FnExecute},
    {"ExecuteGlobal", 1, 1, FnExecuteGlobal},
    {"GetRef", 1, 1, FnGetRef},
    {"CreateObject", 1, 2, FnCreateObject},
    {"MsgBox", 1, 5, FnMsgBox},
    {"InputBox", 1, 7, FnInputBox},
    {"ScriptEngine", 0, 0, FnScriptEngine},
    {"ScriptEngineMajorVersion", 0, 0, FnMajor},
    {"ScriptEngineMinorVersion", 0, 0, FnMinor},
    {"ScriptEngineBuildVersion", 0, 0, FnBuild},
    {"GetLocale", 0, 0, FnGetLocale},
    {"SetLocale", 0, 1, FnSetLocale},
    {"RGB", 3, 3, FnRGB},
};

} // namespace

std::span<const Builtin> EngineFunctions() {
    return kEngineFunctions;
}

} // namespace vbs
