#pragma once

#include <QtGlobal>

namespace qarn {

// What the variable list needs to hear from the table to change single cells.
class VariableTableObserver {
public:
    virtual ~VariableTableObserver() = default;
    virtual void variableListed(qint64 id) = 0;
    virtual void cellChanged(qint64 id, int column) = 0;
    // Every column of the variable's row changed (a full record).
    virtual void rowChanged(qint64 id) = 0;
    virtual void tableReset() = 0;
};

} // namespace qarn
