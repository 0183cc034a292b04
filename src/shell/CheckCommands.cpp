#include "shell/CheckCommands.h"

#include "display/DisplayReport.h"
#include "display/ProjectReport.h"
#include "display/window/RenderCommand.h"
#include "shell/ExitCode.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>

namespace qarn {

namespace {

using Check = CheckReport (*)(const QString& path);

struct Command {
    const char* option;
    Check check;
};

constexpr Command kCommands[] = {
    {"--check-display", &checkDisplayFile},
    {"--check-project", &checkProjectFile},
};

int run(const Command& command, const char* argument) {
    // Absolute paths make the report say where the display's folders were looked for.
    const QString path = QFileInfo(QString::fromLocal8Bit(argument)).absoluteFilePath();
    const CheckReport report = command.check(path);
    const QByteArray json = QJsonDocument(report.json).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
    if (report.exitCode == CheckReport::Unreadable)
        std::fprintf(stderr, "%s: %s\n", argument,
                     report.json.value("error").toString().toLocal8Bit().constData());
    return report.exitCode;
}

// --render FILE.dis OUT.png [--scale F]
int render(int argc, char** argv, int at) {
    if (at + 2 >= argc) {
        std::fprintf(stderr, "usage: %s --render FILE.dis OUT.png [--scale F]\n", argv[0]);
        return int(ExitCode::BadArguments);
    }
    double scale = 1;
    if (at + 3 < argc && std::strcmp(argv[at + 3], "--scale") == 0) {
        bool ok = false;
        scale = at + 4 < argc ? QString::fromLocal8Bit(argv[at + 4]).toDouble(&ok) : 0;
        if (!ok || !(scale > 0)) {
            std::fprintf(stderr, "%s: --scale wants a positive number\n", argv[0]);
            return int(ExitCode::BadArguments);
        }
    }
    const QString display = QFileInfo(QString::fromLocal8Bit(argv[at + 1])).absoluteFilePath();
    const QString failure =
        runRenderCommand(argc, argv, display, QString::fromLocal8Bit(argv[at + 2]), scale);
    if (failure.isEmpty()) return CheckReport::Clean;
    std::fprintf(stderr, "%s: %s\n", argv[at + 1], failure.toLocal8Bit().constData());
    return CheckReport::Unreadable;
}

} // namespace

std::optional<int> RunCheckCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--render") == 0) return render(argc, argv, i);
        for (const Command& command : kCommands) {
            if (std::strcmp(argv[i], command.option) != 0) continue;
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: %s %s FILE\n", argv[0], command.option);
                return int(ExitCode::BadArguments);
            }
            return run(command, argv[i + 1]);
        }
    }
    return std::nullopt;
}

} // namespace qarn
