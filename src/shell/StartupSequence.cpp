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
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace qarn {

namespace {

std::nullopt_t usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--program-dir DIR] [--snapshot FILE.png [--snapshot-after SECONDS]]\n",
                 program);
    return std::nullopt;
}

struct Options {
    std::optional<QString> programDir;
    // A picture of the main window, its displays included, taken once the
    // station has run this long: the demo's and the documentation's view of
    // a living plant.
    std::optional<QString> snapshot;
    int snapshotAfterSeconds = 20;
};

std::optional<Options> parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--program-dir") == 0 && hasValue) {
            options.programDir = QDir(QString::fromLocal8Bit(argv[++i])).absolutePath();
        } else if (std::strcmp(argv[i], "--snapshot") == 0 && hasValue) {
            options.snapshot = QDir(QString::fromLocal8Bit(argv[++i])).absolutePath();
        } else if (std::strcmp(argv[i], "--snapshot-after") == 0 && hasValue) {
            bool number = false;
            options.snapshotAfterSeconds = QString::fromLocal8Bit(argv[++i]).toInt(&number);
            if (!number || options.snapshotAfterSeconds < 0) return usage(argv[0]);
        } else {
            return usage(argv[0]);
        }
    }
    return options;
}

// Where the picture of one display goes: beside the station's picture, its
// name followed by the display's.
QString displayPicturePath(const QString& stationPicture, const QString& display) {
    const QFileInfo picture(stationPicture);
    const QString suffix = picture.suffix().isEmpty() ? QString() : u'.' + picture.suffix();
    return picture.dir().filePath(picture.completeBaseName() + u'-' + display + suffix);
}

void savePicture(MDIFormPrincipal& mainWindow, const QString& file) {
    if (!mainWindow.grab().save(file))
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
    if (const std::optional<int> code = RunCheckCommand(argc, argv)) return *code;
    const std::optional<Options> options = parseArguments(argc, argv);
    if (!options) return int(ExitCode::BadArguments);
    if (options->programDir) ProgramFolder::setPath(*options->programDir);

    // Before any window: a second station on one machine would fight the first
    // for the server session and the settings files.
    if (IsAnotherInstanceRunning(ProgramFolder::executableName())) return int(ExitCode::Ok);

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
    if (options->snapshot) {
        const QString file = *options->snapshot;
        MDIFormPrincipal& mainWindow = station.mainWindow();
        QTimer::singleShot(options->snapshotAfterSeconds * 1000, &mainWindow, [&mainWindow, file] {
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
