#pragma once

#include "shell/ExitCode.h"

namespace qarn {

// The runtime's entry point: refuses a second instance, reads the link
// settings, loads the main window, validates the default project and hands
// over to the message loop. Returns the process exit code.
//
// The arguments are those of CommandLine (`qarn --help` lists them). When
// standard error is a terminal, an end before the message loop says why in
// one line there.
//
// --snapshot FILE.png saves a picture of the main window and its displays once
// the station has run --snapshot-after SECONDS (default 20), then brings up
// each display of the open project in turn and saves the main window with it
// in front as FILE-NAME.png, and runs on.
int RunQarn(int argc, char** argv);

} // namespace qarn
