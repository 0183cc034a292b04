#pragma once

#include "AlarmServer.h"
#include "FaultyConnection.h"
#include "PlantModel.h"
#include "ServerSession.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <random>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace plantsim {

struct ServerOptions {
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 1300;
    quint16 alarmPort = 1001; // 0: no alarm server
    ServerSession::Separators separators;
    int stepMs = 500;          // one simulation step; 0 stops the process
    int idleMarkerMs = 2000;   // "#KeepAlive#" after this much silence; 0: never
    int serverKeepAliveMs = 0; // "#KeepAlive_DesdeServidor#" this often; 0: never
    LinkFaults faults;         // on both servers' links
    // Alarm load mode: this many alarms of the alarm server's own, and this
    // many records a second changing them.
    int loadAlarms = 0;
    int loadAlarmsPerSecond = 0;
    quint32 seed = 1;
};

// The network side: the main server for any number of stations, each with a
// session of its own, the simulation clock, keep-alives and faults; and the
// alarm server, which follows the plant's steps.
class PlantServer : public QObject {
    Q_OBJECT
public:
    PlantServer(PlantModel& plant, ServerOptions options, std::function<void(const QString&)> log,
                QObject* parent = nullptr);
    ~PlantServer() override;

    // Answers an error text, or empty when both servers listen.
    QString listen();
    quint16 mainPort() const;
    quint16 alarmPort() const;
    int clientCount() const { return int(clients_.size()); }
    const AlarmServer* alarmServer() const { return alarms_.get(); }
    // Cuts every station's link, as a failing network would.
    void dropAll();
    // One simulation step, sending what changed: the clock calls it every
    // step; with the clock stopped (step 0) a caller can pace the plant.
    void step();

private:
    struct Client;
    void accept();
    void drop(QTcpSocket* socket);

    PlantModel& plant_;
    ServerOptions options_;
    std::function<void(const QString&)> log_;
    QTcpServer* main_;
    std::unique_ptr<AlarmServer> alarms_; // null without an alarm port
    std::vector<std::unique_ptr<Client>> clients_;
    int links_ = 0; // links accepted so far
    QTimer stepTimer_;
    QTimer idleTimer_;
    QTimer keepAliveTimer_;
    std::mt19937 random_;
};

} // namespace plantsim
