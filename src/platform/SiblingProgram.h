#pragma once

#include <QString>

namespace qarn {

// Companion programs lie in the program folder. They are started with an
// argument vector, never through a shell, so no text can change what runs.

// The companion's file: program folder + "/" + name, or name + ".exe" when only
// that exists. Empty when neither does.
QString SiblingProgramPath(const QString& name);

// Starts the companion detached, with `arguments` as its one argument (none
// when empty). Failures are ignored; answers whether it started.
bool RunSiblingProgram(const QString& name, const QString& arguments);

} // namespace qarn
