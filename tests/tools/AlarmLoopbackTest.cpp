// The station's own record cutter and alarm table reading the alarm server
// over a real socket: both ends in this process's event loop. Waits are
// bounded and generous; nothing here depends on how fast the machine is.
#include "AlarmServer.h"
#include "alarms/AlarmAcknowledgement.h"
#include "alarms/AlarmRecordCutter.h"
#include "alarms/AlarmTable.h"
#include "core/Windows1252.h"

#include "link/QtPrinting.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

using namespace plantsim;

namespace {

using testsupport::waitFor;

// The station's own record cutter and alarm table on a socket to the server.
struct StationSide {
    explicit StationSide(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            const auto result = cutter.cut(qarn::Windows1252::decode(socket.readAll()));
            dropped += result.droppedRecords;
            for (const qarn::AlarmRecord& r : result.records)
                table.Actualizar_Alarma(r);
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    qarn::AlarmRecordCutter cutter;
    qarn::AlarmTable table;
    int dropped = 0;
    QTcpSocket socket;
};

TEST(AlarmLoopback, TheStationReadsWhatTheServerSends) {
    PlantModel plant;
    plant.setDeterministic(true);
    plant.addVariable("Tanque1", PlantModel::Kind::Constant, 0, 5, 10).fields[9] =
        "Nivel del tanque 1";
    plant.addVariable("Bomba1", PlantModel::Kind::Constant, 0, 100, 10);
    ASSERT_TRUE(plant.write("Tanque1", "4.9")); // standing before any station connects
    ASSERT_TRUE(plant.write("Bomba1", "50"));
    plant.step();
    AlarmServer server(plant, LinkFaults{}, 1, [](const QString&) {});
    ASSERT_EQ(server.listen(QHostAddress::LocalHost, 0), "");

    StationSide side(server.port());
    qarn::AlarmTable& table = side.table;
    const int& dropped = side.dropped;
    QTcpSocket& station = side.socket;
    const auto row = [&](const char* variable) -> const qarn::AlarmRecord* {
        const int r = table.find(variable);
        return r < 0 ? nullptr : &table.at(r);
    };

    // The initial burst: the standing alarm.
    ASSERT_TRUE(waitFor([&] { return row("Tanque1") != nullptr; }));
    const qarn::AlarmRecord* tank = row("Tanque1");
    EXPECT_TRUE(tank->isActive());
    EXPECT_EQ(tank->Activa, 4);
    EXPECT_FALSE(tank->isAcknowledged());
    EXPECT_EQ(tank->Desc, "Nivel del tanque 1");
    EXPECT_EQ(tank->Valor, "4.9");
    EXPECT_EQ(tank->Hr_Activacion, QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)));
    EXPECT_TRUE(tank->isAddressedTo("operador"));
    EXPECT_EQ(row("Bomba1"), nullptr);

    // The pump goes into alarm on a later step.
    ASSERT_TRUE(plant.write("Bomba1", "5"));
    plant.step();
    server.refresh();
    ASSERT_TRUE(waitFor([&] { return row("Bomba1") != nullptr; }));
    EXPECT_EQ(row("Bomba1")->Activa, 1);
    EXPECT_EQ(row("Bomba1")->Hr_Activacion, QDateTime(QDate(2026, 1, 1), QTime(0, 0, 2)));

    // The station acknowledges the tank the way it does for its user.
    tank = row("Tanque1");
    ASSERT_EQ(qarn::AlarmAcknowledgement::check(*tank, "operador"),
              qarn::AlarmAcknowledgement::Verdict::Send);
    station.write(
        qarn::Windows1252::encode(qarn::AlarmAcknowledgement::frame("Tanque1", "operador")));
    ASSERT_TRUE(waitFor([&] { return row("Tanque1")->isAcknowledged(); }));
    EXPECT_TRUE(row("Tanque1")->isAcknowledgedBy("operador"));
    EXPECT_EQ(row("Tanque1")->User_Que_Reconocio, "operador,");
    EXPECT_EQ(qarn::AlarmAcknowledgement::check(*row("Tanque1"), "operador"),
              qarn::AlarmAcknowledgement::Verdict::AlreadyByThisUser);

    // The tank clears.
    ASSERT_TRUE(plant.write("Tanque1", "2.5"));
    plant.step();
    server.refresh();
    ASSERT_TRUE(waitFor([&] { return !row("Tanque1")->isActive(); }));
    EXPECT_EQ(row("Tanque1")->Hr_DesActivacion, QDateTime(QDate(2026, 1, 1), QTime(0, 0, 3)));
    EXPECT_TRUE(row("Tanque1")->isAcknowledged());
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(side.cutter.tail(), "");
}

// The same faults as on the main link: split records still make whole alarms,
// a silent server sends nothing, and a cut link is forgotten by the server.
TEST(AlarmLoopback, FaultsOnTheAlarmLink) {
    PlantModel plant;
    plant.setDeterministic(true);
    struct Case {
        const char* name;
        LinkFaults faults;
        int expectedAlarms;
        bool expectCut;
    };
    const Case cases[] = {
        {"split", {.splitFrames = true}, 40, false},
        {"silent", {.silentAfterMs = 0}, 0, false},
        {"drop", {.dropAfterMs = 300}, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlarmServer server(plant, c.faults, 1, [](const QString&) {});
        server.startLoad(40, 0);
        ASSERT_EQ(server.listen(QHostAddress::LocalHost, 0), "");
        StationSide side(server.port());
        const qarn::AlarmTable& table = side.table;
        const int& dropped = side.dropped;
        QTcpSocket& station = side.socket;
        ASSERT_TRUE(waitFor([&] { return server.stationCount() == 1; }));
        if (c.expectedAlarms > 0) {
            ASSERT_TRUE(waitFor([&] { return table.size() == c.expectedAlarms + 1; }))
                << table.size();
        }
        if (c.expectCut) {
            ASSERT_TRUE(
                waitFor([&] { return station.state() == QAbstractSocket::UnconnectedState; }));
            ASSERT_TRUE(waitFor([&] { return server.stationCount() == 0; }));
        } else {
            waitFor([] { return false; }, 300);            // whatever else was coming has come
            EXPECT_EQ(table.size(), c.expectedAlarms + 1); // row 0 is the table's own
            EXPECT_EQ(station.state(), QAbstractSocket::ConnectedState);
        }
        EXPECT_EQ(dropped, 0);
    }
}

} // namespace
