#pragma once

#include "display/Display.h"
#include "display/DisplayProblem.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

// The Display value as JSON, for the check command and for anyone comparing a
// display with what its author meant. Object fields carry the display file's
// names; coordinates are in board pixels; absent window settings are null.
namespace DisplayJson {

QJsonObject display(const Display& d);
QJsonArray problems(const std::vector<DisplayProblem>& problems);

} // namespace DisplayJson
