/*
 * AlarmSocket carried over TCP: the interface's state, connect, close, send and read calls are all
 * served by one QTcpSocket, created in the constructor.
 */
#pragma once

#include "alarms/AlarmSocket.h"

class QTcpSocket;

namespace qarn {

class TcpAlarmSocket : public AlarmSocket {
    Q_OBJECT
public:
    explicit TcpAlarmSocket(QObject* parent = nullptr);

    State state() const override;
    void connectTo(const QString& host, quint16 port) override;
    void close() override;
    void send(const QByteArray& bytes) override;
    QByteArray readPending() override;

private:
    QTcpSocket* socket_;
};

} // namespace qarn
