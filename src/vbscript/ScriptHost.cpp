#include "vbscript/ScriptHost.h"

#include <atomic>
#include <new>

#include "vbscript/Interpreter.h"
#include "vbscript/Parser.h"

namespace vbs {
namespace {

const char* const kCompileSource = "Microsoft VBScript compilation error";

// Members are the host's global procedures.
class CodeObject : public HostObject {
public:
    explicit CodeObject(Interpreter& vm) : vm_(vm) {}
    std::string typeName() const override { return "Object"; }
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override {
        (void)value;
        if (access == Access::Let || access == Access::Set || name.empty())
            return Fail(ErrNoSuchMember);
        return vm_.callGlobal(name, args, result);
    }

private:
    Interpreter& vm_;
};

ScriptError CompileError(ScriptError e) {
    e.source = kCompileSource;
    return e;
}

std::atomic<int> liveHosts{0};

} // namespace

ScriptHost::ScriptHost() : vm_(std::make_unique<Interpreter>()) {
    codeObject_ = std::make_shared<CodeObject>(*vm_);
    vm_->setMemoryBudget(kDefaultMemoryBudget);
    ++liveHosts;
}

ScriptHost::~ScriptHost() {
    --liveHosts;
}

int ScriptHost::liveCount() {
    return liveHosts.load();
}

bool ScriptHost::finish(ScriptError error) {
    error_ = std::move(error);
    return error_.number == 0;
}

bool ScriptHost::addObject(std::string_view name, std::shared_ptr<HostObject> object) {
    return vm_->addObject(name, std::move(object));
}

// Enough for the event code of a busy set of displays; beyond it the cache
// starts over rather than growing without end.
constexpr size_t kMaxCompiledTexts = 512;

bool ScriptHost::addCode(std::string_view text) {
    try {
        std::string key(text);
        auto it = compiled_.find(key);
        if (it != compiled_.end()) {
            std::shared_ptr<Unit> unit = it->second; // the run may reset the host
            return finish(vm_->run(std::move(unit)));
        }
        ParseResult parsed = ParseProgram(text);
        if (!parsed.unit) return finish(CompileError(parsed.error));
        std::shared_ptr<Unit> unit(std::move(parsed.unit));
        if (compiled_.size() >= kMaxCompiledTexts) compiled_.clear();
        compiled_.emplace(std::move(key), unit);
        return finish(vm_->run(std::move(unit)));
    } catch (const std::bad_alloc&) {
        return finish({ErrOutOfMemory, ErrorDescription(ErrOutOfMemory), {}, 0, 0});
    }
}

bool ScriptHost::eval(std::string_view expression, Variant& result) {
    try {
        ParseResult parsed = ParseExpression(expression);
        if (!parsed.unit) return finish(CompileError(parsed.error));
        return finish(vm_->evaluate(std::shared_ptr<Unit>(std::move(parsed.unit)), result));
    } catch (const std::bad_alloc&) {
        return finish({ErrOutOfMemory, ErrorDescription(ErrOutOfMemory), {}, 0, 0});
    }
}

bool ScriptHost::call(std::string_view name, Args args, Variant& result) {
    return finish(vm_->callGlobal(name, args, result));
}

void ScriptHost::reset() {
    vm_->reset();
    compiled_.clear();
    error_ = {};
}

std::shared_ptr<HostObject> ScriptHost::codeObject() {
    return codeObject_;
}

void ScriptHost::setHooks(HostHooks hooks) {
    vm_->setHooks(std::move(hooks));
}
void ScriptHost::setStepBudget(uint64_t steps) {
    vm_->setStepBudget(steps);
}
void ScriptHost::setTimeBudget(std::chrono::milliseconds time) {
    vm_->setTimeBudget(time);
}
void ScriptHost::setFileSystemAllowed(bool allowed) {
    vm_->setFileSystemAllowed(allowed);
}
void ScriptHost::setMaxCallDepth(int depth) {
    vm_->setMaxCallDepth(depth);
}
void ScriptHost::setMemoryBudget(size_t bytes) {
    vm_->setMemoryBudget(bytes);
}
void ScriptHost::setStackLimit(size_t bytes) {
    vm_->setStackLimit(bytes);
}
void ScriptHost::registerClass(std::string_view name, ClassFactory factory) {
    vm_->registerClass(name, std::move(factory));
}

} // namespace vbs
