#pragma once

#include "vbscript/HostObject.h"

#include <memory>

namespace vbs {
class ScriptHost;
}

namespace qarn {

// A script host as scripts of another host see it, as they saw the script
// control: `CodeObject` (the host's functions), `AddCode`, `ExecuteStatement`,
// `Eval` and `AddObject`. Any other member is the host's function of that
// name, so `Grupo.Funcion(...)` reaches a meta object's functions directly.
// The host may go away first; then every member raises 424.
class ScriptControlObject : public vbs::HostObject {
public:
    explicit ScriptControlObject(std::weak_ptr<vbs::ScriptHost> host);

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant& value, vbs::Variant& result) override;
    std::string typeName() const override { return "ScriptControl"; }

private:
    std::weak_ptr<vbs::ScriptHost> host_;
};

} // namespace qarn
