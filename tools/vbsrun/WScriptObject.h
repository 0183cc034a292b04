#pragma once

// The WScript object of the console runner: Echo, Quit, Arguments,
// ScriptName, ScriptFullName, StdOut, StdErr.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "vbscript/HostObject.h"
#include "vbscript/Variant.h"

namespace vbsrun {

class WScriptObject : public vbs::HostObject {
public:
    WScriptObject(std::string scriptPath, std::vector<std::string> arguments);

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant& value, vbs::Variant& result) override;
    int memberId(std::string_view name) const override;
    vbs::ScriptError invokeId(int id, std::string_view name, vbs::Access access, vbs::Args args,
                              const vbs::Variant& value, vbs::Variant& result) override;
    std::string typeName() const override { return "Object"; }

    // Set by Quit: the process exit code requested by the script.
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

    // How Echo writes one value: True/False, "" for Empty, "Null" for Null,
    // numbers and dates as CStr writes them.
    static std::string EchoText(const vbs::Variant& v);

private:
    std::string path_;
    vbs::Variant arguments_; // made once: scripts ask for it in loops
    std::shared_ptr<vbs::HostObject> stdOut_;
    std::shared_ptr<vbs::HostObject> stdErr_;
    bool quit_ = false;
    int exitCode_ = 0;
};

} // namespace vbsrun
