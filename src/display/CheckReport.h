#pragma once

#include <QJsonObject>

namespace qarn {

// The answer of a check command: the report to print and the process's exit
// code (0 nothing to fix, 1 problems listed, 2 the file cannot be read as what
// it should be).
struct CheckReport {
    enum ExitCode { Clean = 0, Problems = 1, Unreadable = 2 };
    QJsonObject json;
    int exitCode = Clean;
};

} // namespace qarn
