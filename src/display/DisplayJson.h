#pragma once

#include "display/DisplayDocument.h"
#include "display/DisplayProblem.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace qarn {

// The DisplayDocument as JSON, for the check command and for anyone comparing a
// display with what its author meant. Object fields carry the display file's
// names; coordinates are in board pixels; absent window settings are null.
namespace DisplayJson {

QJsonObject display(const DisplayDocument& d);
QJsonArray problems(const std::vector<DisplayProblem>& problems);

} // namespace DisplayJson

} // namespace qarn
