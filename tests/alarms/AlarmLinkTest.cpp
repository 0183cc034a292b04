/*
 * Tests the alarm link's parts without a network. It covers AlarmLinkPacing's attempt schedule,
 * target parsing and captions; AlarmReceiver's filtering by user and its event log lines; and
 * AlarmLink over a FakeStreamSocket, where the test calls every tick and feeds every arrival. The
 * fixtures point the program folder at a temporary directory so the event log, settings and audit
 * entries can be written and read back. Parameter tables cover pacing against varied hosts and
 * ports, and the outcomes of sending one acknowledgement.
 */
#include "alarms/AlarmLink.h"
#include "AlarmWire.h"
#include "alarms/AlarmLinkPacing.h"
#include "alarms/AlarmReceiver.h"
#include "alarms/AlarmTable.h"
#include "core/EventLog.h"
#include "core/ProgramFolder.h"
#include "link/ProgramFolderFixture.h"
#include "link/QtPrinting.h"
#include "support/CaseName.h"
#include "support/FakeStreamSocket.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace qarn {

namespace {

// Which of the first ticks bring an attempt, for a link that stays down.
QString attempts(int intervals, int ticks, bool connected = false) {
    // Builds one mark per tick, 'C' where tick reports an attempt, so a schedule reads as a
    // string.
    AlarmLinkPacing pacing(intervals);
    QString marks;
    for (int i = 0; i < ticks; ++i)
        marks += pacing.tick(connected) ? QLatin1Char('C') : QLatin1Char('.');
    return marks;
}

TEST(AlarmLinkPacing, AttemptEveryIntervalsTicksWhileDown) {
    // With two intervals the first attempt comes on the second tick, then on every second one
    // after it.
    EXPECT_EQ(attempts(2, 8), ".C.C.C.C");
    EXPECT_EQ(attempts(3, 9), "..C..C..C");
    EXPECT_EQ(attempts(1, 3), "CCC");
    // A count below one would never connect: it acts as one.
    EXPECT_EQ(attempts(0, 3), "CCC");
    // A link that reports itself connected never gets an attempt, whatever the interval.
    EXPECT_EQ(attempts(2, 6, true), "......");
}

TEST(AlarmLinkPacing, Targets) {
    AlarmLinkSettings s;
    auto t = AlarmLinkPacing::target(s);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->host, "127.0.0.1");
    EXPECT_EQ(t->port, 1001);
    s.host = "";
    s.port = "2001";
    t = AlarmLinkPacing::target(s);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->host, "127.0.0.1");
    EXPECT_EQ(t->port, 2001);
    // Empty, blank, non-numeric, zero and above-65535 ports all give no target.
    for (const char* port : {"", "  ", "x", "0", "70000"}) {
        s.port = port;
        EXPECT_FALSE(AlarmLinkPacing::target(s).has_value()) << port;
    }
}

TEST(AlarmLinkPacing, Captions) {
    EXPECT_EQ(AlarmLinkPacing::caption(false, "ana"), "Visor de Alarmas - Conectando...");
    EXPECT_EQ(AlarmLinkPacing::caption(true, "ana"),
              "Visor de Alarmas - Conectado - User Login: {ana}");
}

class AlarmReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The program folder and executable name are process-wide, and the event log is written
        // under them.
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName(QStringLiteral("alarmtest"));
    }
    QString eventLog() const {
        const EventLog log(dir.path(), QStringLiteral("alarmtest"));
        // The log file is chosen by today's date, so the read matches what receive just wrote.
        return QString::fromLatin1(testfiles::read(log.ownFile(QDate::currentDate())));
    }
    static QString record(const char* variable, const char* users = "", const char* activa = "1") {
        WireRecord w;
        w.variable = QString::fromLatin1(variable);
        w.users = QString::fromLatin1(users);
        w.activa = QString::fromLatin1(activa);
        return w.text();
    }

    QTemporaryDir dir;
    AlarmTable table;
    AlarmReceiver receiver{table};
};

// The receiver matches users regardless of case, so "ANA," passes here even though the
// acknowledgement check treats it as another user. An empty list reaches everyone, which gives 3
// records out of 4.
TEST_F(AlarmReceiverTest, OnlyRecordsForThisUser) {
    const QString text = record("everyone") + record("mine", "op1,ana,") +
                         record("theirs", "op1,op2,") + record("upper", "ANA,");
    EXPECT_EQ(receiver.receive(text, "ana"), 3);
    EXPECT_GE(table.find("everyone"), 0);
    EXPECT_GE(table.find("mine"), 0);
    EXPECT_EQ(table.find("theirs"), -1);
    EXPECT_GE(table.find("upper"), 0);
}

TEST_F(AlarmReceiverTest, BadRecordLoggedOncePerConnection) {
    const QString text = record("bad1", "", "x") + record("good") + record("bad2", "", "y");
    // Records with non-numeric Activa are dropped; receive counts only the accepted "good".
    EXPECT_EQ(receiver.receive(text, "ana"), 1);
    EXPECT_EQ(receiver.receive(record("bad3", "", "z"), "ana"), 0);
    EXPECT_GE(table.find("good"), 0);
    QString log = eventLog();
    // Only the first bad record of a connection is logged, so bad2 and bad3 add nothing.
    EXPECT_EQ(log.count("Registro de alarma descartado"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("bad1")) << log.toStdString();

    // A new connection resets that, and bad4 is logged.
    receiver.connectionOpened();
    receiver.receive(record("bad4", "", "w"), "ana");
    log = eventLog();
    EXPECT_EQ(log.count("Registro de alarma descartado"), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("bad4")) << log.toStdString();
}

TEST_F(AlarmReceiverTest, DiscardedTailIsLogged) {
    // With a limit of 30, forty characters with no separator are discarded and the count of 40 is
    // logged.
    receiver.cutter().setTailLimit(30);
    receiver.receive(QString(40, 'x'), "ana");
    EXPECT_TRUE(eventLog().contains("Buffer de alarmas excedido, caracteres descartados: 40"));
}

// An alarm link over a scripted socket, in a program folder of its own, loaded
// as the alarm window loads it but with no timer running: the test drives
// every tick and feeds every arrival.
class AlarmLinkFixture : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        // Default settings use the defaults host and port checked in the Targets test.
        start(AlarmLinkSettings{});
    }

    void start(const AlarmLinkSettings& settings) {
        link.reset();
        link = std::make_unique<AlarmLink>(&socket, table, settings);
        // Every caption change and notice request is collected so the tests can compare the whole
        // sequence.
        QObject::connect(link.get(), &AlarmLink::captionChanged,
                         [this](const QString& caption) { captions << caption; });
        QObject::connect(link.get(), &AlarmLink::noticeRequested,
                         [this](const QString& text, const QString& title) {
                             notices << text + QStringLiteral(" / ") + title;
                         });
        // load(false) reads the settings but starts no timer, leaving each tick to the test.
        link->load(false);
        link->setUser(QStringLiteral("ana"));
        // Captions produced while starting are dropped, so the tests see only their own changes.
        captions.clear();
    }

    // Linked: the socket connects and the next due tick sees it.
    void linkUp() { socket.setState(StreamSocket::State::Connected); }

    static QString record(const char* variable, const char* activa = "4",
                          const char* reconocida = "3", const char* acknowledgedBy = "") {
        WireRecord w;
        w.variable = QString::fromLatin1(variable);
        w.activa = QString::fromLatin1(activa);
        w.reconocida = QString::fromLatin1(reconocida);
        w.acknowledgedBy = QString::fromLatin1(acknowledgedBy);
        return w.text();
    }

    // Declared before the link, which listens to it until it is gone.
    FakeStreamSocket socket;
    AlarmTable table;
    std::unique_ptr<AlarmLink> link;
    QStringList captions;
    QStringList notices;
};

// The two captions the link shows, for not linked and for linked as "ana".
const QString kConnecting = QStringLiteral("Visor de Alarmas - Conectando...");
const QString kConnectedAna = QStringLiteral("Visor de Alarmas - Conectado - User Login: {ana}");

struct PacedConnectCase {
    std::string name;
    QString host;
    QString port;
    int intervals;
    QString attempts;     // per tick: C a connection attempt, c closed without one, . nothing
    QString expectedHost; // where the attempts went
    quint16 expectedPort;
    friend void PrintTo(const PacedConnectCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmLinkPacedConnect : public AlarmLinkFixture,
                              public ::testing::WithParamInterface<PacedConnectCase> {};

TEST_P(AlarmLinkPacedConnect, WhileTheServerIsAbsent) {
    const PacedConnectCase& c = GetParam();
    AlarmLinkSettings settings;
    settings.host = c.host;
    settings.port = c.port;
    settings.connectionIntervals = c.intervals;
    start(settings);
    QString marks;
    // Counters are compared before and after each tick to tell an attempt from a close without
    // one.
    for (int i = 0; i < c.attempts.size(); ++i) {
        const int connects = socket.connectCalls;
        const int closes = socket.closeCalls;
        link->connectionTick();
        if (socket.connectCalls > connects)
            marks += QLatin1Char('C');
        else if (socket.closeCalls > closes)
            marks += QLatin1Char('c');
        else
            marks += QLatin1Char('.');
        // The caption stays on connecting on every tick while no server answers.
        EXPECT_EQ(link->caption(), kConnecting) << "tick " << i;
    }
    EXPECT_EQ(marks, c.attempts);
    EXPECT_EQ(socket.lastHost, c.expectedHost);
    EXPECT_EQ(socket.lastPort, c.expectedPort);
}

// An unusable port gives 'c' on the due ticks, a close with no attempt, so lastHost and lastPort
// keep their empty initial values.
INSTANTIATE_TEST_SUITE_P(
    , AlarmLinkPacedConnect,
    ::testing::Values(
        PacedConnectCase{"defaults", "127.0.0.1", "1001", 2, ".C.C.C", "127.0.0.1", 1001},
        PacedConnectCase{"every_third", "alarmas.planta", "2001", 3, "..C..C", "alarmas.planta",
                         2001},
        PacedConnectCase{"every_tick", "10.0.0.9", "1001", 1, "CCC", "10.0.0.9", 1001},
        PacedConnectCase{"empty_host_is_this_machine", "", "2001", 2, ".C.C", "127.0.0.1", 2001},
        PacedConnectCase{"empty_port_never_connects", "10.0.0.9", "", 2, ".c.c", "", 0},
        PacedConnectCase{"bad_port_never_connects", "10.0.0.9", "70000", 2, ".c.c", "", 0}),
    CaseName());

// The interval comes from the settings even though load(false) started no timer.
TEST_F(AlarmLinkFixture, TickIntervalFromTheSettings) {
    AlarmLinkSettings settings;
    settings.baseIntervalMilliseconds = 1500;
    start(settings);
    EXPECT_EQ(link->connectionInterval(), 1500);
    EXPECT_FALSE(link->timersRunning());
}

// Two ticks bring exactly one attempt, and six more while connected neither connect nor close.
TEST_F(AlarmLinkFixture, ConnectedLinkIsLeftAloneUntilItDrops) {
    link->connectionTick();
    link->connectionTick(); // the attempt
    ASSERT_EQ(socket.connectCalls, 1);
    linkUp();
    const int closes = socket.closeCalls;
    for (int i = 0; i < 6; ++i)
        link->connectionTick();
    EXPECT_EQ(socket.connectCalls, 1);
    EXPECT_EQ(socket.closeCalls, closes);
    EXPECT_EQ(link->caption(), kConnectedAna);

    // The server goes away: the caption says so at once, the next due tick
    // closes and connects again.
    socket.setState(StreamSocket::State::Closed);
    // A caption tick reports the drop at once, without waiting for a connection tick.
    link->captionTick();
    EXPECT_EQ(link->caption(), kConnecting);
    // The second of these two ticks is due and makes the second attempt.
    link->connectionTick();
    link->connectionTick();
    EXPECT_EQ(socket.connectCalls, 2);
}

TEST_F(AlarmLinkFixture, CaptionsFollowTheSocketAndTheUser) {
    // Only changes are announced.
    link->captionTick();
    EXPECT_TRUE(captions.isEmpty());
    linkUp();
    link->captionTick();
    link->captionTick();
    link->setUser(QStringLiteral("op1"));
    socket.setState(StreamSocket::State::Connecting);
    link->captionTick();
    // The repeated caption tick adds nothing; setUser announces the new login at once, and the
    // last tick announces the drop to connecting.
    EXPECT_EQ(captions,
              QStringList({kConnectedAna,
                           QStringLiteral("Visor de Alarmas - Conectado - User Login: {op1}"),
                           kConnecting}));
}

TEST_F(AlarmLinkFixture, RecordsForThisUserAcrossSplitArrivals) {
    linkUp();
    WireRecord mine;
    mine.variable = QStringLiteral("caldera");
    mine.users = QStringLiteral("op1,ANA,");
    mine.value = QStringLiteral("Señal baja"); // beyond ASCII: one byte on the wire
    WireRecord theirs;
    theirs.variable = QStringLiteral("horno");
    theirs.users = QStringLiteral("op2,");
    const QString text = theirs.text() + mine.text() + record("tanque1");
    // Cutting after 1 character, a third of the text, and all but the last character checks that
    // no split position loses a record.
    for (const qsizetype cut : {qsizetype(1), text.size() / 3, text.size() - 1}) {
        SCOPED_TRACE(cut);
        AlarmTable fresh;
        // A fresh table for each cut; size 3 is the empty row 0 plus caldera and tanque1.
        table = fresh;
        socket.feed(text.left(cut));
        socket.feed(text.mid(cut));
        EXPECT_EQ(table.find("horno"), -1);
        const int caldera = table.find("caldera");
        ASSERT_GE(caldera, 1);
        EXPECT_EQ(table.at(caldera).Valor, "Señal baja");
        // The user list is stored exactly as sent, upper case kept.
        EXPECT_EQ(table.at(caldera).USERS_Destino, "op1,ANA,");
        ASSERT_GE(table.find("tanque1"), 1);
        EXPECT_EQ(table.size(), 3);
        EXPECT_TRUE(link->receiver().cutter().tail().isEmpty());
    }
}

TEST_F(AlarmLinkFixture, ReconnectionDropsTheUnfinishedRecord) {
    linkUp();
    // Twenty characters with no separator stay as the unfinished tail.
    const QString half = record("viejo").left(20);
    socket.feed(half);
    ASSERT_EQ(link->receiver().cutter().tail(), half);
    socket.setState(StreamSocket::State::Closed);
    link->connectionTick();
    // The due tick closes the stale socket and connects again, and that clears the tail.
    link->connectionTick(); // closes and connects again
    ASSERT_EQ(socket.connectCalls, 1);
    EXPECT_TRUE(link->receiver().cutter().tail().isEmpty());
    linkUp();
    socket.feed(record("nuevo"));
    const int row = table.find("nuevo");
    ASSERT_GE(row, 1);
    EXPECT_EQ(table.at(row).Activa, 4);
    // The old fragment never joins the new record.
    EXPECT_EQ(table.find("viejo"), -1);
}

struct AcknowledgeSendCase {
    std::string name;
    const char* activa;
    const char* acknowledgedBy;
    StreamSocket::State state;
    const char* onlyActive; // "VER_SOLO_ACTIVAS"
    QString frame;          // what went out, empty for nothing
    QString notice;         // "text / title", empty for none
    bool markedLocally;
    friend void PrintTo(const AcknowledgeSendCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmLinkAcknowledge : public AlarmLinkFixture,
                             public ::testing::WithParamInterface<AcknowledgeSendCase> {};

TEST_P(AlarmLinkAcknowledge, OneAlarm) {
    const AcknowledgeSendCase& c = GetParam();
    // The settings file gets the VER_SOLO_ACTIVAS line that the acknowledgement path reads.
    writeSettings(QByteArray("VER_SOLO_ACTIVAS=") + c.onlyActive + "\r\n");
    // The record is fed while connected, and only then is the socket put in the case's state.
    socket.setState(StreamSocket::State::Connected);
    socket.feed(record("tanque1", c.activa, "3", c.acknowledgedBy));
    const int id = table.find("tanque1");
    ASSERT_GE(id, 1);
    socket.setState(c.state);

    // The call returns true exactly when a frame is expected to go out.
    EXPECT_EQ(link->Enviar_Trama_Reconocimiento(id), !c.frame.isEmpty());
    DrainAudit(); // the frame goes once its audit entry is on disk
    EXPECT_EQ(socket.sent.join(QString()), c.frame);
    EXPECT_EQ(notices.join(QStringLiteral("; ")), c.notice);
    // The row is marked locally only in the case with VER_SOLO_ACTIVAS=0; with 1 the row waits for
    // the server's answer.
    EXPECT_EQ(table.at(id).isAcknowledged(), c.markedLocally);
}

const auto kConnected = StreamSocket::State::Connected;

// Inactive and already-acknowledged alarms get a notice titled "Atencion"; a socket that is not
// connected gives an error notice with an empty title.
INSTANTIATE_TEST_SUITE_P(
    , AlarmLinkAcknowledge,
    ::testing::Values(AcknowledgeSendCase{"sent_left_to_the_server", "4", "", kConnected, "1",
                                          "tanque1|ana|", "", false},
                      AcknowledgeSendCase{"sent_and_marked_when_all_are_listed", "4", "op1,",
                                          kConnected, "0", "tanque1|ana|", "", true},
                      AcknowledgeSendCase{"inactive", "5", "", kConnected, "0", "",
                                          "Alarma No activa / Atencion", false},
                      AcknowledgeSendCase{"already_by_this_user", "4", "op1,ana,", kConnected, "0",
                                          "", "Ya reconocida por usted / Atencion", false},
                      AcknowledgeSendCase{"link_down", "4", "", StreamSocket::State::Connecting,
                                          "0", "", "Error al enviar Reconocimiento / ", false},
                      AcknowledgeSendCase{"link_closed", "4", "", StreamSocket::State::Closed, "0",
                                          "", "Error al enviar Reconocimiento / ", false}),
    CaseName());

TEST_F(AlarmLinkFixture, AcknowledgingTwiceSendsOnce) {
    linkUp();
    socket.feed(record("tanque1"));
    const int id = table.find("tanque1");
    // The first call sends the frame but, with default settings, does not mark the row.
    EXPECT_TRUE(link->Enviar_Trama_Reconocimiento(id));
    // The server answers with the alarm acknowledged by this user.
    socket.feed(record("tanque1", "4", "1", "ana,"));
    // Once the server's record lists "ana,", the second call refuses and shows a notice instead of
    // sending again.
    EXPECT_FALSE(link->Enviar_Trama_Reconocimiento(id));
    DrainAudit();
    EXPECT_EQ(socket.sent, QStringList({"tanque1|ana|"}));
    EXPECT_EQ(notices, QStringList({"Ya reconocida por usted / Atencion"}));
}

// An acknowledgement is audited before its frame goes out; one the link
// cannot carry is audited as refused.
TEST_F(AlarmLinkFixture, AcknowledgementsAreAudited) {
    linkUp();
    socket.feed(record("tanque1") + record("tanque2"));
    int entriesWhenSent = -1;
    // The hook records how many audit entries exist at the moment of sending, and 1 shows the
    // entry was written first.
    socket.onSend = [&] { entriesWhenSent = int(audit().size()); };
    EXPECT_TRUE(link->Enviar_Trama_Reconocimiento(table.find("tanque1")));
    DrainAudit();
    EXPECT_EQ(entriesWhenSent, 1);
    socket.setState(StreamSocket::State::Closed);
    // A closed socket refuses the send, which is audited as refused with the reason "sin
    // conexion".
    EXPECT_FALSE(link->Enviar_Trama_Reconocimiento(table.find("tanque2")));
    DrainAudit(); // the entries are synced off this thread

    const QList<QJsonObject> entries = audit();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]["event"], "acknowledge");
    EXPECT_EQ(entries[0]["user"], "ana");
    EXPECT_EQ(entries[0]["target"], "tanque1");
    EXPECT_EQ(entries[1]["event"], "refused");
    EXPECT_EQ(entries[1]["detail"], "acknowledge: sin conexion");
    EXPECT_EQ(entries[1]["target"], "tanque2");
}

TEST_F(AlarmLinkFixture, NoAlarmInTheRowSendsNothing) {
    linkUp();
    // Row 0 is empty, and -1 and 5 hold nothing; each refusal raises its own notice, which gives
    // three notices.
    for (const int id : {0, -1, 5})
        EXPECT_FALSE(link->Enviar_Trama_Reconocimiento(id)) << id;
    EXPECT_TRUE(socket.sent.isEmpty());
    EXPECT_EQ(notices.size(), 3);
}

} // namespace

} // namespace qarn
