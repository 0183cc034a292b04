#pragma once

#include "shell/CommandLine.h"

#include <optional>

namespace qarn {

// The runtime's tool commands, which need no server, no window and no running
// instance: they answer on stdout and end. Returns the exit code when the
// command line asks for one of them, nullopt otherwise. `argc` and `argv` go
// to the render's own application.
std::optional<int> RunCheckCommand(const CommandLine& line, int argc, char** argv);

} // namespace qarn
