#pragma once

#include "core/Windows1252.h"
#include "platform/StreamSocket.h"

#include <QStringList>

#include <functional>

namespace qarn {

// A scripted stream socket: the test sets the state, feeds the server's text
// and reads what the station sent.
class FakeStreamSocket : public StreamSocket {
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
    void send(const QByteArray& bytes) override {
        if (onSend) onSend();
        sent.append(Windows1252::decode(bytes));
    }
    QByteArray readPending() override { return std::exchange(pending_, QByteArray()); }

    void setState(State s) { state_ = s; }
    // The server's text arrives.
    void feed(const QString& text) {
        pending_ += Windows1252::encode(text);
        emit dataArrived();
    }
    QString takeSent() {
        const QString all = sent.join(QString());
        sent.clear();
        return all;
    }

    State connectLeadsTo = State::Connecting;
    std::function<void()> onSend; // runs as each frame goes out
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
