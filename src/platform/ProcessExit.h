#pragma once

namespace qarn {

// Ends the runtime at once, as the operator's exit command does: nothing after
// the call runs. Files written so far are complete (every write is whole).
[[noreturn]] void EndProcess(int exitCode);

// The exit of the login window: logs "Funcion cerrar programa", asks every
// top-level window to close (the main window refuses) and ends the process.
[[noreturn]] void CloseProgram();

} // namespace qarn
