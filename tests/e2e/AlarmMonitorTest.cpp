// The station's alarm monitor in this process against the plant simulator's
// alarm server as a process, over TCP: the plant's alarms for the logged-in
// user reach the list, a double click acknowledges one, and the simulator's
// acknowledged record comes back into the same row.
#include "alarms/AlarmMonitor.h"
#include "alarms/LstViewAlarmas.h"
#include "alarms/window/AlarmListProxy.h"
#include "alarms/window/FrmClienteAlarmas.h"
#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/OperatorDialogs.h"
#include "shell/Station.h"
#include "shell/StationAlarms.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using stationproject::pumpUntil;

// Answers no to every confirmation, chooses no file, and collects every message in told so that a
// failed wait can print what the operator was shown.
class QuietOperator : public OperatorDialogs {
public:
    bool confirm(const QString&, const QString&) override { return false; }
    void critical(const QString&, const QString& text) override { told += text + '\n'; }
    void warning(const QString&, const QString& text) override { told += text + '\n'; }
    void information(const QString&, const QString& text) override { told += text + '\n'; }
    QString chooseFile(const QString&, const QString&) override { return {}; }
    QString told;
};

class AlarmMonitorEndToEnd : public ::testing::Test {
protected:
    // Pointing ProgramFolder at the temporary directory makes the station look for Sis_Config.ini
    // and the project there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setPath(dir.path());
    }
    void TearDown() override {
        // The simulator is killed whatever the test's outcome, so no process outlives the test.
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(10000);
        }
    }

    // A port nobody listens on now, for the simulator's alarm server (0 would
    // mean none).
    static quint16 freePort() {
        // Listening on port 0 lets the system pick a free port; the probe closes when it goes out
        // of scope, leaving the number for the simulator to take.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
        return probe.serverPort();
    }

    quint16 startPlantsim(quint16 alarmPort) {
        // The plant has one user, operador; Nivel at 96 is over its hha of 95, Presion at 99 is
        // over it too but names only the user otro, and Nivel2 at 50 is within all its limits.
        testfiles::write(dir.path() + "/plant.txt",
                         "user operador 1234 [Sala][2]\n"
                         "var Nivel const value=96 hha=95 ha=85 la=10 lla=5 "
                         "desc=\"Nivel tanque T-1\"\n"
                         "var Presion const value=99 hha=95 ha=85 la=10 lla=5 avisaruser=otro,\n"
                         "var Nivel2 const value=50 hha=95 ha=85 la=10 lla=5\n");
        sim.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 leaves the simulator's main port to it; its first output line reports that port
        // after "main=", which is what this returns. A failed start, or no line within 10 seconds,
        // gives 0.
        sim.start(QStringLiteral(PLANTSIM_PATH),
                  {"--port", "0", "--alarm-port", QString::number(alarmPort), "--plant",
                   dir.path() + "/plant.txt", "--step-ms", "100"});
        if (!sim.waitForStarted(10000)) return 0;
        QDeadlineTimer deadline(10000);
        while (!sim.canReadLine() && !deadline.hasExpired())
            sim.waitForReadyRead(200);
        const QString ready = QString::fromLocal8Bit(sim.readLine());
        return quint16(ready.section("main=", 1).section(' ', 0, 0).toUInt());
    }
    QString simLog() {
        // readAll consumes the output, so it is kept in simOutput and each call returns everything
        // seen so far.
        simOutput += QString::fromLocal8Bit(sim.readAll());
        return simOutput;
    }

    QTemporaryDir dir;
    QProcess sim;
    QString simOutput;
    QuietOperator operatorBoxes;
};

TEST_F(AlarmMonitorEndToEnd, ReceivesAcknowledgesFromTheListAndSeesItComeBack) {
    const quint16 alarmPort = freePort();
    ASSERT_NE(alarmPort, 0);
    const quint16 port = startPlantsim(alarmPort);
    ASSERT_NE(port, 0);
    stationproject::writeLevelCopy(dir.path(), port);
    const QString settings = dir.path() + "/Sis_Config.ini";
    const QString section = "Cliente_Qarn_Monitor_De_Alarmas";
    // The station reads the alarm server's port and a 100 ms connection interval from this section
    // of Sis_Config.ini.
    WriteIniValue(settings, section, "Config_Puerto_ServidorDeAlarmas", QString::number(alarmPort));
    WriteIniValue(settings, section, "Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor",
                  "100");

    Station station;
    // The quiet dialogs are set before start, so any message shown during startup is collected in
    // told.
    station.mainWindow().setDialogs(&operatorBoxes);
    station.start();
    FrmClienteAlarmas& window = station.alarms().window();
    AlarmMonitor& monitor = station.alarms().monitor();
    QStringList told;
    AlarmWindowDialogs dialogs;
    dialogs.inform = [&](const QString&, const QString& text) { told << text; };
    window.setDialogs(dialogs);

    // The project opens and the monitor comes up with it, links to the alarm
    // server and lists the operator's alarm, not the one meant for "otro".
    const auto rowOf = [&](const QString& variable) {
        // Column 0 of the window's proxy holds the variable name; -1 means no row shows it.
        for (int row = 0; row < window.proxy()->rowCount(); ++row)
            if (window.proxy()->index(row, 0).data().toString() == variable) return row;
        return -1;
    };
    ASSERT_TRUE(pumpUntil([&] { return window.isVisible() && rowOf("Nivel") >= 0; }, 30000))
        << "caption: " << monitor.caption().toStdString() << "\nthe operator was told:\n"
        << operatorBoxes.told.toStdString() << "\nplant:\n"
        << simLog().toStdString();
    const QString connected = "Visor de Alarmas - Conectado - User Login: {operador}";
    EXPECT_TRUE(pumpUntil([&] { return window.windowTitle() == connected; }, 5000))
        << window.windowTitle().toStdString();
    EXPECT_EQ(rowOf("Presion"), -1) << "meant for another user";
    EXPECT_EQ(rowOf("Nivel2"), -1) << "not in alarm";
    const auto cell = [&](int column) {
        return window.proxy()->index(rowOf("Nivel"), column).data().toString();
    };
    // Nivel at 96, over hha 95, shows as status 4-HH and not yet acknowledged, and the status
    // bar's AlarmBanner counts it.
    EXPECT_EQ(cell(LstViewAlarmas::StatusColumn), "4-HH");
    EXPECT_EQ(cell(LstViewAlarmas::AcknowledgedColumn), "NO Reconocida");
    auto* banner = station.mainWindow().statusBar()->findChild<QPushButton*>("AlarmBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(
        pumpUntil([&] { return banner->text().startsWith("1 alarma sin reconocer"); }, 5000))
        << banner->text().toStdString();

    // The operator double-clicks the row.
    QTableView* view = window.view();
    const QRect cellRect = view->visualRect(window.proxy()->index(rowOf("Nivel"), 1));
    ASSERT_TRUE(cellRect.isValid());
    // Both clicks go to the viewport, where the table view receives its mouse events, at the
    // centre of the row's column 1 cell.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());

    EXPECT_TRUE(
        pumpUntil([&] { return cell(LstViewAlarmas::AcknowledgedColumn) == "Reconocida"; }, 10000))
        << "told: " << told.join('\n').toStdString() << "\nplant:\n"
        << simLog().toStdString();
    // The record sent back lists operador, followed by a comma, among those who acknowledged it,
    // and carries an acknowledgement time.
    EXPECT_EQ(cell(LstViewAlarmas::UserColumn), "operador,");
    EXPECT_FALSE(cell(LstViewAlarmas::AcknowledgedTimeColumn).isEmpty());
    EXPECT_EQ(monitor.activeUnacknowledged(), 0);
    EXPECT_TRUE(pumpUntil([&] { return banner->text() == "Sin alarmas por reconocer"; }, 5000));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();

    // Twice: the station refuses before anything reaches the plant.
    window.acknowledgeRow(rowOf("Nivel"));
    EXPECT_EQ(told, QStringList{"Ya reconocida por usted"});
}

// The real runtime as a process: a display script acknowledges through
// "Visor_Alarmas" by name once its alarm has arrived, and the plant receives
// the exact frame and sends the alarm back acknowledged by the operator.
TEST_F(AlarmMonitorEndToEnd, RuntimeScriptsAcknowledgeThroughVisorAlarmas) {
    const quint16 alarmPort = freePort();
    ASSERT_NE(alarmPort, 0);
    const quint16 port = startPlantsim(alarmPort);
    ASSERT_NE(port, 0);
    // p.qpx lists one screen, Main, as the starting screen; writeAutoLogin points the runtime at
    // it and at the simulator's port.
    const QString plant = dir.path() + "/plant";
    stationproject::writeAutoLogin(dir.path(), port, plant + "/p.qpx");
    const QString settings = dir.path() + "/Sis_Config.ini";
    const QString section = "Cliente_Qarn_Monitor_De_Alarmas";
    WriteIniValue(settings, section, "Config_Puerto_ServidorDeAlarmas", QString::number(alarmPort));
    WriteIniValue(settings, section, "Intervalos_BASE_DE_TIEMPO_Milisegundos_Conexion_Con_Servidor",
                  "100");
    testfiles::write(plant + "/p.qpx", "[Config]\r\nCant_Pantallas=1\r\nPantallaInicial=Main\r\n"
                                       "[PantallasDisponibles]\r\n0=Main\r\n");
    QDir(plant).mkpath("Main");
    QDir(plant).mkpath("Objetos");
    // Main.dis holds one text object whose RutAutoCodEvento names the script in the Objetos
    // folder.
    testfiles::write(plant + "/Main.dis",
                     "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\nNomCarpetaObj=Objetos\r\n"
                     "[Config_Obj]\r\nNum_Obj=1\r\n"
                     "[0]\r\nTipoObj=ObjetoTexto\r\nId=1\r\nNombre=LblA\r\n"
                     "X1=300\r\nY1=300\r\nX2=2300\r\nY2=700\r\nRutAutoCodEvento=ack.txt\r\n");
    // The enviado flag lets the script send only once however often it runs; the alarm's ID comes
    // from DevolverID by variable name, and the monitor window itself is reached by the name
    // Visor_Alarmas.
    testfiles::write(
        plant + "/Objetos/ack.txt",
        "If Not enviado And Visor_Alarmas.activeUnacknowledged > 0 Then\r\n"
        "  enviado = True\r\n"
        "  Visor_Alarmas.Enviar_Trama_Reconocimiento Visor_Alarmas.DevolverID(\"Nivel\")\r\n"
        "  Func.SetTransparentForm Visor_Alarmas, 80\r\n"
        "End If\r\n");

    QProcess runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the runtime open its windows with no display attached.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    runtime.setProcessEnvironment(env);
    runtime.setProcessChannelMode(QProcess::MergedChannels);
    runtime.start(QStringLiteral(QARN_BINARY), {"--program-dir", dir.path()});
    ASSERT_TRUE(runtime.waitForStarted(10000));
    const auto waitForPlant = [&](const QString& text) {
        // Waits up to 30 seconds on the simulator's output and stops early once the runtime has
        // exited.
        QDeadlineTimer deadline(30000);
        while (!simLog().contains(text) && !deadline.hasExpired() &&
               runtime.state() == QProcess::Running)
            sim.waitForReadyRead(100);
        return simLog().contains(text);
    };
    EXPECT_TRUE(waitForPlant("alarm acknowledgement: Nivel by operador\n"))
        << "runtime " << (runtime.state() == QProcess::Running ? "running" : "ended")
        << " (one already running on this machine makes it end)\nplant:\n"
        << simLog().toStdString() << "\nruntime:\n"
        << runtime.readAll().toStdString() << "\nlog:\n"
        << [&] {
               QByteArray all;
               for (const QString& name : QDir(dir.path() + "/logs_sistema").entryList(QDir::Files))
                   all += testfiles::read(dir.path() + "/logs_sistema/" + name);
               return all.toStdString();
           }();
    // Sent once, as the frame "Nivel|operador|", and the record back with
    // Reconocida 1 and the operator among those who acknowledged it.
    EXPECT_TRUE(waitForPlant("|Nivel|Nivel tanque T-1|"));
    // In the record sent back, status 4 is followed by 1 for acknowledged, and operador is in the
    // user list.
    EXPECT_TRUE(simLog().contains(
        QRegularExpression(R"(alarm \|Nivel\|[^\n]*\|4\|1\|[^\n]*\|operador,\|)")))
        << simLog().toStdString();
    // Exactly one acknowledgement reaches the plant.
    EXPECT_EQ(simLog().count("alarm acknowledgement:"), 1);
    // The project folder received the monitor's settings with their defaults.
    EXPECT_EQ(ReadIniValue(plant + "/Sis_ConfigClienteAlarma.ini", section, "ConfigSiempreVisible",
                           "<missing>"),
              "1");
    runtime.kill();
    runtime.waitForFinished(10000);
}

} // namespace

} // namespace qarn
