/*
 * Sends a notice, end marker appended, to the running notice program over a local socket, or else
 * starts that program with the notice as its argument.
 */
#include "platform/SystemNotice.h"

#include "core/Windows1252.h"
#include "platform/ProcessList.h"
#include "platform/SiblingProgram.h"

#include <QLocalSocket>

namespace qarn {

namespace {

bool sendToRunningProgram(const QString& notice) {
    QLocalSocket socket;
    socket.connectToServer(SystemNotice::kSocketName);
    // Both waits are capped at 500 ms, so an unresponsive receiver delays the caller only briefly.
    if (!socket.waitForConnected(500)) return false;
    socket.write(Windows1252::encode(notice));
    const bool sent = socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return sent;
}

} // namespace

void SendSystemNotice(const QString& text) {
    const QString notice = text + SystemNotice::kEndMarker;
    if (IsProcessRunning(SystemNotice::kProgram) && sendToRunningProgram(notice)) return;
    RunSiblingProgram(SystemNotice::kProgram, notice);
}

} // namespace qarn
