#include "shell/StartupSequence.h"

#include "core/ConnectionSettings.h"
#include "core/Paths.h"
#include "core/ProgramFolder.h"
#include "platform/ProcessList.h"
#include "shell/CheckCommands.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/ProjectValidation.h"
#include "shell/Station.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

struct Options {
    std::optional<QString> programDir;
};

std::optional<Options> parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--program-dir") == 0 && i + 1 < argc) {
            options.programDir = QDir(QString::fromLocal8Bit(argv[++i])).absolutePath();
        } else {
            std::fprintf(stderr, "usage: %s [--program-dir DIR]\n", argv[0]);
            return std::nullopt;
        }
    }
    return options;
}

void runProgramEntry(const ProgramEntry& entry) {
    QString exe = Paths::internal(entry.exe);
    if (exe.isEmpty())
        return;
    if (QDir::isRelativePath(exe))
        exe = ProgramFolder::file(exe);
    QProcess::startDetached(exe, {}, ProgramFolder::path());
}

} // namespace

int RunQarn(int argc, char** argv) {
    if (const std::optional<int> code = RunCheckCommand(argc, argv))
        return *code;
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options)
        return int(ExitCode::BadArguments);
    if (options->programDir)
        ProgramFolder::setPath(*options->programDir);

    // Before any window: a second station on one machine would fight the first
    // for the server session and the settings files.
    if (IsAnotherInstanceRunning(ProgramFolder::executableName()))
        return int(ExitCode::Ok);

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const ConnectionSettings connection = ConnectionSettings::read();
    const FrameSeparators separators = FrameSeparators::read();
    Q_UNUSED(connection);
    Q_UNUSED(separators);

    Station station;
    QObject::connect(&station.mainWindow(), &MDIFormPrincipal::programChosen, &runProgramEntry);

    if (const ExitCode code = chekear_Aplicacion_Predeterminada(); code != ExitCode::Ok)
        return int(code);

    station.start();
    return QApplication::exec();
}
