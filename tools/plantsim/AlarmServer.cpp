#include "AlarmServer.h"

#include "core/Windows1252.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace plantsim {

struct AlarmServer::Station {
    QTcpSocket* socket = nullptr;
    std::unique_ptr<AlarmSession> session;
};

AlarmServer::AlarmServer(PlantModel& plant, std::function<void(const QString&)> log,
                         QObject* parent)
    : QObject(parent), model_(plant), log_(std::move(log)), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &AlarmServer::accept);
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
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto station = std::make_unique<Station>();
        station->socket = socket;
        station->session = std::make_unique<AlarmSession>(
            model_,
            [socket](const QString& text) {
                socket->write(qarn::Windows1252::encode(text));
                socket->flush();
            },
            [this](const Alarm& a) { broadcast({a}); }, log_);
        AlarmSession* session = station->session.get();
        stations_.push_back(std::move(station));
        log_(QStringLiteral("alarm link from ") + socket->peerAddress().toString());
        connect(socket, &QTcpSocket::readyRead, this, [socket, session] {
            session->receive(qarn::Windows1252::decode(socket->readAll()));
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        session->start();
    }
}

void AlarmServer::refresh() {
    broadcast(model_.update());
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
            QObject::disconnect(socket, nullptr, this, nullptr);
            socket->deleteLater();
            stations_.erase(it);
            return;
        }
    }
}

} // namespace plantsim
