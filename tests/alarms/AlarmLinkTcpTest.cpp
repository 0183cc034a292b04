/*
 * Runs the alarm link over a real TCP socket, with a QTcpServer on localhost acting as the alarm
 * server. The fixture creates a QCoreApplication if there is none, listens on a free port, and
 * builds the link with an empty host and one interval so that every tick makes an attempt. linkUp
 * drives one tick and then waits for both ends of the connection. The tests cover a record split
 * across two writes, the acknowledgement frame, the caption when the peer closes, reconnection,
 * and a loaded link connecting on its own timer.
 */
#include "AlarmWire.h"
#include "alarms/AlarmLink.h"
#include "alarms/AlarmTable.h"
#include "link/ProgramFolderFixture.h"
#include "platform/TcpStreamSocket.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace qarn {

namespace {

// The alarm link over a real TCP socket, against a listening socket of the
// test standing in for the alarm server.
class TcpAlarmLinkTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // Sockets and qWaitFor need an application object to deliver events; one left by an
        // earlier test is reused.
        if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
        // With no port given, listen picks a free one, which is read back as the link's port.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        AlarmLinkSettings settings;
        settings.host = QString(); // this machine
        settings.port = QString::number(server.serverPort());
        // One interval makes every connection tick an attempt.
        settings.connectionIntervals = 1;
        start(settings, false);
    }

    void start(const AlarmLinkSettings& linkSettings, bool runTimers) {
        settings = linkSettings;
        // The old link is destroyed before a new one is built over the same socket.
        link.reset();
        link = std::make_unique<AlarmLink>(&socket, table, settings);
        link->load(runTimers);
        link->setUser(QStringLiteral("ana"));
    }

    // Connects on the next tick and answers the server's side of it.
    QTcpSocket* linkUp() {
        link->connectionTick();
        // Returning nullptr on a timeout lets the caller's ASSERT_NE fail instead of the test
        // hanging.
        if (!QTest::qWaitFor([this] { return server.hasPendingConnections(); })) return nullptr;
        QTcpSocket* peer = server.nextPendingConnection();
        if (!QTest::qWaitFor([this] { return link->connected(); })) return nullptr;
        return peer;
    }

    // QCoreApplication keeps references to argc and argv, so they are members that outlive app.
    int argc = 1;
    char name[16] = "alarms_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    AlarmLinkSettings settings;
    QTcpServer server;
    TcpStreamSocket socket;
    AlarmTable table;
    std::unique_ptr<AlarmLink> link;
};

TEST_F(TcpAlarmLinkTest, ReceivesAcknowledgesAndNoticesTheServerLeaving) {
    QTcpSocket* peer = linkUp();
    ASSERT_NE(peer, nullptr);
    link->captionTick();
    EXPECT_EQ(link->caption(), "Visor de Alarmas - Conectado - User Login: {ana}");

    WireRecord w;
    w.variable = QStringLiteral("tanque1");
    w.activa = QStringLiteral("4");
    const QByteArray text = w.text().toLatin1();
    // Writing half and waiting for a non-empty tail proves the receiver holds the partial record
    // until the rest arrives.
    peer->write(text.left(text.size() / 2));
    peer->flush();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !link->receiver().cutter().tail().isEmpty(); }));
    peer->write(text.mid(text.size() / 2));
    peer->flush();
    ASSERT_TRUE(QTest::qWaitFor([this] { return table.find("tanque1") >= 1; }));

    EXPECT_TRUE(link->Enviar_Trama_Reconocimiento(table.find("tanque1")));
    QByteArray frame;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        frame += peer->readAll();
        // 12 is the length of "tanque1|ana|", the whole frame.
        return frame.size() >= 12;
    }));
    EXPECT_EQ(frame, "tanque1|ana|");

    // Closing the server's end is the only thing the link can notice; the caption then falls back
    // to connecting.
    peer->close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !link->connected(); }));
    link->captionTick();
    EXPECT_EQ(link->caption(), "Visor de Alarmas - Conectando...");
    // The next tick connects again.
    peer = linkUp();
    ASSERT_NE(peer, nullptr);
}

TEST_F(TcpAlarmLinkTest, LoadedLinkConnectsOnItsOwnTimer) {
    AlarmLinkSettings fast = settings;
    // With a 20 ms base and one interval, the running timer connects without the test calling any
    // tick.
    fast.baseIntervalMilliseconds = 20;
    start(fast, true);
    EXPECT_TRUE(link->timersRunning());
    EXPECT_EQ(link->connectionInterval(), 20);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.hasPendingConnections(); }));
    std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return link->caption() == "Visor de Alarmas - Conectado - User Login: {ana}"; }));
    link->stopTimers();
    EXPECT_FALSE(link->timersRunning());
}

} // namespace

} // namespace qarn
