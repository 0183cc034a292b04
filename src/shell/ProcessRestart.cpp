#include "shell/ProcessRestart.h"

#include <QFile>

#include <cerrno>
#include <ctime>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qarn {

namespace {
constexpr int kPollMs = 50;

// Only async-signal-safe calls: the forked copy of a threaded program may
// run nothing else.
bool processExists(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}
} // namespace

bool StartWhenProcessEnds(qint64 pid, const QString& program, const QStringList& arguments,
                          int maxWaitMs) {
    // Everything the waiter needs is prepared before fork.
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : storage)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const timespec pause{0, kPollMs * 1000000L};
    const int polls = maxWaitMs / kPollMs;

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A grandchild in a session of its own, so the waiter is nobody's
        // zombie and outlives us.
        setsid();
        const pid_t waiter = fork();
        if (waiter != 0) _exit(waiter < 0 ? 1 : 0);
        close_range(3, ~0U, 0);
        for (int i = 0; i < polls && processExists(pid_t(pid)); ++i)
            nanosleep(&pause, nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace qarn
