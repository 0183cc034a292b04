#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <random>

class QTcpSocket;

namespace plantsim {

// Faults a server can put on its links, for tests of the station. Both the
// main server and the alarm server take the same ones.
struct LinkFaults {
    bool splitFrames = false; // every message goes out in pieces of random size
    int dropAfterMs = 0;      // the link is cut this long after it opened
    int silentAfterMs = -1;   // from then on nothing is sent (0: from the start)
};

// The sending side of one accepted link, with the faults applied. It lives as
// a child of its socket, so pieces still to go die with the link.
class FaultyConnection : public QObject {
    Q_OBJECT
public:
    // `cut` runs when the drop fault fires, after the socket was aborted: the
    // server forgets the link there. `random` must outlive the connection.
    FaultyConnection(QTcpSocket* socket, const LinkFaults& faults, std::mt19937& random,
                     std::function<void()> cut);

    void send(const QString& text);
    QTcpSocket* socket() const { return socket_; }
    qint64 msSinceLastSend() const { return lastSent_.elapsed(); }

private:
    void schedulePiece();

    QTcpSocket* socket_;
    LinkFaults faults_;
    std::mt19937& random_;
    QElapsedTimer opened_;
    QElapsedTimer lastSent_;
    QStringList pieces_;
    bool pieceScheduled_ = false;
};

} // namespace plantsim
