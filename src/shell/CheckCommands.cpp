#include "shell/CheckCommands.h"

std::optional<int> RunCheckCommand(int /*argc*/, char** /*argv*/) { return std::nullopt; }
