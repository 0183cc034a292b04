#include "vbscript/ClassInstance.h"

#include <new>

#include "vbscript/Interpreter.h"

namespace vbs {

ClassInstance::ClassInstance(Interpreter& vm, const ClassDef& klass, std::shared_ptr<Unit> unit,
                             std::weak_ptr<bool> alive)
    : vm_(vm), klass_(klass), unit_(std::move(unit)), alive_(std::move(alive)) {}

std::shared_ptr<ClassInstance> ClassInstance::create(Interpreter& vm, const ClassDef& klass,
                                                     std::shared_ptr<Unit> unit,
                                                     std::weak_ptr<bool> alive) {
    auto* raw = new ClassInstance(vm, klass, std::move(unit), std::move(alive));
    std::shared_ptr<ClassInstance> sp(raw, [](ClassInstance* p) {
        if (p->klass_.terminate) {
            auto alive = p->alive_.lock();
            if (alive && *alive) p->vm_.runTerminate(*p);
        }
        delete p;
    });
    raw->self_ = sp;
    return sp;
}

ScriptError ClassInstance::invoke(std::string_view name, Access access, Args args,
                                  const Variant& value, Variant& result) {
    auto alive = alive_.lock();
    if (!alive || !*alive) return Fail(ErrNoSuchMember);
    try {
        vm_.invokeMember(*this, LowerName(name), access, args, value, result, false);
    } catch (const RuntimeError& e) {
        return {e.number, e.description, e.source, e.line, 0};
    } catch (const std::bad_alloc&) {
        return Fail(ErrOutOfMemory);
    }
    return Ok();
}

} // namespace vbs
