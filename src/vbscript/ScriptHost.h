#pragma once

// ScriptHost: the one header an application needs to run VBScript.
//
// A host is one global scope. The application declares its objects in it
// with addObject, then hands it code text with addCode. Each text is
// compiled as a whole before any of it runs (once: the same text added again
// runs its compiled form), so a syntax error anywhere in
// it means none of it runs. Procedures, classes and module-level variables a
// text defines stay in the host for later texts; module-level statements run
// at once. eval reads the value of an expression in the global scope.
//
// Nothing throws out of this API. Each addCode and eval answers true or
// false, and lastError() tells what went wrong: the VBScript error number,
// its standard English description (or the one the script raised), the line
// within the text just given, and the source ("Microsoft VBScript runtime
// error", "Microsoft VBScript compilation error", or the Source a script set
// with Err.Raise). A successful call clears it.
//
// Objects given to addObject implement HostObject (HostObject.h): late-bound
// members by case-insensitive name, by-reference arguments, a default
// member, and enumeration for For Each. Values cross as Variant (Variant.h),
// with text in UTF-8.
//
// codeObject() is the host's functions as an object: calling a member calls
// the global Sub or Function of that name. Giving one host's code object to
// another host (addObject) lets the second call the first's functions.
//
// A host is used from one thread at a time; several hosts may share objects.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vbscript/Errors.h"
#include "vbscript/HostHooks.h"
#include "vbscript/HostObject.h"
#include "vbscript/Variant.h"

namespace vbs {

class Interpreter;
struct Unit;

class ScriptHost {
public:
    ScriptHost();
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Declares `object` under `name`. False, with nothing changed, when the
    // name is already declared in this host (objects, variables, procedures).
    bool addObject(std::string_view name, std::shared_ptr<HostObject> object);

    // Compiles `text` and runs its module-level statements.
    bool addCode(std::string_view text);

    // The value of `expression` in the global scope. Objects come back as
    // objects (not their default value).
    bool eval(std::string_view expression, Variant& result);

    // Calls the global Sub or Function `name` with `args` (by reference:
    // the procedure may write back through the pointers).
    bool call(std::string_view name, Args args, Variant& result);

    // Forgets all code, variables and objects; the host is as new, except
    // for its hooks and settings.
    void reset();

    const ScriptError& lastError() const { return error_; }
    void clearError() { error_ = {}; }

    // The host's functions as an object (the same object for the host's life).
    std::shared_ptr<HostObject> codeObject();

    // Dialog calls of MsgBox and InputBox.
    void setHooks(HostHooks hooks);
    // Bound on the work one addCode/eval may do, in statements and loop
    // turns; 0 (the default) means no bound. Exceeding it stops the code with
    // error ErrTimeout, which On Error Resume Next cannot catch.
    void setStepBudget(uint64_t steps);
    // Bound on the wall time one addCode/eval may take; 0 (the default)
    // means no bound. Exceeding it stops the code with ErrTimeout as the
    // step budget does.
    void setTimeBudget(std::chrono::milliseconds time);
    // Whether scripts may create Scripting.FileSystemObject (default yes);
    // refused, CreateObject raises 429 as for an unknown class.
    void setFileSystemAllowed(bool allowed);
    // Deepest nesting of procedure calls before "Out of stack space" (28).
    void setMaxCallDepth(int depth);
    // Bytes one addCode/eval/call may add to what its strings, arrays,
    // objects and dictionaries hold (default kDefaultMemoryBudget); 0 means
    // no bound. Past it the code stops with "Out of memory" (7), which On
    // Error Resume Next cannot catch; the host stays usable. A single string
    // is limited to 2^31 - 1 characters either way.
    static constexpr size_t kDefaultMemoryBudget = size_t{256} << 20;
    void setMemoryBudget(size_t bytes);
    // C++ stack bytes scripts may use on the calling thread (default 4 MB;
    // raise it only on a thread with a larger stack).
    void setStackLimit(size_t bytes);
    // `New name` creates objects with `factory` (classes the host provides).
    void registerClass(std::string_view name, ClassFactory factory);

    // The engine behind this host (for built-in library code).
    Interpreter& interpreter() { return *vm_; }

    // Hosts alive in this process: what an application reports to show that
    // hosts it dropped are gone (a host kept alive by a cycle of references
    // would show as growth over hours).
    static int liveCount();

private:
    bool finish(ScriptError error);

    std::unique_ptr<Interpreter> vm_;
    // Compiled texts by their text: event code is added again and again.
    std::unordered_map<std::string, std::shared_ptr<Unit>> compiled_;
    std::shared_ptr<HostObject> codeObject_;
    ScriptError error_;
};

} // namespace vbs
