/*
 * Turns a display file into a check report. The reader's problems and the consistency problems are
 * merged, the display is written out as JSON, and the exit code tells an unreadable file from a
 * clean one or one with problems.
 */
#include "display/DisplayReport.h"

#include "display/DisplayConsistency.h"
#include "display/DisplayJson.h"
#include "display/DisplayReader.h"

#include <QJsonArray>

namespace qarn {

CheckReport checkDisplayFile(const QString& path) {
    DisplayReadResult result = DisplayReader::readFile(path);
    CheckReport report;
    if (!result.display) {
        report.json = {{"file", path}, {"error", result.failure}, {"ok", false}};
        report.exitCode = CheckReport::Unreadable;
        return report;
    }
    // Consistency problems are appended after the reader's, so the report lists them in that
    // order.
    for (DisplayProblem& p : findConsistencyProblems(*result.display))
        result.problems.push_back(std::move(p));

    report.json = DisplayJson::display(*result.display);
    report.json.insert("file", path);
    report.json.insert("problems", DisplayJson::problems(result.problems));
    report.json.insert("ok", result.problems.empty());
    report.exitCode = result.problems.empty() ? CheckReport::Clean : CheckReport::Problems;
    return report;
}

} // namespace qarn
