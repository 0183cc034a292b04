#pragma once

#include "vbscript/HostObject.h"

#include <QPointer>

#include <memory>

namespace vbs {
class ScriptHost;
}

namespace qarn {

class FrmPizarra;
class DisplayScript;

// One display as every display's scripts see it by its name: `obj` (its host,
// whose CodeObject holds its functions), `hWnd`, the window's Caption, Left,
// Top, Width, Height, Visible and WindowState, then the display's script
// operations and the window's own members. After the display is gone every
// member raises 424.
class DisplayScriptObject : public vbs::HostObject {
public:
    explicit DisplayScriptObject(DisplayScript* script);
    ~DisplayScriptObject() override;

    vbs::ScriptError invoke(std::string_view name, vbs::Access access, vbs::Args args,
                            const vbs::Variant& value, vbs::Variant& result) override;
    std::string typeName() const override { return "FrmPizarra"; }

    DisplayScript* script() const { return script_; }
    FrmPizarra* window() const;
    // The number scripts read as hWnd: unique per display for the process.
    qint64 handle() const { return handle_; }

    // The window a handle or a display object stands for, or null.
    static FrmPizarra* windowOfHandle(qint64 handle);
    static FrmPizarra* windowOf(const vbs::Variant& value);

private:
    vbs::ScriptError windowMember(std::string_view name, vbs::Access access, vbs::Args args,
                                  const vbs::Variant& value, vbs::Variant& result, bool& handled);

    QPointer<DisplayScript> script_;
    qint64 handle_;
    std::shared_ptr<vbs::HostObject> control_;
    std::weak_ptr<vbs::ScriptHost> controlHost_;
    std::shared_ptr<vbs::HostObject> scriptMembers_;
    std::shared_ptr<vbs::HostObject> windowMembers_;
};

} // namespace qarn
