#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vbscript/Ast.h"
#include "vbscript/HostObject.h"

namespace vbs {

class Interpreter;

// An instance of a class written in script (Class ... End Class).
//
// Its fields are plain Variants in declaration order; its methods and
// properties run in the interpreter that created it. To other hosts it is an
// ordinary HostObject (public members only). The instance keeps its class's
// compiled text alive; once that interpreter is reset or gone, calls on the
// instance fail with 438 instead of running code.
class ClassInstance final : public HostObject {
public:
    ClassInstance(Interpreter& vm, const ClassDef& klass, std::shared_ptr<Unit> unit,
                  std::weak_ptr<bool> alive);
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override;
    std::string typeName() const override { return klass_.name; }

    const ClassDef& klass() const { return klass_; }
    std::vector<Variant> fields;

    // Creates an instance whose last release runs Class_Terminate.
    static std::shared_ptr<ClassInstance> create(Interpreter& vm, const ClassDef& klass,
                                                 std::shared_ptr<Unit> unit,
                                                 std::weak_ptr<bool> alive);
    std::shared_ptr<ClassInstance> self() const { return self_.lock(); }

private:
    friend class Interpreter;
    // The end of an instance: Class_Terminate, then its fields.
    static void Release(ClassInstance* instance);
    Interpreter& vm_;
    const ClassDef& klass_;
    std::shared_ptr<Unit> unit_;
    std::weak_ptr<bool> alive_;
    std::weak_ptr<ClassInstance> self_;
    size_t charged_ = 0; // bytes counted against the memory budget
};

} // namespace vbs
