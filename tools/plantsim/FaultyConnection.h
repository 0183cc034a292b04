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
    bool splitFrames = false;  // every message goes out in pieces of random size
    bool splitSweep = false;   // the n-th message goes out in two pieces, cut at character
                               // 1 + n mod (length - 1): every cut point in turn
    int dropAfterMs = 0;       // the link is cut this long after it opened
    int dropAfterMessages = 0; // the link is cut once this many messages went out
    int silentAfterMs = -1;    // from then on nothing is sent (0: from the start)
    bool noise = false;        // a few characters of noise before every message
    int floodMiB = 0;          // noise of this many MiB at once, when the server calls flood()
    // Characters the noise never holds: the separators', so that noise never
    // looks like a frame and every record around it stays whole.
    QString noiseAvoids{};
    int faultyLinks = 0; // only the first this many links of a server get the faults (0: all)

    // The faults of a server's n-th link (counted from 1).
    LinkFaults forLink(int n) const {
        return faultyLinks == 0 || n <= faultyLinks ? *this : LinkFaults{};
    }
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
    // Sends the flood of noise the faults ask for, once; nothing without one.
    void flood();
    QTcpSocket* socket() const { return socket_; }
    qint64 msSinceLastSend() const { return lastSent_.elapsed(); }

private:
    void schedulePiece();
    QString noise(qsizetype length);
    void cut();

    QTcpSocket* socket_;
    LinkFaults faults_;
    std::mt19937& random_;
    QElapsedTimer opened_;
    QElapsedTimer lastSent_;
    std::function<void()> cut_;
    QStringList pieces_;
    bool pieceScheduled_ = false;
    int messagesSent_ = 0;
    bool flooded_ = false;
    bool cutWhenSent_ = false;
    bool cutting_ = false;
};

} // namespace plantsim
