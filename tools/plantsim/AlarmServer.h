#pragma once

#include "AlarmLoad.h"
#include "AlarmModel.h"
#include "AlarmSession.h"
#include "FaultyConnection.h"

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

// The alarm server's network side: any number of stations, each with a
// session of its own. Alarms follow the plant's steps; an acknowledgement
// from one station goes out to all of them.
class AlarmServer : public QObject {
    Q_OBJECT
public:
    AlarmServer(PlantModel& plant, const LinkFaults& faults, quint32 seed,
                std::function<void(const QString&)> log, QObject* parent = nullptr);
    ~AlarmServer() override;

    // Port 0 picks a free one. Answers an error text, or empty.
    QString listen(const QHostAddress& address, quint16 port);
    quint16 port() const;
    int stationCount() const { return int(stations_.size()); }
    const AlarmModel& model() const { return model_; }

    // After a plant step: the alarms that changed go to every station. Every
    // variable is looked at, since a station's write changes a status as
    // much as the step does.
    void refresh();

    // Load mode: `count` alarms of its own standing from the start, and
    // `perSecond` records a second changing them, sent in tenths of a
    // second. The log then says how many went out each second instead of
    // one line per record.
    void startLoad(int count, int perSecond);

signals:
    // The alarms that changed, as they go out to the stations.
    void alarmsChanged(const QList<plantsim::Alarm>& alarms);

private:
    struct Station;
    void accept();
    void broadcast(const QList<Alarm>& alarms);
    void drop(QTcpSocket* socket);
    void churn();

    AlarmModel model_;
    LinkFaults faults_;
    int links_ = 0; // links accepted so far
    std::mt19937 random_;
    std::unique_ptr<AlarmLoad> load_;
    QTimer loadTimer_;
    int loadPerSecond_ = 0;
    int loadTicks_ = 0;
    int loadSentThisSecond_ = 0;
    std::function<void(const QString&)> log_;
    QTcpServer* server_;
    std::vector<std::unique_ptr<Station>> stations_;
};

} // namespace plantsim
