#pragma once

#include <optional>

namespace qarn {

// The runtime's tool commands, which need no server, no window and no running
// instance: they answer on stdout and end. Returns the exit code when the
// arguments ask for one of them, nullopt otherwise.
std::optional<int> RunCheckCommand(int argc, char** argv);

} // namespace qarn
