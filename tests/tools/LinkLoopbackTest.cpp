// The station's link against the plant simulator over loopback: real sockets,
// real frames, both ends in this process's event loop. Waits are bounded and
// generous; nothing here depends on how fast the machine is.
#include "PlantServer.h"
#include "link/ConnectionManager.h"
#include "link/ProgramFolderFixture.h"
#include "link/VariableService.h"
#include "platform/TcpStreamSocket.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>

using namespace qarn;
using namespace plantsim;

namespace {

using testsupport::waitFor;

// Runs a PlantServer and a ConnectionManager in this process. start() must come first in every
// test because it creates the plant, server and link. The server's port reaches the link only
// through the settings written before ConnectionSettings::read is called, so that order must be
// kept.
class LinkLoopback : public ProgramFolderFixture {
protected:
    void start(ServerOptions options, int variables) {
        plant = std::make_unique<PlantModel>(options.seed);
        plant->setDeterministic(true);
        plant->addDefaultUsers();
        plant->generate(variables);
        // Port 0 lets the system pick free ports, so runs do not clash; mainPort() gives the port
        // actually bound.
        options.port = 0;
        options.alarmPort = 0;
        // PLANTSIM_TRACE=1 shows what the server does.
        server = std::make_unique<PlantServer>(*plant, options, [](const QString& line) {
            if (qEnvironmentVariableIsSet("PLANTSIM_TRACE"))
                std::fprintf(stderr, "%s\n", qPrintable(line));
        });
        ASSERT_EQ(server->listen(), "");
        writeSettings("Puerto_del_Servidor=" + QByteArray::number(server->mainPort()) + "\r\n");
        // The socket is handed to the link and then parented to it, so Qt deletes it with the
        // link; the fixture keeps only a plain pointer.
        socket = new TcpStreamSocket;
        link = std::make_unique<ConnectionManager>(socket, FrameSeparators{},
                                                   ConnectionSettings::read());
        socket->setParent(link.get());
        link->load(false);
    }

    // What the connection tick and the login window do, driven by hand.
    // Connection ticks until the link is up (an attempt is made every third tick).
    void connectAndSynchronise() {
        // Bounded at 30 ticks. Each pass first waits up to 300 ms, so an attempt already under way
        // can complete before another tick is counted.
        for (int tick = 0; tick < 30 && !link->socketConnected(); ++tick) {
            waitFor([&] { return link->socketConnected(); }, 300);
            if (!link->socketConnected()) link->connectionTick();
        }
        ASSERT_TRUE(link->socketConnected());
        // One more tick after the socket is up is what sets conectadoAlServidor. Login and
        // synchronisation then run on the event loop while waitFor waits.
        link->connectionTick();
        ASSERT_TRUE(link->state().conectadoAlServidor);
        link->soicitarLogin("operador", "1234");
        ASSERT_TRUE(waitFor([&] { return link->state().logueado; }));
        ASSERT_TRUE(waitFor([&] { return link->state().sincronizado; }));
    }

    std::unique_ptr<PlantModel> plant;
    std::unique_ptr<PlantServer> server;
    TcpStreamSocket* socket = nullptr;
    std::unique_ptr<ConnectionManager> link;
};

TEST_F(LinkLoopback, SynchroniseWriteSeeTheEchoCutAndReconnect) {
    ServerOptions o;
    o.stepMs = 0; // the process holds still: only writes change values
    start(o, 50);
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    EXPECT_EQ(link->table().mapa1().size(), 50);
    EXPECT_EQ(link->table().row(49)->fields[9], "V0050");
    EXPECT_TRUE(eventLog().contains("Sincronizacion de variables OK"));

    VariableService service(*link);
    // The name is written in lower case and read back in upper case. 95 is written as an int and
    // read back as the double 95.0.
    service.escribirVariable("v0007", 42.5);
    ASSERT_TRUE(waitFor([&] { return service.leerVariable("V0007") == QVariant(42.5); }));
    service.escribirVariable("V0007.hha", 95);
    ASSERT_TRUE(waitFor([&] { return service.leerVariable("V0007.HHA") == QVariant(95.0); }));

    // dropAll cuts every connection from the server side. The link notices only on its next
    // connectionTick, which logs it out, so it must connect and synchronise again.
    server->dropAll();
    ASSERT_TRUE(waitFor([&] { return !link->socketConnected(); }));
    link->connectionTick(); // sees the cut
    EXPECT_FALSE(link->state().logueado);
    EXPECT_TRUE(eventLog().contains("Desconexion con Servidor Principal"));
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    EXPECT_EQ(service.leerVariable("V0007"), QVariant(42.5)); // the plant kept the written value
}

TEST_F(LinkLoopback, FramesSplitAtRandomPointsLoseNothing) {
    ServerOptions o;
    o.stepMs = 0;
    // With splitFrames the server cuts its frames at random points, so the link must reassemble
    // them before all twelve echoes can match.
    o.faults.splitFrames = true;
    start(o, 12);
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    EXPECT_EQ(link->table().mapa1().size(), 12);
    VariableService service(*link);
    for (int i = 1; i <= 12; ++i)
        service.escribirVariable(QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0')), 1000 + i);
    ASSERT_TRUE(waitFor([&] {
        for (int i = 1; i <= 12; ++i)
            if (service.leerVariable(QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0'))) !=
                QVariant(1000.0 + i))
                return false;
        return true;
    })) << link->receiveBuffer().toStdString()
        << " / " << service.leerVariable("V0001").toString().toStdString();
}

TEST_F(LinkLoopback, TheProcessStreamsUpdatesAfterSynchronisation) {
    ServerOptions o;
    // With a 20 ms step the plant moves on its own, so row 0 must change without any write.
    o.stepMs = 20;
    start(o, 10);
    ASSERT_NO_FATAL_FAILURE(connectAndSynchronise());
    const QString before = link->table().row(0)->fields[0]; // V0001 is a ramp
    ASSERT_TRUE(waitFor([&] { return link->table().row(0)->fields[0] != before; }));
}

TEST_F(LinkLoopback, ASilentServerIsCutByTheKeepAlive) {
    ServerOptions o;
    o.stepMs = 0;
    // With no idle markers and the server silent from the start, nothing arrives after connecting.
    // Up to 24 keep-alive ticks, each followed by processEvents, must cut the link and log the
    // timeout.
    o.idleMarkerMs = 0;
    o.faults.silentAfterMs = 0;
    start(o, 3);
    ASSERT_TRUE(waitFor([&] { return link->socketConnected(); }));
    link->connectionTick();
    ASSERT_TRUE(link->state().conectadoAlServidor);
    for (int second = 0; second < 24 && link->socketConnected(); ++second) {
        link->keepAliveTick();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(link->socketConnected());
    EXPECT_TRUE(eventLog().contains("Corte de conexion por TimeOut de keepalive"));
}

// The executable itself: its options and its ready line.
TEST(PlantsimProgram, StartsOnAFreePortAndAnswersALogin) {
    // Runs the built executable. Its first stdout line carries the bound main port after "main=",
    // parsed up to the next space.
    QProcess sim;
    sim.start(QStringLiteral(PLANTSIM_PATH),
              {"--port", "0", "--alarm-port", "0", "--vars", "5", "--deterministic"});
    ASSERT_TRUE(sim.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return sim.canReadLine(); }));
    const QString ready = QString::fromLocal8Bit(sim.readLine());
    ASSERT_TRUE(ready.startsWith("plantsim listening main=")) << ready.toStdString();
    const quint16 port = quint16(ready.section("main=", 1).section(' ', 0, 0).toUInt());
    QTcpSocket client;
    client.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(client.waitForConnected(10000));
    // A raw login frame. The answer is gathered until "[FinZonas]#" because it may arrive in
    // several reads.
    client.write("#[SolicitoLogin]operador/1234[FinSolicitoLogin]#");
    QByteArray answer;
    ASSERT_TRUE(waitFor([&] {
        answer += client.readAll();
        return answer.contains("[FinZonas]#");
    }));
    EXPECT_TRUE(answer.startsWith("#[LoginOK]operador[FinLoginOK][Zonas]"));
    sim.kill();
    sim.waitForFinished(10000);
}

TEST(PlantsimProgram, RefusesABadPlantFile) {
    QTemporaryDir dir;
    // A plant file with an unknown kind must stop the program with exit code 2 and the
    // line-numbered error on stderr.
    testfiles::write(dir.path() + "/plant.txt", "var x spin\n");
    QProcess sim;
    sim.start(QStringLiteral(PLANTSIM_PATH), {"--port", "0", "--plant", dir.path() + "/plant.txt"});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 2);
    EXPECT_TRUE(sim.readAllStandardError().contains("line 1: unknown kind spin"));
}

} // namespace
