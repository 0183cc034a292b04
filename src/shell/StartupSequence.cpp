#include "shell/StartupSequence.h"

#include "core/Configuracion.h"
#include "core/ConnectionSettings.h"
#include "core/EventLog.h"
#include "core/Paths.h"
#include "core/ProgramFolder.h"
#include "core/ProjectCheck.h"
#include "core/ProjectFile.h"
#include "platform/ProcessList.h"
#include "platform/Terminal.h"
#include "shell/CheckCommands.h"
#include "shell/CommandLine.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/ProjectValidation.h"
#include "shell/Station.h"
#include "shell/StationDiagnostics.h"
#include "shell/StationPicture.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>

namespace qarn {

namespace {

QString programName(char** argv) {
    return QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
}

// Qt ends the process with an abort when it finds no display; whoever started
// it is told how to run without one instead.
bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString ownLogFile() {
    return QDir::toNativeSeparators(EventLog(ProgramFolder::path(), ProgramFolder::executableName())
                                        .ownFile(QDate::currentDate()));
}

// Why the default project stopped the start, in one line for the terminal.
QString unusableProjectReason(ExitCode code) {
    const QString path =
        Configuracion::ReadDefaultProjectSetting(QStringLiteral("RutaProyecto"), QString());
    if (code == ExitCode::DefaultProjectUnusable) {
        const QString settings =
            QDir::toNativeSeparators(ProgramFolder::file(QStringLiteral("Sis_Config.ini")));
        const QString where =
            path.isEmpty()
                ? QStringLiteral("RutaProyecto is not set")
                : QStringLiteral("RutaProyecto names %1, which does not exist").arg(path);
        return QStringLiteral("no default project: %1 in section [PROYECTO_PREDETERMINADO] of "
                              "%2; logged in %3")
            .arg(where, settings, ownLogFile());
    }
    const ProjectProblems problems = checkProject(ProjectFile::read(path));
    const QString check = QStringLiteral("; %1 --check-project %2 tells more")
                              .arg(ProgramFolder::executableName(), path);
    if (code == ExitCode::DisplaysMissing)
        return QStringLiteral("the default project %1 lists missing displays %2; logged in %3")
                   .arg(path, problems.missingDisplays.join(QString()), ownLogFile()) +
               check;
    return QStringLiteral("the default project %1 has displays of another format: %2")
               .arg(path, problems.incompatibleDisplays.join(QString())) +
           check;
}

// Where the picture of one display goes: beside the station's picture, its
// name followed by the display's.
QString displayPicturePath(const QString& stationPicture, const QString& display) {
    const QFileInfo picture(stationPicture);
    const QString suffix = picture.suffix().isEmpty() ? QString() : u'.' + picture.suffix();
    return picture.dir().filePath(picture.completeBaseName() + u'-' + display + suffix);
}

// Every window of the station as it stands on screen, the alarm monitor and
// the login window included, not the main window alone.
void savePicture(MDIFormPrincipal& mainWindow, const QString& file) {
    if (!stationPicture(&mainWindow).save(file))
        std::fprintf(stderr, "cannot write the snapshot %s\n", qPrintable(file));
}

// Brings up each display in turn as an operator would (its open action, as a
// button that shows it runs) and pictures the station once the display's
// automatic events have had time to fill it with plant values: a display
// that is never shown otherwise would be pictured with its file's texts.
void pictureEachDisplay(MDIFormPrincipal& mainWindow, const QString& stationPicture,
                        QStringList displays) {
    if (displays.isEmpty()) return;
    const QString name = displays.takeFirst();
    mainWindow.registry().SHOW_PANTALLA(name);
    constexpr int kSettleMs = 2000;
    QTimer::singleShot(kSettleMs, &mainWindow, [&mainWindow, stationPicture, name, displays] {
        savePicture(mainWindow, displayPicturePath(stationPicture, name));
        pictureEachDisplay(mainWindow, stationPicture, displays);
    });
}

void runProgramEntry(const ProgramEntry& entry) {
    QString exe = Paths::internal(entry.exe);
    if (exe.isEmpty()) return;
    if (QDir::isRelativePath(exe)) exe = ProgramFolder::file(exe);
    QProcess::startDetached(exe, {}, ProgramFolder::path());
}

} // namespace

int RunQarn(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.line) {
        std::fprintf(stderr, "%s: %s\nusage: %s [options]; %s --help lists them\n",
                     qPrintable(programName(argv)), qPrintable(parsed.error),
                     qPrintable(programName(argv)), qPrintable(programName(argv)));
        return int(ExitCode::BadArguments);
    }
    const CommandLine& options = *parsed.line;
    if (options.command == CommandLine::Command::Help) {
        std::fputs(qPrintable(commandLineHelp(programName(argv))), stdout);
        return int(ExitCode::Ok);
    }
    if (options.command == CommandLine::Command::Version) {
        std::printf("%s %s\n", qPrintable(programName(argv)), QARN_VERSION);
        return int(ExitCode::Ok);
    }
    EnsureRuntimeFolder();
    if (const std::optional<int> code = RunCheckCommand(options, argc, argv)) return *code;
    if (options.programDir) ProgramFolder::setPath(*options.programDir);

    // Before any window: a second station on one machine would fight the first
    // for the server session and the settings files.
    if (IsAnotherInstanceRunning(ProgramFolder::executableName())) {
        if (const std::optional<ProcessList::RunningProcess> holder =
                ProcessList::otherProcessNamed(ProgramFolder::executableName()))
            Terminal::tell(QStringLiteral("another instance runs (pid %1, %2); only one runtime "
                                          "runs per machine, so this start ends")
                               .arg(holder->pid)
                               .arg(holder->name));
        return int(ExitCode::Ok);
    }
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "%s: no display (DISPLAY and WAYLAND_DISPLAY are unset); to run headless "
                     "set QT_QPA_PLATFORM=offscreen\n",
                     qPrintable(programName(argv)));
        return int(ExitCode::NoDisplay);
    }

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const ConnectionSettings connection = ConnectionSettings::read();
    const FrameSeparators separators = FrameSeparators::read();
    Q_UNUSED(connection);
    Q_UNUSED(separators);

    Station station;
    QObject::connect(&station.mainWindow(), &MDIFormPrincipal::programChosen, &runProgramEntry);

    if (const ExitCode code = chekear_Aplicacion_Predeterminada(); code != ExitCode::Ok) {
        Terminal::tell(unusableProjectReason(code));
        return int(code);
    }

    station.start();
    std::unique_ptr<StationDiagnostics> diagnostics;
    if (options.diagnosticsSeconds)
        diagnostics = std::make_unique<StationDiagnostics>(station.mainWindow().registry(),
                                                           *options.diagnosticsSeconds, stdout);
    if (options.snapshot) {
        const QString file = *options.snapshot;
        MDIFormPrincipal& mainWindow = station.mainWindow();
        QTimer::singleShot(options.snapshotAfterSeconds * 1000, &mainWindow, [&mainWindow, file] {
            savePicture(mainWindow, file);
            QStringList displays;
            for (const DisplayWindowHandle* window : mainWindow.registry().windows())
                displays.append(window->displayName());
            pictureEachDisplay(mainWindow, file, displays);
        });
    }
    return QApplication::exec();
}

} // namespace qarn
