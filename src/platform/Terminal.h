#pragma once

#include <QString>

namespace qarn {

// A person starting the runtime from a terminal reads standard error; on the
// operator's desktop nobody does, and the runtime stays as quiet as there.
namespace Terminal {

// True when standard error is a terminal. QARN_STDERR_IS_TERMINAL=1 makes it
// true through a pipe too, so that tests can read what a terminal shows.
bool standardErrorIsTerminal();

// Writes "<program>: <line>" on standard error when it is a terminal.
void tell(const QString& line);

} // namespace Terminal

// Qt wants a private runtime folder (XDG_RUNTIME_DIR) and warns on every start
// when the session gives none, as on servers and in containers. When it is
// unset this makes one of our own, mode 0700, under the temporary folder and
// named after the user id, and sets the variable. Call before the application
// object is made.
void EnsureRuntimeFolder();

} // namespace qarn
