#pragma once

#include <QString>

namespace qarn {

// Where the variable service reports a bad reference. The script error list
// implements it (its AgregarAList); without one the text goes to the event log.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void reportError(const QString& origin, const QString& description,
                             const QString& code) = 0;
};

} // namespace qarn
