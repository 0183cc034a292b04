#include "shell/CheckCommands.h"

#include "display/DisplayReport.h"
#include "display/ProjectReport.h"
#include "display/window/RenderCommand.h"
#include "objects/window/TrendChart.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

namespace qarn {

namespace {

using Check = CheckReport (*)(const QString& path);

int check(Check check, const QString& argument) {
    // Absolute paths make the report say where the display's folders were looked for.
    const QString path = QFileInfo(argument).absoluteFilePath();
    const CheckReport report = check(path);
    const QByteArray json = QJsonDocument(report.json).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
    if (report.exitCode == CheckReport::Unreadable)
        std::fprintf(stderr, "%s: %s\n", argument.toLocal8Bit().constData(),
                     report.json.value("error").toString().toLocal8Bit().constData());
    return report.exitCode;
}

int render(const CommandLine& line, int argc, char** argv) {
    const QString display = QFileInfo(line.files[0]).absoluteFilePath();
    // Charts drawn as a running station shows them before it starts them.
    useTrendCharts({});
    const QString failure = runRenderCommand(argc, argv, display, line.files[1], line.scale);
    if (failure.isEmpty()) return CheckReport::Clean;
    std::fprintf(stderr, "%s: %s\n", line.files[0].toLocal8Bit().constData(),
                 failure.toLocal8Bit().constData());
    return CheckReport::Unreadable;
}

} // namespace

std::optional<int> RunCheckCommand(const CommandLine& line, int argc, char** argv) {
    switch (line.command) {
    case CommandLine::Command::CheckDisplay:
        return check(&checkDisplayFile, line.files[0]);
    case CommandLine::Command::CheckProject:
        return check(&checkProjectFile, line.files[0]);
    case CommandLine::Command::Render:
        return render(line, argc, argv);
    default:
        return std::nullopt;
    }
}

} // namespace qarn
