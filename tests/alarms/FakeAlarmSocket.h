#pragma once

#include "alarms/AlarmSocket.h"
#include "core/Windows1252.h"

#include <QStringList>

#include <utility>

namespace qarn {

// A scripted alarm socket: the test sets the state, feeds the alarm server's
// text and reads what the station sent.
class FakeAlarmSocket : public AlarmSocket {
public:
    State state() const override { return state_; }
    void connectTo(const QString& host, quint16 port) override {
        ++connectCalls;
        lastHost = host;
        lastPort = port;
        state_ = connectLeadsTo;
    }
    void close() override {
        ++closeCalls;
        state_ = State::Closed;
    }
    void send(const QByteArray& bytes) override { sent.append(Windows1252::decode(bytes)); }
    QByteArray readPending() override { return std::exchange(pending_, QByteArray()); }

    void setState(State s) { state_ = s; }
    // The alarm server's text arrives.
    void feed(const QString& text) {
        pending_ += Windows1252::encode(text);
        emit dataArrived();
    }

    State connectLeadsTo = State::Connecting;
    int connectCalls = 0;
    int closeCalls = 0;
    QString lastHost;
    quint16 lastPort = 0;
    QStringList sent;

private:
    State state_ = State::Closed;
    QByteArray pending_;
};

} // namespace qarn
