#pragma once

#include "vbscript/HostObject.h"

namespace vbs {

class Interpreter;

// The Err object scripts see: Number (its default), Description, Source,
// HelpFile, HelpContext, Clear and Raise, over the interpreter's error state.
class ErrObject : public HostObject {
public:
    explicit ErrObject(Interpreter& vm) : vm_(vm) {}
    std::string typeName() const override { return "ErrObject"; }
    ScriptError invoke(std::string_view name, Access access, Args args, const Variant& value,
                       Variant& result) override;

private:
    Interpreter& vm_;
};

} // namespace vbs
