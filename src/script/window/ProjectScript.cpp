#include "script/window/ProjectScript.h"

#include "core/Paths.h"
#include "script/DeclarationLog.h"
#include "script/ScriptControlObject.h"
#include "script/ScriptLiteral.h"
#include "script/window/DisplayScript.h"
#include "script/window/DisplayScriptObject.h"
#include "vbscript/ScriptHost.h"

namespace qarn {

ProjectScript::ProjectScript(QObject* parent)
    : QObject(parent), host_(std::make_shared<vbs::ScriptHost>()) {}

ProjectScript::~ProjectScript() = default;

void ProjectScript::Relacionar_SCRIPT(const DisplayList& displays, const QString& projectFilePath) {
    const auto global = std::make_shared<ScriptControlObject>(host_);
    const QString pathLine =
        QStringLiteral("Path = ") + scriptLiteral(Paths::folderWithSeparator(projectFilePath));
    for (const auto& [name, display] : displays) {
        if (!display) continue;
        DeclarationLog& log = display->declarations();
        display->declareProjectObject(QStringLiteral("ObjGlobal"), global);
        log.Agregar_AL_HELP_Consola(QStringLiteral("(+) DECLARO OBJETO GLOBAL "), {}, {}, {}, true);
        log.Agregar_AL_HELP_Consola({}, QStringLiteral("ObjGlobal"));
        log.Agregar_AL_HELP_Consola(QStringLiteral("(+) DECLARO PANTALLA "), {}, {}, {}, true);
        for (const auto& [otherName, other] : displays) {
            if (!other) continue;
            log.Agregar_AL_HELP_Consola({}, otherName);
            display->declareProjectObject(otherName, other->scriptObject());
        }
        display->addProjectCode(pathLine);
    }
    for (const auto& [name, display] : displays) {
        if (display) host_->addObject(name.toStdString(), display->scriptObject());
    }
    host_->addCode(DisplayScript::statusConstants().toStdString());
    host_->clearError();
}

void ProjectScript::clear() {
    host_->reset();
}

FrmPizarra* ProjectScript::evalWindow(const QString& expression) const {
    vbs::Variant value;
    const bool ok = host_->eval(expression.toStdString(), value);
    host_->clearError();
    return ok ? DisplayScriptObject::windowOf(value) : nullptr;
}

} // namespace qarn
