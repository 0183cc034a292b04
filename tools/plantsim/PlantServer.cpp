#include "PlantServer.h"

#include "core/Windows1252.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace plantsim {

struct PlantServer::Client {
    QTcpSocket* socket = nullptr;
    std::unique_ptr<ServerSession> session;
    QElapsedTimer opened;
    QElapsedTimer lastSent;
    QStringList pieces; // split-frames fault: what is still to go
    bool flushing = false;
};

namespace {
QByteArray toWire(const QString& text) {
    return qarn::Windows1252::encode(text);
}
} // namespace

PlantServer::PlantServer(PlantModel& plant, ServerOptions options,
                         std::function<void(const QString&)> log, QObject* parent)
    : QObject(parent), plant_(plant), options_(std::move(options)), log_(std::move(log)),
      main_(new QTcpServer(this)), random_(options_.seed) {
    connect(main_, &QTcpServer::newConnection, this, &PlantServer::accept);
    if (options_.alarmPort != 0) alarms_ = std::make_unique<AlarmServer>(plant_, log_);
    stepTimer_.setInterval(options_.stepMs);
    connect(&stepTimer_, &QTimer::timeout, this, &PlantServer::step);
    idleTimer_.setInterval(std::max(100, options_.idleMarkerMs / 4));
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        for (auto& c : clients_)
            if (c->lastSent.elapsed() >= options_.idleMarkerMs) c->session->sendIdleMarker();
    });
    keepAliveTimer_.setInterval(options_.serverKeepAliveMs);
    connect(&keepAliveTimer_, &QTimer::timeout, this, [this] {
        for (auto& c : clients_)
            c->session->sendServerKeepAlive();
    });
}

PlantServer::~PlantServer() = default;

QString PlantServer::listen() {
    if (!main_->listen(options_.address, options_.port))
        return QStringLiteral("main server: ") + main_->errorString();
    if (alarms_) {
        if (const QString error = alarms_->listen(options_.address, options_.alarmPort);
            !error.isEmpty())
            return QStringLiteral("alarm server: ") + error;
    }
    if (options_.stepMs > 0) stepTimer_.start();
    if (options_.idleMarkerMs > 0) idleTimer_.start();
    if (options_.serverKeepAliveMs > 0) keepAliveTimer_.start();
    return {};
}

quint16 PlantServer::mainPort() const {
    return main_->serverPort();
}
quint16 PlantServer::alarmPort() const {
    return alarms_ ? alarms_->port() : 0;
}

void PlantServer::accept() {
    while (QTcpSocket* socket = main_->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto client = std::make_unique<Client>();
        Client* c = client.get();
        c->socket = socket;
        c->opened.start();
        c->lastSent.start();
        c->session = std::make_unique<ServerSession>(
            plant_, options_.separators, [this, c](const QString& text) { write(*c, text); }, log_);
        clients_.push_back(std::move(client));
        log_(QStringLiteral("station connected from ") + socket->peerAddress().toString());

        connect(socket, &QTcpSocket::readyRead, this,
                [c] { c->session->receive(qarn::Windows1252::decode(c->socket->readAll())); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        if (options_.dropAfterMs > 0) {
            QTimer::singleShot(options_.dropAfterMs, socket, [this, socket] {
                log_(QStringLiteral("fault: cutting the link"));
                socket->abort();
                drop(socket);
            });
        }
    }
}

void PlantServer::dropAll() {
    while (!clients_.empty()) {
        QTcpSocket* socket = clients_.back()->socket;
        socket->abort();
        drop(socket);
    }
}

void PlantServer::drop(QTcpSocket* socket) {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        if ((*it)->socket == socket) {
            log_(QStringLiteral("station disconnected"));
            QObject::disconnect(socket, nullptr, this, nullptr);
            socket->deleteLater();
            clients_.erase(it);
            return;
        }
    }
}

void PlantServer::write(Client& c, const QString& text) {
    if (options_.silentAfterMs >= 0 && c.opened.elapsed() >= options_.silentAfterMs) return;
    c.lastSent.restart();
    if (!options_.splitFrames) {
        c.socket->write(toWire(text));
        c.socket->flush();
        return;
    }
    std::uniform_int_distribution<int> size(1, 12);
    for (qsizetype at = 0; at < text.size();) {
        const int n = size(random_);
        c.pieces << text.mid(at, n);
        at += n;
    }
    flushPieces(c);
}

void PlantServer::flushPieces(Client& c) {
    if (c.flushing || c.pieces.isEmpty()) return;
    c.flushing = true;
    // One piece per turn of the event loop, flushed on its own, so the
    // station sees the frame arrive in parts.
    QTimer::singleShot(1, c.socket, [this, socket = c.socket] {
        for (auto& client : clients_) {
            if (client->socket != socket) continue;
            Client& c = *client;
            c.flushing = false;
            if (c.pieces.isEmpty()) return;
            c.socket->write(toWire(c.pieces.takeFirst()));
            c.socket->flush();
            flushPieces(c);
            return;
        }
    });
}

void PlantServer::step() {
    const std::vector<size_t> changed = plant_.step();
    for (auto& c : clients_)
        c->session->publish(changed);
    if (alarms_) alarms_->refresh();
}

} // namespace plantsim
