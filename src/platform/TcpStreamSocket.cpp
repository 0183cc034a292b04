#include "platform/TcpStreamSocket.h"

#include <QTcpSocket>

namespace qarn {

TcpStreamSocket::TcpStreamSocket(QObject* parent)
    : StreamSocket(parent), socket_(new QTcpSocket(this)) {
    // Small frames (keep-alives, alarm acknowledgements) go out at once.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::readyRead, this, &StreamSocket::dataArrived);
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { emit errorOccurred(socket_->errorString()); });
}

StreamSocket::State TcpStreamSocket::state() const {
    switch (socket_->state()) {
    case QAbstractSocket::HostLookupState:
        return State::Resolving;
    case QAbstractSocket::ConnectingState:
        return State::Connecting;
    case QAbstractSocket::ConnectedState:
        return State::Connected;
    case QAbstractSocket::ClosingState:
        return State::Closing;
    default:
        return State::Closed;
    }
}

void TcpStreamSocket::connectTo(const QString& host, quint16 port) {
    socket_->connectToHost(host, port);
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void TcpStreamSocket::close() {
    socket_->abort();
}

void TcpStreamSocket::send(const QByteArray& bytes) {
    socket_->write(bytes);
    // Out now rather than at the next turn of the event loop: the
    // synchronisation is a dialogue of one record per step.
    socket_->flush();
}

QByteArray TcpStreamSocket::readPending() {
    return socket_->readAll();
}

} // namespace qarn
