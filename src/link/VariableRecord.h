#pragma once

#include "link/VariableFields.h"

#include <QString>

#include <array>

namespace qarn {

// One row of the table: a process variable as the main server last sent it.
struct VariableRecord {
    QString nombre; // only set for variables given a value from outside the protocol
    std::array<QString, VariableFields::kSlotCount> fields;
    // The element after the 31 fields of the last full record: shown, not addressable.
    QString trailing;
    QString listName;    // the name the variable list shows
    bool listed = false; // the variable list has a row for it
};

} // namespace qarn
