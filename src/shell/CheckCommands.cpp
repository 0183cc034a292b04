#include "shell/CheckCommands.h"

#include "display/DisplayReport.h"
#include "display/ProjectReport.h"
#include "shell/ExitCode.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>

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

} // namespace

std::optional<int> RunCheckCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const Command& command : kCommands) {
            if (std::strcmp(argv[i], command.option) != 0)
                continue;
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: %s %s FILE\n", argv[0], command.option);
                return int(ExitCode::BadArguments);
            }
            return run(command, argv[i + 1]);
        }
    }
    return std::nullopt;
}
