#pragma once

#include "shell/ExitCode.h"

namespace qarn {

// The runtime's entry point: refuses a second instance, reads the link
// settings, loads the main window, validates the default project and hands
// over to the message loop. Returns the process exit code.
//
// Arguments: --program-dir DIR uses DIR as the program folder instead of the
// executable's folder; --snapshot FILE.png saves a picture of the main window
// and its displays once the station has run --snapshot-after SECONDS
// (default 20), then brings up each display of the open project in turn and
// saves the main window with it in front as FILE-NAME.png, and runs on.
int RunQarn(int argc, char** argv);

} // namespace qarn
