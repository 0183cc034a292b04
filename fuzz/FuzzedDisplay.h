#pragma once

// What both fuzz targets do with a display once read: everything a check
// command does with it, so the report code is fuzzed along with the reader.
#include "display/DisplayConsistency.h"
#include "display/DisplayJson.h"
#include "display/DisplayReader.h"

#include <QJsonDocument>

namespace qarn {

// A folder that does not exist: file names in the input can reach no file.
inline const QString kFuzzedDisplayPath = QStringLiteral("/nonexistent-fuzz-folder/Fuzz.dis");

inline void exercise(const DisplayReadResult& result) {
    if (!result.display) return;
    const std::vector<DisplayProblem> more = findConsistencyProblems(*result.display);
    QJsonObject json = DisplayJson::display(*result.display);
    json.insert("problems", DisplayJson::problems(result.problems));
    json.insert("more", DisplayJson::problems(more));
    (void)QJsonDocument(json).toJson(QJsonDocument::Compact);
}

} // namespace qarn
