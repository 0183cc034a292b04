/*
 * Accepts station links on a TCP server and gives each socket a FaultyConnection for outgoing text
 * and an AlarmSession that parses its acknowledgements. Stations stay in stations_ until drop
 * removes them, on disconnect or on a fault cut. broadcast logs the changed alarms, publishes them
 * to every session and emits alarmsChanged, so an acknowledgement from one station reaches all of
 * them. In load mode a timer calls churn every tenth of a second to publish AlarmLoad's changes.
 */
#include "AlarmServer.h"

#include "core/Windows1252.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace plantsim {

namespace {
constexpr int kLoadTickMs = 100;
constexpr int kLoadTicksPerSecond = 1000 / kLoadTickMs;
} // namespace

struct AlarmServer::Station {
    QTcpSocket* socket = nullptr;
    std::unique_ptr<AlarmSession> session;
};

AlarmServer::AlarmServer(PlantModel& plant, const LinkFaults& faults, quint32 seed,
                         std::function<void(const QString&)> log, QObject* parent)
    : QObject(parent), model_(plant), faults_(faults), random_(seed), log_(std::move(log)),
      server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &AlarmServer::accept);
    loadTimer_.setInterval(kLoadTickMs);
    // The timer is only started by startLoad.
    connect(&loadTimer_, &QTimer::timeout, this, &AlarmServer::churn);
    // The plant as it is when the server starts: alarms already standing.
    model_.update();
}

AlarmServer::~AlarmServer() = default;

QString AlarmServer::listen(const QHostAddress& address, quint16 port) {
    return server_->listen(address, port) ? QString() : server_->errorString();
}

quint16 AlarmServer::port() const {
    return server_->isListening() ? server_->serverPort() : 0;
}

void AlarmServer::accept() {
    // Drains every pending connection, since one newConnection signal can cover several.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto station = std::make_unique<Station>();
        station->socket = socket;
        auto* out =
            new FaultyConnection(socket, faults_.forLink(++links_), random_, [this, socket] {
                log_(QStringLiteral("fault: cutting the alarm link"));
                drop(socket);
            });
        station->session = std::make_unique<AlarmSession>(
            model_, [out](const QString& text) { out->send(text); },
            [this](const Alarm& a) { broadcast({a}); }, log_);
        AlarmSession* session = station->session.get();
        stations_.push_back(std::move(station));
        log_(QStringLiteral("alarm link from ") + socket->peerAddress().toString());
        // Incoming bytes are decoded as Windows-1252 before parsing. The raw session pointer is
        // only safe because drop disconnects these signals before the station is erased.
        connect(socket, &QTcpSocket::readyRead, this, [socket, session] {
            session->receive(qarn::Windows1252::decode(socket->readAll()));
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // The full alarm list goes out only after the station is registered, so broadcasts from
        // then on reach it too.
        session->start();
    }
}

void AlarmServer::refresh() {
    broadcast(model_.update());
}

void AlarmServer::startLoad(int count, int perSecond) {
    // The load is seeded from the server's generator, so a run repeats with the same seed.
    load_ = std::make_unique<AlarmLoad>(model_, count, quint32(random_()));
    load_->raiseAll();
    loadPerSecond_ = perSecond;
    loadTicks_ = 0;
    loadSentThisSecond_ = 0;
    if (perSecond > 0) loadTimer_.start();
}

void AlarmServer::churn() {
    // Spread the second's records over its ticks so that the rate holds
    // whatever it is, one a second as much as a thousand.
    const int tick = loadTicks_ % kLoadTicksPerSecond;
    // Differences of cumulative floors add up exactly to perSecond. For example, 25 a second gives
    // 2, 3, 2, 3, ... per tick, while 1 a second gives nothing until the tenth tick.
    const int due = loadPerSecond_ * (tick + 1) / kLoadTicksPerSecond -
                    loadPerSecond_ * tick / kLoadTicksPerSecond;
    const QList<Alarm> changed = load_->churn(due);
    loadSentThisSecond_ += int(changed.size());
    // This goes straight to the sessions rather than through broadcast: there is no log line per
    // record and no alarmsChanged signal.
    for (auto& s : stations_)
        s->session->publish(changed);
    if (++loadTicks_ % kLoadTicksPerSecond == 0) {
        log_(QStringLiteral("alarm load: %1 records in the last second").arg(loadSentThisSecond_));
        loadSentThisSecond_ = 0;
    }
}

void AlarmServer::broadcast(const QList<Alarm>& alarms) {
    if (alarms.isEmpty()) return;
    for (const Alarm& a : alarms)
        log_(QStringLiteral("alarm ") + a.line());
    for (auto& s : stations_)
        s->session->publish(alarms);
    emit alarmsChanged(alarms);
}

void AlarmServer::drop(QTcpSocket* socket) {
    for (auto it = stations_.begin(); it != stations_.end(); ++it) {
        if ((*it)->socket == socket) {
            log_(QStringLiteral("alarm link closed"));
            // Signals are cut before deleteLater, and deletion is deferred because drop can run
            // inside the socket's own signal. A second drop for the same socket, as after abort in
            // a cut, finds nothing.
            QObject::disconnect(socket, nullptr, this, nullptr);
            socket->deleteLater();
            stations_.erase(it);
            return;
        }
    }
}

} // namespace plantsim
