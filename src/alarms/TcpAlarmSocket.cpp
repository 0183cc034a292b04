/*
 * Implements AlarmSocket over a QTcpSocket that the object owns as a child. The socket's readyRead
 * is passed on as dataArrived, and its errors as errorOccurred with the socket's own error text.
 * After each dataArrived, callers pull the bytes with readPending. Qt's socket states are folded
 * into the interface's five states.
 */
#include "alarms/TcpAlarmSocket.h"

#include <QTcpSocket>

namespace qarn {

TcpAlarmSocket::TcpAlarmSocket(QObject* parent)
    : AlarmSocket(parent), socket_(new QTcpSocket(this)) {
    connect(socket_, &QTcpSocket::readyRead, this, &AlarmSocket::dataArrived);
    connect(socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { emit errorOccurred(socket_->errorString()); });
}

AlarmSocket::State TcpAlarmSocket::state() const {
    switch (socket_->state()) {
    case QAbstractSocket::HostLookupState:
        return State::Resolving;
    case QAbstractSocket::ConnectingState:
        return State::Connecting;
    case QAbstractSocket::ConnectedState:
        return State::Connected;
    case QAbstractSocket::ClosingState:
        return State::Closing;
    // Unconnected, bound and listening states all count as Closed.
    default:
        return State::Closed;
    }
}

void TcpAlarmSocket::connectTo(const QString& host, quint16 port) {
    // The option is set right after the connection request, before the socket is connected.
    socket_->connectToHost(host, port);
    // An acknowledgement is one short frame: out at once, not held back.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void TcpAlarmSocket::close() {
    // abort drops the connection at once and discards any bytes not yet written, instead of
    // closing gracefully.
    socket_->abort();
}

void TcpAlarmSocket::send(const QByteArray& bytes) {
    socket_->write(bytes);
    // flush pushes the bytes to the system now instead of waiting for the event loop.
    socket_->flush();
}

QByteArray TcpAlarmSocket::readPending() {
    return socket_->readAll();
}

} // namespace qarn
