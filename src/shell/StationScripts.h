#pragma once

#include "script/ScriptServices.h"
#include "shell/ErrorListHandle.h"
#include "shell/ProjectScriptHost.h"

#include <memory>

namespace qarn {

class MDIFormPrincipal;
class ServerLink;

// What brings the station's displays alive, shared by all of them: "MODULO"
// over the link's variable service and session, the project-wide host, the
// error list the link reports bad references to, and the script mirror that
// evaluates values given to variable fields from outside the protocol. The
// main window reaches the project-wide host and the error list through the
// handles this implements.
class StationScripts : public ProjectScriptHost, public ErrorListHandle {
public:
    StationScripts(MDIFormPrincipal& mainWindow, ServerLink& serverLink);
    ~StationScripts() override;

    // What every new display window's script layer is given.
    ScriptServices services() const;

    // ProjectScriptHost
    void Relacionar_SCRIPT() override;
    void clear() override;
    QWidget* evalWindow(const QString& expression) override;

    // ErrorListHandle
    void close() override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace qarn
