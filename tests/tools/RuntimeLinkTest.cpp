// The runtime against the plant simulator, both as processes on loopback: the
// automatic login with an old stored password, synchronisation, and the
// reconnection after the plant goes away and comes back, with the counts of
// --diagnostics the same after it as before. Waits are bounded and
// generous; the connection tick is made short so that attempts come often.
#include "core/IniFile.h"
#include "link/QtPrinting.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace qarn;

namespace {

// Starts the plant simulator and the runtime as separate processes in a temporary program
// directory. TearDown kills whichever is still running, so a failed assertion leaves neither
// behind.
class RuntimeLink : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        for (QProcess* p : {&runtime, &sim}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    // Returns the main port parsed from the simulator's ready line, or 0 if it did not start or
    // printed nothing parsable within ten seconds. Passing a non-zero port restarts it on the port
    // the runtime's settings already name.
    quint16 startPlantsim(quint16 port) {
        sim.start(QStringLiteral(PLANTSIM_PATH),
                  {"--port", QString::number(port), "--alarm-port", "0", "--vars", "25",
                   "--deterministic", "--step-ms", "200"});
        if (!sim.waitForStarted(10000)) return 0;
        QDeadlineTimer deadline(10000);
        // waitForReadyRead is bounded at 200 ms so the deadline is checked often.
        while (!sim.canReadLine() && !deadline.hasExpired())
            sim.waitForReadyRead(200);
        const QString ready = QString::fromLocal8Bit(sim.readLine());
        return quint16(ready.section("main=", 1).section(' ', 0, 0).toUInt());
    }

    // The log file name carries the current year and month and is rebuilt on every read, so each
    // call sees the file as it stands now.
    QString log() const {
        return QString::fromLatin1(testfiles::read(dir.path() + "/logs_sistema/Log_qarn" +
                                                   QDate::currentDate().toString("_yyyy_MM") +
                                                   ".txt"));
    }

    // Polls the log every 200 ms until `text` appears at least `count` times. Returns false early
    // if the runtime has exited, so a crash does not cost the whole wait.
    bool waitForLog(const QString& text, int count, int ms) {
        QDeadlineTimer deadline(ms);
        while (log().count(text) < count) {
            if (deadline.hasExpired() || runtime.state() == QProcess::NotRunning) return false;
            QThread::msleep(200);
        }
        return true;
    }

    QTemporaryDir dir;
    QProcess sim;
    QProcess runtime;
};

TEST_F(RuntimeLink, AutoLoginSynchronisesAndReconnectsAfterTheLinkIsLost) {
    const quint16 port = startPlantsim(0);
    ASSERT_NE(port, 0);
    // A project with no screens is enough for login and synchronisation.
    testfiles::write(dir.path() + "/plant/p.qpx", "[Config]\r\nCant_Pantallas=0\r\n");
    stationproject::writeAutoLogin(dir.path(), port, dir.path() + "/plant/p.qpx");
    stationproject::writeQuickConnectionTick(dir.path());
    const QString settings = dir.path() + "/Sis_Config.ini";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the runtime's windows be created without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    runtime.setProcessEnvironment(env);
    runtime.start(QStringLiteral(RUNTIME_PATH), {"--program-dir", dir.path()});
    ASSERT_TRUE(runtime.waitForStarted(10000));

    ASSERT_TRUE(waitForLog("Sincronizacion de variables OK", 1, 30000)) << log().toStdString();
    const QString first = log();
    EXPECT_TRUE(first.contains("Enlace Establecido con Servidor Principal"));
    EXPECT_TRUE(first.contains("Ejecucion de AutoLogin. Usuario: operador"));
    EXPECT_TRUE(first.contains("Login OK User:operador Zonas: [Sala1][2][Patio][1]"));
    // The password is no longer stored in the old form.
    const QString stored =
        ReadIniValue(settings, "Display", QString::fromUtf8("Ultimo_Login_Ok_Contraseña"), "");
    // Only the prefix of the stored value is checked.
    EXPECT_TRUE(stored.startsWith("sodium1:")) << stored.toStdString();

    // Killing the simulator stands for losing the plant. It is restarted on the same port so the
    // runtime's settings still reach it, and a second synchronisation must follow.
    sim.kill();
    sim.waitForFinished(10000);
    ASSERT_TRUE(waitForLog("Desconexion con Servidor Principal", 1, 30000)) << log().toStdString();
    ASSERT_EQ(startPlantsim(port), port);
    ASSERT_TRUE(waitForLog("Sincronizacion de variables OK", 2, 60000)) << log().toStdString();
    // Exactly two logins: one before the cut and one after the reconnection.
    EXPECT_EQ(log().count("Login OK User:operador"), 2);
}

// The --diagnostics line counts what a reconnection rebuilds: the project's
// display with its timers, hosts and windows. After the plant comes back and
// the display is open again, the counts are those of before: nothing of the
// first load stayed behind.
TEST_F(RuntimeLink, DiagnosticsCountsComeBackToTheSameAfterAReconnection) {
    const quint16 port = startPlantsim(0);
    ASSERT_NE(port, 0);
    const QString plant = dir.path() + "/plant";
    stationproject::writeAutoLogin(dir.path(), port, plant + "/p.qpx");
    stationproject::writeQuickConnectionTick(dir.path());
    // One screen, Main, holds a label and an enabled timer. Both run lee.txt, which puts V0001
    // into the label's caption, giving the display timers, script hosts and widgets to count.
    testfiles::write(plant + "/p.qpx", "[Config]\r\nCant_Pantallas=1\r\nPantallaInicial=Main\r\n"
                                       "[PantallasDisponibles]\r\n0=Main\r\n");
    testfiles::write(plant + "/Main/.keep", "");
    testfiles::write(plant + "/Main.dis",
                     "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\nNomCarpetaObj=Objetos\r\n"
                     "[Config_Obj]\r\nNum_Obj=1\r\n"
                     "[0]\r\nTipoObj=ObjetoTexto\r\nId=1\r\nNombre=Lbl\r\n"
                     "X1=300\r\nY1=300\r\nX2=2300\r\nY2=700\r\nRutAutoCodEvento=lee.txt\r\n"
                     "[1]\r\nTipoObj=ObjetoTimer\r\nId=1\r\nNombre=Tm\r\nHabilitado=1\r\n"
                     "BaseTiempoIntervalo=100\r\nRutCodEvento=lee.txt\r\n");
    testfiles::write(plant + "/Objetos/lee.txt", "Lbl.Caption = MODULO.leer_var(\"V0001\")\r\n");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    runtime.setProcessEnvironment(env);
    runtime.start(QStringLiteral(RUNTIME_PATH),
                  {"--program-dir", dir.path(), "--diagnostics", "1"});
    ASSERT_TRUE(runtime.waitForStarted(10000));
    QString output;
    // The latest line once the display is open, waiting up to `ms` for `wanted`.
    const auto latest = [&](const std::function<bool(const QString&)>& wanted, int ms) {
        QDeadlineTimer deadline(ms);
        QString line;
        do {
            // Output is collected across calls and only its last non-empty line is tested, so
            // older lines never satisfy the wait. The loop also stops when the deadline passes or
            // the runtime exits.
            runtime.waitForReadyRead(200);
            output += QString::fromLocal8Bit(runtime.readAllStandardOutput());
            const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
            line = lines.isEmpty() ? QString() : lines.last();
        } while (!wanted(line) && !deadline.hasExpired() && runtime.state() == QProcess::Running);
        return line;
    };
    const auto displayOpen = [](const QString& line) {
        return line.startsWith("diagnostics displays=1 ") && line.contains(" timers-running=2 ");
    };
    ASSERT_TRUE(waitForLog("Aplicacion Predeterminada iniciada", 1, 30000)) << log().toStdString();
    const QString before = latest(displayOpen, 10000);
    // Script hosts and widgets must be at least 1 and exactly two timers must be running. The
    // timer total may be any number; only its sameness after reconnection is checked below.
    ASSERT_TRUE(QRegularExpression("^diagnostics displays=1 timers=\\d+ timers-running=2 "
                                   "script-hosts=[1-9]\\d* widgets=[1-9]\\d*$")
                    .match(before)
                    .hasMatch())
        << output.toStdString();

    sim.kill();
    sim.waitForFinished(10000);
    ASSERT_TRUE(waitForLog("Desconexion con Servidor Principal", 1, 30000)) << log().toStdString();
    ASSERT_EQ(startPlantsim(port), port);
    ASSERT_TRUE(waitForLog("Aplicacion Predeterminada iniciada", 2, 60000)) << log().toStdString();
    // Waits for a line equal to the one seen before the cut and then compares it, so on failure
    // the output shows the line actually seen.
    EXPECT_EQ(latest([&](const QString& line) { return line == before; }, 10000), before)
        << output.toStdString();
}

} // namespace
