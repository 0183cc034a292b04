#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qarn {

// The stream socket the links to the main server and to the alarm server
// drive: a plain TCP client. Tests put a scripted socket in its place.
class StreamSocket : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Resolving, Connecting, Connected, Closing };

    using QObject::QObject;
    ~StreamSocket() override = default;

    virtual State state() const = 0;
    // Returns at once; the outcome shows in state() later.
    virtual void connectTo(const QString& host, quint16 port) = 0;
    virtual void close() = 0;
    virtual void send(const QByteArray& bytes) = 0;
    // Everything received and not read yet.
    virtual QByteArray readPending() = 0;

signals:
    void dataArrived();
    void errorOccurred(const QString& description);
};

} // namespace qarn
