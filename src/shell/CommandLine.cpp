#include "shell/CommandLine.h"

#include <QDir>

namespace qarn {

namespace {

using Apply = QString (*)(CommandLine& line, const QStringList& values);

struct Option {
    const char* name;
    const char* arguments; // blank-separated names, one per value taken
    const char* help;
    Apply apply;
};

QString setCommand(CommandLine& line, CommandLine::Command command, const QStringList& files) {
    if (line.command != CommandLine::Command::Run)
        return QStringLiteral("only one command at a time (--check-display, --check-project, "
                              "--render, --help, --version)");
    line.command = command;
    line.files = files;
    return {};
}

const Option kOptions[] = {
    {"--program-dir", "DIR",
     "the program folder (settings, logs); default: the executable's folder",
     [](CommandLine& line, const QStringList& values) {
         line.programDir = QDir(values[0]).absolutePath();
         return QString();
     }},
    {"--snapshot", "FILE.png",
     "save pictures of the station (every window where it stands), then of each display, "
     "once it has run a while",
     [](CommandLine& line, const QStringList& values) {
         line.snapshot = QDir(values[0]).absolutePath();
         return QString();
     }},
    {"--snapshot-after", "SECONDS", "when to take the --snapshot picture (default 20)",
     [](CommandLine& line, const QStringList& values) {
         bool number = false;
         line.snapshotAfterSeconds = values[0].toInt(&number);
         if (number && line.snapshotAfterSeconds >= 0) return QString();
         return QStringLiteral("--snapshot-after wants a whole number of seconds, not '%1'")
             .arg(values[0]);
     }},
    {"--diagnostics", "SECONDS",
     "print a line of counts (displays, timers, script hosts) on standard output every SECONDS",
     [](CommandLine& line, const QStringList& values) {
         bool number = false;
         const int seconds = values[0].toInt(&number);
         if (!number || seconds <= 0)
             return QStringLiteral("--diagnostics wants a positive whole number of seconds, "
                                   "not '%1'")
                 .arg(values[0]);
         line.diagnosticsSeconds = seconds;
         return QString();
     }},
    {"--check-display", "FILE.dis",
     "print a display file as read, and its problems, as JSON; exit 0/1/2",
     [](CommandLine& line, const QStringList& values) {
         return setCommand(line, CommandLine::Command::CheckDisplay, values);
     }},
    {"--check-project", "FILE.qpx",
     "print every problem of a project and its displays as JSON; exit 0/1/2",
     [](CommandLine& line, const QStringList& values) {
         return setCommand(line, CommandLine::Command::CheckProject, values);
     }},
    {"--render", "FILE.dis OUT.png", "draw a display's board into a PNG picture",
     [](CommandLine& line, const QStringList& values) {
         return setCommand(line, CommandLine::Command::Render, values);
     }},
    {"--scale", "F", "with --render: F times the board's size (default 1)",
     [](CommandLine& line, const QStringList& values) {
         bool number = false;
         line.scale = values[0].toDouble(&number);
         line.scaleGiven = true;
         if (number && line.scale > 0) return QString();
         return QStringLiteral("--scale wants a positive number, not '%1'").arg(values[0]);
     }},
    {"--help", "", "print this list, then end",
     [](CommandLine& line, const QStringList&) {
         return setCommand(line, CommandLine::Command::Help, {});
     }},
    {"--version", "", "print the version, then end",
     [](CommandLine& line, const QStringList&) {
         return setCommand(line, CommandLine::Command::Version, {});
     }},
};

QStringList argumentNames(const Option& option) {
    return QString::fromLatin1(option.arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (arguments[i] == QLatin1String(candidate.name)) option = &candidate;
        if (!option) {
            if (arguments[i].startsWith(QLatin1Char('-')))
                return {std::nullopt, QStringLiteral("unknown option ") + arguments[i]};
            return {std::nullopt, QStringLiteral("unexpected argument '%1'").arg(arguments[i])};
        }
        const QStringList names = argumentNames(*option);
        if (i + names.size() >= arguments.size())
            return {std::nullopt, QStringLiteral("%1 needs %2").arg(arguments[i], names.join(' '))};
        const QStringList values = arguments.mid(i + 1, names.size());
        if (const QString error = option->apply(line, values); !error.isEmpty())
            return {std::nullopt, error};
        i += names.size();
    }
    if (line.scaleGiven && line.command != CommandLine::Command::Render)
        return {std::nullopt, QStringLiteral("--scale goes with --render")};
    return {line, {}};
}

QString commandLineHelp(const QString& program) {
    QString text = QStringLiteral("usage: %1 [--program-dir DIR] [--snapshot FILE.png "
                                  "[--snapshot-after SECONDS]] [--diagnostics SECONDS]\n"
                                  "       %1 --check-display FILE.dis | --check-project FILE.qpx "
                                  "| --render FILE.dis OUT.png [--scale F]\n\n")
                       .arg(program);
    for (const Option& option : kOptions) {
        const QString left =
            (QLatin1String(option.name) + QLatin1Char(' ') + QLatin1String(option.arguments))
                .trimmed();
        text += QStringLiteral("  %1  %2\n").arg(left, -27).arg(QLatin1String(option.help));
    }
    return text;
}

} // namespace qarn
