/*
 * Declares a LinkSocket that carries the link over a QTcpSocket held in socket_, behind the
 * LinkSocket connect, send, read and close calls.
 */
#pragma once

#include "link/LinkSocket.h"

class QTcpSocket;

namespace qarn {

class TcpLinkSocket : public LinkSocket {
    Q_OBJECT
public:
    explicit TcpLinkSocket(QObject* parent = nullptr);

    State state() const override;
    void connectTo(const QString& host, quint16 port) override;
    void close() override;
    void send(const QByteArray& bytes) override;
    QByteArray readPending() override;

private:
    QTcpSocket* socket_;
};

} // namespace qarn
