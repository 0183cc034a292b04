#pragma once

namespace qarn {

// How the runtime's process ends. A second start beside a running runtime ends
// silently with Ok: the station is already up.
enum class ExitCode : int {
    Ok = 0,
    DefaultProjectUnusable = 1, // "RutaProyecto" unset or naming no file
    DisplaysMissing = 2,        // a listed display has no entry in the project folder
    DisplaysIncompatible = 3,   // a listed display file is not of the current format
    AmbiguousScreenNames = 4,   // two displays of the project share a screen name
    BadArguments = 64,
    NoDisplay = 69, // no display to show windows on, and no headless platform asked for
};

} // namespace qarn
