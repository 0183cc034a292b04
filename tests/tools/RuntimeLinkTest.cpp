// The runtime against the plant simulator, both as processes on loopback: the
// automatic login with an old stored password, synchronisation, and the
// reconnection after the plant goes away and comes back. Waits are bounded and
// generous; the connection tick is made short so that attempts come often.
#include "core/IniFile.h"
#include "link/QtPrinting.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace qarn;

namespace {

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

    quint16 startPlantsim(quint16 port) {
        sim.start(QStringLiteral(PLANTSIM_PATH),
                  {"--port", QString::number(port), "--alarm-port", "0", "--vars", "25",
                   "--deterministic", "--step-ms", "200"});
        if (!sim.waitForStarted(10000)) return 0;
        QDeadlineTimer deadline(10000);
        while (!sim.canReadLine() && !deadline.hasExpired())
            sim.waitForReadyRead(200);
        const QString ready = QString::fromLocal8Bit(sim.readLine());
        return quint16(ready.section("main=", 1).section(' ', 0, 0).toUInt());
    }

    QString log() const {
        return QString::fromLatin1(testfiles::read(dir.path() + "/logs_sistema/Log_qarn" +
                                                   QDate::currentDate().toString("_yyyy_MM") +
                                                   ".txt"));
    }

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
    testfiles::write(dir.path() + "/plant/p.qpx", "[Config]\r\nCant_Pantallas=0\r\n");
    stationproject::writeAutoLogin(dir.path(), port, dir.path() + "/plant/p.qpx");
    stationproject::writeQuickConnectionTick(dir.path());
    const QString settings = dir.path() + "/Sis_Config.ini";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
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
    EXPECT_TRUE(stored.startsWith("sodium1:")) << stored.toStdString();

    sim.kill();
    sim.waitForFinished(10000);
    ASSERT_TRUE(waitForLog("Desconexion con Servidor Principal", 1, 30000)) << log().toStdString();
    ASSERT_EQ(startPlantsim(port), port);
    ASSERT_TRUE(waitForLog("Sincronizacion de variables OK", 2, 60000)) << log().toStdString();
    EXPECT_EQ(log().count("Login OK User:operador"), 2);
}

} // namespace
