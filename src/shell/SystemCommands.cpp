#include "shell/SystemCommands.h"

#include "platform/ProcessExit.h"
#include "platform/SiblingProgram.h"
#include "shell/ProcessRestart.h"

#include <QCoreApplication>

namespace qarn {

ProcessActions ProcessActions::production() {
    ProcessActions actions;
    actions.runSibling = [](const QString& name) { RunSiblingProgram(name, QString()); };
    actions.startSuccessor = [] {
        StartWhenProcessEnds(QCoreApplication::applicationPid(),
                             QCoreApplication::applicationFilePath(),
                             QCoreApplication::arguments().mid(1));
    };
    actions.endProcess = [](int exitCode) { EndProcess(exitCode); };
    return actions;
}

} // namespace qarn
