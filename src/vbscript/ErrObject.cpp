#include "vbscript/ErrObject.h"

#include "vbscript/Builtins.h"
#include "vbscript/Interpreter.h"

namespace vbs {

ScriptError ErrObject::invoke(std::string_view name, Access access, Args args, const Variant& value,
                              Variant& result) {
    auto& err = vm_.err();
    bool put = access == Access::Let || access == Access::Set;
    if (name.empty() || SameName(name, "number")) {
        if (put)
            err.number = ToLong(value);
        else
            result = Variant::long_(err.number);
        return Ok();
    }
    if (SameName(name, "description")) {
        if (put)
            err.description = ToString(value);
        else
            result = Variant::string(err.description);
        return Ok();
    }
    if (SameName(name, "source")) {
        if (put)
            err.source = ToString(value);
        else
            result = Variant::string(err.source);
        return Ok();
    }
    if (SameName(name, "helpfile")) {
        if (put)
            err.helpFile = ToString(value);
        else
            result = Variant::string(err.helpFile);
        return Ok();
    }
    if (SameName(name, "helpcontext")) {
        if (put)
            err.helpContext = ToLong(value);
        else
            result = Variant::long_(err.helpContext);
        return Ok();
    }
    if (SameName(name, "clear")) {
        vm_.clearErr();
        return Ok();
    }
    if (SameName(name, "raise")) {
        if (args.empty() || args.size() > 5) return Fail(ErrWrongArgCount);
        int number = 0;
        std::string source, description, helpFile;
        int helpContext = 0;
        try {
            number = ToLong(*args[0]);
            if (args.size() > 1 && !IsMissing(*args[1])) source = ToString(*args[1]);
            if (args.size() > 2 && !IsMissing(*args[2])) description = ToString(*args[2]);
            if (args.size() > 3 && !IsMissing(*args[3])) helpFile = ToString(*args[3]);
            if (args.size() > 4 && !IsMissing(*args[4])) helpContext = ToLong(*args[4]);
        } catch (const RuntimeError& e) {
            return Fail(e.number, e.description);
        }
        if (number == 0) return Fail(ErrInvalidCall);
        number = ErrorFromHresult(number);
        if (description.empty()) description = ErrorDescription(number);
        if (description.empty()) description = "Unknown runtime error";
        ScriptError e{number, description,
                      source.empty() ? "Microsoft VBScript runtime error" : source, 0, 0};
        e.helpFile = std::move(helpFile);
        e.helpContext = helpContext;
        return e;
    }
    return Fail(ErrNoSuchMember);
}

} // namespace vbs
