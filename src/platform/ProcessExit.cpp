/*
 * Ends the process at once, flushing stdio first; CloseProgram logs and asks top-level windows to
 * close before that.
 */
#include "platform/ProcessExit.h"

#include "core/EventLog.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace qarn {

void EndProcess(int exitCode) {
    std::fflush(nullptr);
    // _Exit skips atexit handlers and destructors.
    std::_Exit(exitCode);
}

void CloseProgram() {
    WriteEventLog(QStringLiteral("Funcion cerrar programa"));
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            window->close();
    }
    EndProcess(0);
}

} // namespace qarn
