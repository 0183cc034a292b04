// The station as a process against the plant simulator putting faults on the
// link: frames cut into pieces, noise between them, a flood, a server that
// falls silent, a cut in the middle of the synchronisation, and a server
// restarted with another variable table. After each the station still runs,
// has opened its project again, applies what the plant sends (its display
// copies live values back to the plant, which logs the writes), and its event
// log tells what happened in order.
#include "core/IniFile.h"

#include "support/CaseName.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Nivel climbs by one every step (100 ms); Fijo1 and Fijo2 never move; the
// generated variables make a synchronisation of some two hundred records.
constexpr const char* kPlant = "user operador 1234 [Sala][2]\n"
                               "var Nivel ramp min=0 max=100000 period=100000\n"
                               "var Fijo1 const value=111\n"
                               "var Fijo2 const value=222\n"
                               "var Copia const value=0\n"
                               "var Comando const value=0\n";

// What the display sends back every half second: the three values it reads.
constexpr const char* kCopyAll =
    "v = MODULO.leer_var(\"Nivel\") & \"/\" & "
    "MODULO.leer_var(\"Fijo1\") & \"/\" & MODULO.leer_var(\"Fijo2\")\r\n"
    "LblNivel.Caption = v\r\n"
    "MODULO.escribir_var \"Copia\", v\r\n";

const QString kLinked = QStringLiteral("Enlace Establecido con Servidor Principal");
const QString kLogin = QStringLiteral("Login OK User:operador");
const QString kSynchronised = QStringLiteral("Sincronizacion de variables OK");
const QString kProjectOpen = QStringLiteral("Aplicacion Predeterminada iniciada");
const QString kCut = QStringLiteral("Desconexion con Servidor Principal");
const QString kKeepAliveCut = QStringLiteral("Corte de conexion por TimeOut de keepalive");
const QString kTrimmed = QStringLiteral("Buffer de recepcion excedido");

class FaultInjection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        for (QProcess* p : {&station, &sim}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(10000);
            }
        }
    }

    // Starts the simulator on `port` (0: a free one) and answers its port.
    quint16 startPlant(const QStringList& faults, const QByteArray& plant = kPlant,
                       quint16 port = 0) {
        testfiles::write(dir.path() + "/plant.txt", plant);
        sim.setProcessChannelMode(QProcess::MergedChannels);
        sim.start(QStringLiteral(PLANTSIM_PATH),
                  QStringList{"--port", QString::number(port), "--alarm-port", "0", "--plant",
                              dir.path() + "/plant.txt", "--vars", "200", "--step-ms", "100"} +
                      faults);
        if (!sim.waitForStarted(10000)) return 0;
        QDeadlineTimer deadline(10000);
        while (!sim.canReadLine() && !deadline.hasExpired())
            sim.waitForReadyRead(100);
        const QString ready = QString::fromLocal8Bit(sim.readLine());
        simOutput += ready;
        return quint16(ready.section("main=", 1).section(' ', 0, 0).toUInt());
    }

    // The level-copying project reading the three values, a quick connection
    // tick, and a keep-alive cut after about three seconds of silence.
    void startStation(quint16 port, const char* copyScript = kCopyAll) {
        stationproject::writeLevelCopy(dir.path(), port);
        stationproject::writeQuickConnectionTick(dir.path());
        testfiles::write(dir.path() + "/plant/Objetos/copia.txt", copyScript);
        const QString settings = dir.path() + "/Sis_Config.ini";
        WriteIniValue(settings, "Display", "Segundos_KeepALive", "1");
        WriteIniValue(settings, "Display", "Reintentos_KeepALive", "1");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        station.setProcessEnvironment(env);
        station.setProcessChannelMode(QProcess::ForwardedChannels);
        station.start(QStringLiteral(QARN_BINARY), {"--program-dir", dir.path()});
        ASSERT_TRUE(station.waitForStarted(10000));
    }

    QString simLog() {
        simOutput += QString::fromLocal8Bit(sim.readAll());
        return simOutput;
    }

    // The station's own event log, line by line (each "date=text").
    QStringList eventLog() const {
        const QString file = dir.path() + "/logs_sistema/Log_qarn" +
                             QDate::currentDate().toString("_yyyy_MM") + ".txt";
        return QString::fromLatin1(testfiles::read(file)).split("\r\n", Qt::SkipEmptyParts);
    }

    // The values of the copies the plant received after the first `skip`
    // characters of its log: Nivel, Fijo1, Fijo2 as the station read them.
    QList<QStringList> copies(qsizetype skip = 0) {
        static const QRegularExpression write(QStringLiteral("write Copia(?:\\.value)? = (\\S*)"),
                                              QRegularExpression::CaseInsensitiveOption);
        QList<QStringList> found;
        for (auto it = write.globalMatch(simLog().mid(skip)); it.hasNext();)
            found.append(it.next().captured(1).split('/'));
        return found;
    }

    // Waits, while the station runs, until the plant has received copies of
    // live values from it after `skip`: the constants as set, and Nivel
    // having climbed, so records keep being applied. Each wait is on the
    // simulator's output, which also drains it.
    ::testing::AssertionResult copiesLiveValues(const QString& fixed, qsizetype skip = 0,
                                                int ms = 30000) {
        QDeadlineTimer deadline(ms);
        QList<QStringList> seen;
        while (!deadline.hasExpired() && station.state() == QProcess::Running) {
            sim.waitForReadyRead(100);
            seen = copies(skip);
            QList<double> levels;
            for (const QStringList& c : seen)
                if (c.size() >= 2 && c.mid(1).join('/') == fixed) levels.append(c[0].toDouble());
            if (levels.size() >= 2 && levels.back() > levels.front())
                return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure();
        if (station.state() != QProcess::Running)
            failure << "the station ended (exit " << station.exitCode() << ")\n";
        failure << "copies received: " << seen.size();
        if (!seen.isEmpty()) failure << ", last " << seen.back().join('/').toStdString();
        const QStringList said = simLog().split('\n');
        return failure
               << "\nevent log:\n"
               << eventLog().join('\n').toStdString() << "\nthe simulator's last lines:\n"
               << said.mid(std::max<qsizetype>(0, said.size() - 12)).join('\n').toStdString();
    }

    // The lines of the event log holding each of `story`, in that order.
    ::testing::AssertionResult tells(const QStringList& story) const {
        const QStringList log = eventLog();
        qsizetype at = 0;
        for (const QString& step : story) {
            while (at < log.size() && !log[at].contains(step))
                ++at;
            if (at == log.size())
                return ::testing::AssertionFailure()
                       << "no \"" << step.toStdString() << "\" where the story wants it in:\n"
                       << log.join('\n').toStdString();
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    // Waits, while the station runs, until its event log tells the story.
    ::testing::AssertionResult toldWithin(const QStringList& story, int ms = 40000) {
        QDeadlineTimer deadline(ms);
        while (!tells(story) && !deadline.hasExpired() && station.state() == QProcess::Running)
            sim.waitForReadyRead(100);
        if (station.state() != QProcess::Running)
            return ::testing::AssertionFailure()
                   << "the station ended (exit " << station.exitCode() << ")";
        return tells(story);
    }

    qsizetype count(const QString& line) const {
        qsizetype n = 0;
        for (const QString& l : eventLog())
            n += l.contains(line);
        return n;
    }

    QTemporaryDir dir;
    QProcess sim;
    QProcess station;
    QString simOutput;
};

struct FaultCase {
    std::string name;
    QStringList faults; // plantsim's flags
    QStringList story;  // the event log's lines, in order
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class LinkFaults : public FaultInjection, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LinkFaults, StationRecoversAppliesTheRecordsAndLogsTheStory) {
    const FaultCase& c = GetParam();
    const quint16 port = startPlant(c.faults);
    ASSERT_NE(port, 0) << simLog().toStdString();
    startStation(port);
    ASSERT_TRUE(toldWithin(c.story));
    // Live values keep coming in after the whole story.
    ASSERT_TRUE(copiesLiveValues("111/222", simLog().size()));
    // Nothing more than the story: as many synchronisations and openings of
    // the project, and a cut only where one was made.
    for (const QString& line : {kSynchronised, kProjectOpen})
        EXPECT_EQ(count(line), c.story.count(line)) << line.toStdString();
    EXPECT_EQ(count(kCut) + count(kKeepAliveCut) > 0,
              c.story.contains(kCut) || c.story.contains(kKeepAliveCut));
    EXPECT_EQ(station.state(), QProcess::Running);
}

const QStringList kOneSession{kLinked, kLogin, kSynchronised, kProjectOpen};

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkFaults,
    ::testing::Values(
        FaultCase{"pieces_of_one_to_twelve_characters", {"--split"}, kOneSession},
        FaultCase{"every_frame_cut_in_two_at_a_sweeping_point", {"--split-sweep"}, kOneSession},
        FaultCase{"noise_between_frames", {"--noise"}, kOneSession},
        FaultCase{"noise_between_frames_cut_in_pieces", {"--noise", "--split"}, kOneSession},
        FaultCase{"a_16_MiB_flood_once_synchronised",
                  {"--flood-mib", "16"},
                  kOneSession + QStringList{kTrimmed}},
        FaultCase{"a_server_that_falls_silent",
                  {"--silent-after-ms", "4000", "--faulty-links", "1", "--idle-ms", "500"},
                  kOneSession +
                      QStringList{kKeepAliveCut, kLinked, kLogin, kSynchronised, kProjectOpen}},
        FaultCase{"a_cut_during_synchronisation",
                  {"--drop-after-messages", "60", "--faulty-links", "1"},
                  {kLinked, kLogin, kCut, kLinked, kLogin, kSynchronised, kProjectOpen}}),
    CaseName());

// The plant restarted with another table: Nivel and Copia moved to other ids,
// Fijo2 gone, a new variable in Nivel's old row, other values. The station
// reads each name where the new table has it.
TEST_F(FaultInjection, ServerRestartedWithAnotherTable) {
    const quint16 port = startPlant({});
    ASSERT_NE(port, 0) << simLog().toStdString();
    // Fijo2 is not read: it will be gone.
    startStation(port, "MODULO.escribir_var \"Copia\", MODULO.leer_var(\"Nivel\") & \"/\" & "
                       "MODULO.leer_var(\"Fijo1\")\r\n");
    ASSERT_TRUE(copiesLiveValues("111"));

    sim.kill();
    sim.waitForFinished(10000);
    const qsizetype before = simLog().size();
    ASSERT_EQ(startPlant({},
                         "user operador 1234 [Sala][2]\n"
                         "var Nuevo const value=-7\n"
                         "var Fijo1 const value=333\n"
                         "var Copia const value=0\n"
                         "var Comando const value=0\n"
                         "var Nivel ramp min=50000 max=150000 period=100000\n",
                         port),
              port)
        << simLog().toStdString();
    ASSERT_TRUE(
        toldWithin(kOneSession + QStringList{kCut, kLinked, kLogin, kSynchronised, kProjectOpen}));
    ASSERT_TRUE(copiesLiveValues("333", before));
    for (const QStringList& c : copies(before)) {
        if (c.value(1) == "333") {
            EXPECT_GE(c[0].toDouble(), 50000) << c.join('/').toStdString();
        }
    }
    EXPECT_EQ(station.state(), QProcess::Running);
}

} // namespace

} // namespace qarn
