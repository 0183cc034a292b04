#include "FaultyConnection.h"

#include "core/Windows1252.h"

#include <QTcpSocket>
#include <QTimer>

namespace plantsim {

FaultyConnection::FaultyConnection(QTcpSocket* socket, const LinkFaults& faults,
                                   std::mt19937& random, std::function<void()> cut)
    : QObject(socket), socket_(socket), faults_(faults), random_(random) {
    opened_.start();
    lastSent_.start();
    if (faults_.dropAfterMs > 0) {
        QTimer::singleShot(faults_.dropAfterMs, this, [this, cut = std::move(cut)] {
            socket_->abort();
            if (cut) cut();
        });
    }
}

void FaultyConnection::send(const QString& text) {
    if (faults_.silentAfterMs >= 0 && opened_.elapsed() >= faults_.silentAfterMs) return;
    lastSent_.restart();
    if (!faults_.splitFrames) {
        socket_->write(qarn::Windows1252::encode(text));
        socket_->flush();
        return;
    }
    std::uniform_int_distribution<int> size(1, 12);
    for (qsizetype at = 0; at < text.size();) {
        const int n = size(random_);
        pieces_ << text.mid(at, n);
        at += n;
    }
    schedulePiece();
}

void FaultyConnection::schedulePiece() {
    if (pieceScheduled_ || pieces_.isEmpty()) return;
    pieceScheduled_ = true;
    // One piece per turn of the event loop, flushed on its own, so the
    // station sees the message arrive in parts.
    QTimer::singleShot(1, this, [this] {
        pieceScheduled_ = false;
        if (pieces_.isEmpty()) return;
        socket_->write(qarn::Windows1252::encode(pieces_.takeFirst()));
        socket_->flush();
        schedulePiece();
    });
}

} // namespace plantsim
