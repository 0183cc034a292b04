#include "vbscript/ClassInstance.h"

#include <new>

#include "vbscript/Interpreter.h"
#include "vbscript/MemoryBudget.h"

namespace vbs {

ClassInstance::ClassInstance(Interpreter& vm, const ClassDef& klass, std::shared_ptr<Unit> unit,
                             std::weak_ptr<bool> alive)
    : vm_(vm), klass_(klass), unit_(std::move(unit)), alive_(std::move(alive)) {}

namespace {

// Instances whose last reference went while another instance was being
// destroyed on this thread. Releasing the head of a linked list of a
// million nodes would otherwise recurse a million deep and overflow the
// stack; this way each node is destroyed by the outermost release, in turn.
thread_local std::vector<ClassInstance*>* tPendingRelease = nullptr;

} // namespace

void ClassInstance::Release(ClassInstance* instance) {
    if (tPendingRelease) {
        tPendingRelease->push_back(instance);
        return;
    }
    std::vector<ClassInstance*> pending{instance};
    tPendingRelease = &pending;
    while (!pending.empty()) {
        ClassInstance* p = pending.back();
        pending.pop_back();
        if (p->klass_.terminate) {
            auto alive = p->alive_.lock();
            if (alive && *alive) p->vm_.runTerminate(*p);
        }
        CreditMemory(p->charged_);
        delete p; // the instances its fields held join `pending`
    }
    tPendingRelease = nullptr;
}

std::shared_ptr<ClassInstance> ClassInstance::create(Interpreter& vm, const ClassDef& klass,
                                                     std::shared_ptr<Unit> unit,
                                                     std::weak_ptr<bool> alive) {
    const size_t bytes = sizeof(ClassInstance) + klass.fields.size() * sizeof(Variant);
    ReserveMemory(bytes);
    auto* raw = new ClassInstance(vm, klass, std::move(unit), std::move(alive));
    raw->charged_ = bytes;
    ChargeMemory(bytes);
    std::shared_ptr<ClassInstance> sp(raw, [](ClassInstance* p) { Release(p); });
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
