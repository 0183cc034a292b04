/*
 * Writes outgoing messages to one socket with the configured LinkFaults applied: silence, leading
 * noise, splitting into pieces, and cutting the link after a time or a message count. Split pieces
 * queue in pieces_, and schedulePiece drains them one per timer turn. cut aborts the socket once
 * and then runs the server's callback. The random generator is shared by reference.
 */
#include "FaultyConnection.h"

#include "core/Windows1252.h"

#include <QTcpSocket>
#include <QTimer>

namespace plantsim {

FaultyConnection::FaultyConnection(QTcpSocket* socket, const LinkFaults& faults,
                                   std::mt19937& random, std::function<void()> cut)
    : QObject(socket), socket_(socket), faults_(faults), random_(random), cut_(std::move(cut)) {
    opened_.start();
    lastSent_.start();
    // Zero or less means no timed cut.
    if (faults_.dropAfterMs > 0)
        QTimer::singleShot(faults_.dropAfterMs, this, [this] { this->cut(); });
}

void FaultyConnection::cut() {
    // Guards against a second cut, as when the timed and message cuts both fire.
    if (cutting_) return;
    cutting_ = true;
    socket_->abort();
    if (cut_) cut_();
}

QString FaultyConnection::noise(qsizetype length) {
    std::uniform_int_distribution<int> code(1, 255);
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        // Each byte from 1 to 255 is decoded to one character; characters in noiseAvoids are drawn
        // again.
        const QChar c = qarn::Windows1252::decode(QByteArray(1, char(code(random_))))[0];
        if (!faults_.noiseAvoids.contains(c)) text += c;
    }
    return text;
}

void FaultyConnection::send(const QString& message) {
    if (cutting_ || cutWhenSent_) return;
    // The default of -1 never silences; 0 silences from the start. Silenced messages do not count
    // toward dropAfterMessages.
    if (faults_.silentAfterMs >= 0 && opened_.elapsed() >= faults_.silentAfterMs) return;
    lastSent_.restart();
    QString text = message;
    if (faults_.noise) text.prepend(noise(std::uniform_int_distribution<int>(1, 24)(random_)));
    if (faults_.splitSweep && text.size() >= 2) {
        // Noise is already prepended, so the sweep cuts the noisy text. For length 10, messages 0
        // to 8 are cut at 1 to 9, and message 9 is cut at 1 again.
        const qsizetype at = 1 + messagesSent_ % (text.size() - 1);
        pieces_ << text.left(at) << text.mid(at);
        schedulePiece();
    } else if (faults_.splitFrames) {
        std::uniform_int_distribution<int> size(1, 12);
        // Pieces are 1 to 12 characters long; the last one may be shorter.
        for (qsizetype at = 0; at < text.size();) {
            const int n = size(random_);
            pieces_ << text.mid(at, n);
            at += n;
        }
        schedulePiece();
    } else {
        socket_->write(qarn::Windows1252::encode(text));
        socket_->flush();
    }
    // A dropAfterMessages of 0 never matches, since the count is at least 1 here.
    if (++messagesSent_ == faults_.dropAfterMessages) {
        // The cut falls right after this message: nothing more is sent, and
        // the link goes once the message's last piece is out.
        cutWhenSent_ = true;
        // Without queued pieces the cut waits for the event loop, so this send returns first. With
        // pieces, the last piece's timer cuts the link.
        if (pieces_.isEmpty()) QTimer::singleShot(0, this, [this] { this->cut(); });
    }
}

void FaultyConnection::flood() {
    if (flooded_ || faults_.floodMiB <= 0 || cutting_) return;
    flooded_ = true;
    // One 1 MiB block of noise, written floodMiB times, once per connection.
    const QByteArray block = qarn::Windows1252::encode(noise(1024 * 1024));
    for (int i = 0; i < faults_.floodMiB; ++i)
        socket_->write(block);
    socket_->flush();
    lastSent_.restart();
}

void FaultyConnection::schedulePiece() {
    // At most one piece timer is pending at a time.
    if (pieceScheduled_ || pieces_.isEmpty()) return;
    pieceScheduled_ = true;
    // One piece per turn of the event loop, flushed on its own, so the
    // station sees the message arrive in parts.
    QTimer::singleShot(1, this, [this] {
        pieceScheduled_ = false;
        if (pieces_.isEmpty()) return;
        socket_->write(qarn::Windows1252::encode(pieces_.takeFirst()));
        socket_->flush();
        if (pieces_.isEmpty() && cutWhenSent_) QTimer::singleShot(0, this, [this] { this->cut(); });
        schedulePiece();
    });
}

} // namespace plantsim
