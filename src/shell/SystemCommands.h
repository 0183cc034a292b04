#pragma once

#include <QString>

#include <functional>

namespace qarn {

// What the system commands do to processes. Tests replace them; the
// production set starts companions, restarts and ends this process.
struct ProcessActions {
    // Starts a companion program of the program folder ("Restart", "Shutdown").
    std::function<void(const QString& name)> runSibling;
    // Starts a successor of this process: its own executable, same arguments,
    // once this process has ended.
    std::function<void()> startSuccessor;
    std::function<void(int exitCode)> endProcess;

    static ProcessActions production();
};

} // namespace qarn
