#pragma once

#include "AlarmModel.h"
#include "AlarmSession.h"

#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>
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
    AlarmServer(PlantModel& plant, std::function<void(const QString&)> log,
                QObject* parent = nullptr);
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

signals:
    // The alarms that changed, as they go out to the stations.
    void alarmsChanged(const QList<plantsim::Alarm>& alarms);

private:
    struct Station;
    void accept();
    void broadcast(const QList<Alarm>& alarms);
    void drop(QTcpSocket* socket);

    AlarmModel model_;
    std::function<void(const QString&)> log_;
    QTcpServer* server_;
    std::vector<std::unique_ptr<Station>> stations_;
};

} // namespace plantsim
