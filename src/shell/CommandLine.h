#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qarn {

// What the runtime's arguments ask for. One table of options drives both the
// parsing and `--help`, so the two cannot tell different stories.
struct CommandLine {
    enum class Command { Run, CheckDisplay, CheckProject, Render, Help, Version };
    Command command = Command::Run;
    std::optional<QString> programDir;
    // A picture of the main window, its displays included, taken once the
    // station has run this long: the demo's and the documentation's view of
    // a living plant.
    std::optional<QString> snapshot;
    int snapshotAfterSeconds = 20;
    // A line of counts on standard output this often (StationDiagnostics).
    std::optional<int> diagnosticsSeconds;
    // The command's files as given: FILE for the checks, FILE.dis OUT.png for
    // the render.
    QStringList files;
    double scale = 1;
    bool scaleGiven = false;
};

struct ParsedCommandLine {
    std::optional<CommandLine> line;
    // One line saying what was wrong, when `line` is empty.
    QString error;
};

// `arguments` without the program's own name.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// One line per command and option, for `--help`.
QString commandLineHelp(const QString& program);

} // namespace qarn
