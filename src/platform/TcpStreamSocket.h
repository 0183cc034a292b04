/*
 * Wraps a QTcpSocket behind the StreamSocket interface, mapping its states onto StreamSocket's and
 * forwarding its data-arrival and error signals.
 */
#pragma once

#include "platform/StreamSocket.h"

class QTcpSocket;

namespace qarn {

class TcpStreamSocket : public StreamSocket {
    Q_OBJECT
public:
    explicit TcpStreamSocket(QObject* parent = nullptr);

    State state() const override;
    void connectTo(const QString& host, quint16 port) override;
    void close() override;
    void send(const QByteArray& bytes) override;
    QByteArray readPending() override;

private:
    QTcpSocket* socket_;
};

} // namespace qarn
