#pragma once

#include "display/DisplayDocument.h"
#include "display/FieldSource.h"

#include "core/IniDocument.h"

namespace qarn {

// Reads the meta objects of a version 1 display: groups ("Actf0", ...) and the
// items ("ItemActf0", ...) that name them, into display.metaGroups and
// display.metaObjects. Files come from the objects folder set in state.files;
// coordinates are used as they stand.
void readMetaObjects(const IniDocument& document, ReadState& state, DisplayDocument& display);

} // namespace qarn
