/*
 * Checks a project file the way start-up does, but runs to the end and builds a JSON report with
 * an exit code. The file is first opened directly, only to report why it cannot be read and to
 * look for a display file's marker. The project is then parsed, its initial and sequence displays
 * are checked against the list, and each present, compatible display is read and checked for
 * consistency. Every problem becomes one object in a single list, and whether that list is empty
 * decides both "ok" and the exit code.
 */
#include "display/ProjectReport.h"

#include "display/DisplayConsistency.h"
#include "display/DisplayJson.h"
#include "display/DisplayReader.h"

#include "core/Paths.h"
#include "core/ProjectCheck.h"
#include "core/ProjectFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace qarn {

namespace {

// A null display or where string leaves that key out, while an empty one still writes it.
QJsonObject problem(const QString& kind, const QString& message, const QString& display = QString(),
                    const QString& where = QString()) {
    QJsonObject p{{"kind", kind}, {"message", message}};
    if (!display.isNull()) p.insert("display", display);
    if (!where.isNull()) p.insert("where", where);
    return p;
}

} // namespace

CheckReport checkProjectFile(const QString& path) {
    CheckReport report;
    // Every early return goes through here, so an unreadable report carries only project, error
    // and ok, with no displays or problems lists.
    const auto unreadable = [&](const QString& error) {
        report.json = {{"project", path}, {"error", error}, {"ok", false}};
        report.exitCode = CheckReport::Unreadable;
        return report;
    };
    // Opened here only for the system's own reason when it cannot be read.
    QFile file(Paths::internal(path));
    if (QFileInfo(file).isDir())
        return unreadable(QStringLiteral("cannot open %1: it is a folder").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    // Only the first 1 MiB (1 << 20 = 1048576 bytes) is searched, and the result only adds a hint
    // to the error below.
    const bool looksLikeDisplay = file.read(1 << 20).contains("ES_PIZARRA");
    file.close();

    const ProjectFile project = ProjectFile::read(path);
    if (!project.notAProject.isEmpty()) {
        QString error = QStringLiteral("not a project file: %1 (a project file lists its "
                                       "displays under [Config] \"Cant_Pantallas\" and "
                                       "[PantallasDisponibles])")
                            .arg(project.notAProject);
        if (looksLikeDisplay)
            error += QStringLiteral("; it looks like a display file, which --check-display checks");
        return unreadable(error);
    }

    const ProjectProblems startup = checkProject(project);
    QJsonArray problems;
    QJsonArray displays;

    if (project.displays.isEmpty())
        problems.append(
            problem("noDisplays", QStringLiteral("\"Config\"/\"Cant_Pantallas\" lists no displays; "
                                                 "no display can be shown")));
    for (const QString& missing : startup.missingDisplays)
        problems.append(problem("missingDisplay",
                                QStringLiteral("No se pueden abrir los display's: ") + missing));
    for (const QString& incompatible : startup.incompatibleDisplays)
        problems.append(problem("incompatibleDisplay",
                                QStringLiteral("Display's incompatibles con la versión actual:") +
                                    incompatible));

    const QSet<QString> listed(project.displays.cbegin(), project.displays.cend());
    // A missing initial display is one problem, and each sequence name that is not listed adds
    // another, one per occurrence.
    if (!listed.contains(project.initialDisplay))
        problems.append(problem(
            "initialDisplay",
            QStringLiteral("the initial display \"%1\" (\"Config\"/\"PantallaInicial\") is not "
                           "among the listed displays")
                .arg(project.initialDisplay)));
    for (const QString& name : project.sequence) {
        if (!listed.contains(name))
            problems.append(
                problem("sequenceDisplay",
                        QStringLiteral("the secondary display \"%1\" is not among the listed "
                                       "displays; it is never shown")
                            .arg(name)));
    }

    QHash<QString, QString> screenNames; // screen name -> first display that uses it
    QSet<QString> seen;
    // Every listed position is visited, duplicates included, so a display listed twice is read
    // twice. For example, the list "A", "B", "A" gives duplicateDisplay at index 2 and, once A's
    // second read succeeds, duplicateScreenName naming "A" twice.
    for (qsizetype i = 0; i < project.displays.size(); ++i) {
        const QString& name = project.displays[i];
        const QString file = project.displayFile(name);
        QJsonObject entry{{"index", int(i)}, {"name", name}, {"file", file}};
        if (seen.contains(name))
            problems.append(problem(
                "duplicateDisplay",
                QStringLiteral("the display \"%1\" is listed more than once; its second load "
                               "repeats its screen name")
                    .arg(name),
                name));
        seen.insert(name);

        const bool present = FileExists(project.displayEntry(name));
        // The version check runs only on a present file, and only a compatible file is read. An
        // absent or incompatible display therefore gets its present and compatible flags but no
        // screenName, layout or problem count.
        const bool compatible = present && checkear_versiones_de_pantallas(file);
        entry.insert("present", present);
        entry.insert("compatible", compatible);
        if (compatible) {
            DisplayReadResult result = DisplayReader::readFile(file);
            if (!result.display) {
                problems.append(problem("unreadableDisplay", result.failure, name));
            } else {
                const DisplayDocument& d = *result.display;
                // Consistency problems follow the reader's own, and the count stored below
                // includes both.
                for (DisplayProblem& p : findConsistencyProblems(d))
                    result.problems.push_back(std::move(p));
                entry.insert("screenName", d.screenName);
                entry.insert("layout", int(d.layout));
                for (const DisplayProblem& p : result.problems)
                    problems.append(problem(problemKindName(p.kind), p.message, name, p.where));
                entry.insert("problems", int(result.problems.size()));
                // The first display that uses a screen name keeps it in the map, and each later
                // one is reported against that first display.
                const auto first = screenNames.constFind(d.screenName);
                if (first != screenNames.constEnd())
                    problems.append(
                        problem("duplicateScreenName",
                                QStringLiteral("Atencion, Ambiguedad de nombres de pantalla: %1 "
                                               "(displays \"%2\" and \"%3\")")
                                    .arg(d.screenName, *first, name),
                                name));
                else
                    screenNames.insert(d.screenName, name);
            }
        }
        // This runs whatever the outcome, so the displays array has one entry per listed position,
        // in list order.
        displays.append(entry);
    }

    report.json = {{"project", path},
                   {"folder", project.folder},
                   {"initialDisplay", project.initialDisplay},
                   {"sequence", QJsonArray::fromStringList(project.sequence)},
                   {"displays", displays},
                   {"problems", problems},
                   {"ok", problems.isEmpty()}};
    report.exitCode = problems.isEmpty() ? CheckReport::Clean : CheckReport::Problems;
    return report;
}

} // namespace qarn
