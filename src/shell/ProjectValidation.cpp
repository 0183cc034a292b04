/*
 * Validates the default project at start-up and maps the first problem found to an exit code.
 * Problems are reported through the system notice, and in most cases to the event log as well.
 */
#include "shell/ProjectValidation.h"

#include "core/Configuracion.h"
#include "core/EventLog.h"
#include "core/Paths.h"
#include "core/ProjectCheck.h"
#include "core/ProjectFile.h"
#include "platform/SystemNotice.h"

namespace qarn {

ExitCode chekear_Aplicacion_Predeterminada() {
    const QString path =
        Configuracion::ReadDefaultProjectSetting(QStringLiteral("RutaProyecto"), QString());
    // An existing file is validated in full; otherwise the setting is reported as unusable.
    if (FileExists(path)) return chekear_proyecto(path);
    const QString text = QStringLiteral(
        "Error al Iniciar aplicacion predeterminada, no existe o no esta establecida");
    SendSystemNotice(text);
    WriteEventLog(text);
    return ExitCode::DefaultProjectUnusable;
}

ExitCode chekear_proyecto(const QString& projectPath) {
    const ProjectProblems problems = checkProject(ProjectFile::read(projectPath));
    // Missing displays are checked first, so a project that also has incompatible ones reports
    // only the missing.
    if (!problems.missingDisplays.isEmpty()) {
        // Names are joined with no separator between them.
        const QString text = QStringLiteral("No se pueden abrir los display's: ") +
                             problems.missingDisplays.join(QString());
        WriteEventLog(text);
        SendSystemNotice(text);
        return ExitCode::DisplaysMissing;
    }
    if (!problems.incompatibleDisplays.isEmpty()) {
        // Incompatible displays are told only through the system notice, not the event log.
        SendSystemNotice(QStringLiteral("Display's incompatibles con la versión actual:") +
                         problems.incompatibleDisplays.join(QString()));
        return ExitCode::DisplaysIncompatible;
    }
    return ExitCode::Ok;
}

} // namespace qarn
