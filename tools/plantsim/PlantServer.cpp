/*
 * Runs the network side of the simulator. A listening server accepts station links, and for each
 * one it builds a fault-injecting output wrapper and a protocol session; an alarm server is added
 * when an alarm port is set. Incoming bytes are decoded with qarn::Windows1252 and fed to the
 * link's session, whose replies go out through the wrapper. A step timer advances the plant and
 * hands the changed indexes to every session, while two more timers send idle markers and server
 * keep-alives. Clients are owned in clients_ and leave only through drop(), whether the peer
 * disconnects, a fault cuts the link or dropAll() is called.
 */
#include "PlantServer.h"

#include "core/Windows1252.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace plantsim {

struct PlantServer::Client {
    QTcpSocket* socket = nullptr;
    FaultyConnection* out = nullptr; // a child of the socket
    std::unique_ptr<ServerSession> session;
};

PlantServer::PlantServer(PlantModel& plant, ServerOptions options,
                         std::function<void(const QString&)> log, QObject* parent)
    : QObject(parent), plant_(plant), options_(std::move(options)), log_(std::move(log)),
      main_(new QTcpServer(this)), random_(options_.seed) {
    connect(main_, &QTcpServer::newConnection, this, &PlantServer::accept);
    // Without an alarm port no alarm server is built, and alarmPort() answers 0.
    if (options_.alarmPort != 0)
        alarms_ = std::make_unique<AlarmServer>(plant_, options_.faults, options_.seed, log_);
    if (alarms_ && options_.loadAlarms > 0)
        alarms_->startLoad(options_.loadAlarms, options_.loadAlarmsPerSecond);
    stepTimer_.setInterval(options_.stepMs);
    connect(&stepTimer_, &QTimer::timeout, this, &PlantServer::step);
    // The idle check runs four times per marker interval, but no more often than every 100 ms.
    // Example: 2000 ms gives a check every 500 ms.
    idleTimer_.setInterval(std::max(100, options_.idleMarkerMs / 4));
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        for (auto& c : clients_)
            if (c->out->msSinceLastSend() >= options_.idleMarkerMs) c->session->sendIdleMarker();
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
    // Timers start only after both servers listen, and an interval of zero leaves its timer
    // stopped.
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
    // All pending connections are taken in one call, because one newConnection signal may stand
    // for several.
    while (QTcpSocket* socket = main_->nextPendingConnection()) {
        // LowDelayOption turns off Nagle's algorithm, so small frames go out at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto client = std::make_unique<Client>();
        Client* c = client.get();
        c->socket = socket;
        // Each link gets the fault settings for its ordinal, counted from 1, and the callback lets
        // a fault cut the link through drop().
        c->out = new FaultyConnection(socket, options_.faults.forLink(++links_), random_,
                                      [this, socket] {
                                          log_(QStringLiteral("fault: cutting the link"));
                                          drop(socket);
                                      });
        c->session = std::make_unique<ServerSession>(
            plant_, options_.separators, [c](const QString& text) { c->out->send(text); }, log_);
        clients_.push_back(std::move(client));
        log_(QStringLiteral("station connected from ") + socket->peerAddress().toString());

        connect(socket, &QTcpSocket::readyRead, this,
                [c] { c->session->receive(qarn::Windows1252::decode(c->socket->readAll())); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    }
}

void PlantServer::dropAll() {
    // Each round removes the last client, so the loop ends. If the disconnected signal already
    // dropped that client during abort(), drop() finds nothing and returns.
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
            // deleteLater is used because drop can run inside one of this socket's own signal
            // handlers.
            socket->deleteLater();
            clients_.erase(it);
            return;
        }
    }
}

void PlantServer::step() {
    // The plant steps once per tick however many stations are connected, and every session gets
    // the same change list.
    const std::vector<size_t> changed = plant_.step();
    for (auto& c : clients_) {
        // A flood fault lands once the station is synchronised, just before
        // the records of a step.
        if (c->session->synchronised()) c->out->flood();
        c->session->publish(changed);
    }
    // The alarm server refreshes after the sessions publish, reading the plant as it stands after
    // the step.
    if (alarms_) alarms_->refresh();
}

} // namespace plantsim
