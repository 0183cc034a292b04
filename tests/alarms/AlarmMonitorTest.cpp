// The alarm monitor as the station and display scripts drive it: over a
// scripted socket and a player that plays nothing.
#include "alarms/AlarmMonitor.h"
#include "AlarmWire.h"
#include "alarms/AlarmHorn.h"
#include "alarms/AlarmLink.h"
#include "alarms/AlarmTable.h"
#include "alarms/AlarmTableObserver.h"
#include "alarms/LstViewAlarmas.h"
#include "core/Configuracion.h"
#include "core/IniFile.h"
#include "link/ProgramFolderFixture.h"
#include "script/QtHostObject.h"
#include "support/CaseName.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStreamSocket.h"
#include "vbscript/ScriptHost.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

namespace qarn {

namespace {

// Each test gets a fresh "plant/" folder inside the fixture's program folder. It also gets a
// monitor built over a FakeStreamSocket and a FakeMediaPlayer, and a list of every notice text the
// monitor raises.
class AlarmMonitorTest : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        project = folder() + QStringLiteral("/plant/");
        QDir().mkpath(project);
        // The monitor takes ownership of the fake socket. The raw pointer kept in `socket` is how
        // tests feed arrivals and read sent frames, and it stays valid only while `monitor` lives.
        auto fake = std::make_unique<FakeStreamSocket>();
        socket = fake.get();
        // Any connect attempt on this socket ends Connected, which is why start() can assert
        // connected() right after reconnect().
        socket->connectLeadsTo = StreamSocket::State::Connected;
        // The player reports into the fixture's `player` state, so tests can read player.fileName,
        // player.commands and player.playing, and can set player.opens before start().
        monitor = std::make_unique<AlarmMonitor>(std::move(fake),
                                                 std::make_unique<FakeMediaPlayer>(player));
        // Only the notice text is collected. The second argument is ignored, and the tests compare
        // texts only.
        QObject::connect(monitor.get(), &AlarmMonitor::noticeRequested,
                         [this](const QString& text, const QString&) { notices << text; });
    }

    // Loaded and connected as the logged-in user.
    void start(const QString& user = QStringLiteral("ana")) {
        // Set before loading and connecting, so records arriving after start() are filtered
        // against this user.
        monitor->setUser(user);
        // Loaded with false. The one test that passes true expects the link timers to be running
        // afterwards, so here the link is driven by hand through reconnect() and captionTick().
        monitor->load(project, false);
        monitor->link().reconnect();
        monitor->link().captionTick();
        ASSERT_TRUE(monitor->link().connected());
        // Whatever the connect sequence sent is taken off the socket. Later checks on `sent` then
        // see only the frames the test itself causes.
        socket->takeSent();
    }

    // Feeds exactly one wire record as one arrival. The defaults, activa "4" with reconocida "3",
    // mean an active alarm waiting for acknowledgement. Empty `users` reaches every user, as
    // "for_all" in AnotherUserStartsTheTableAgainAndReconnects shows.
    void arrive(const QString& variable, const char* activa = "4", const char* reconocida = "3",
                const char* acknowledgedBy = "", const char* users = "") {
        WireRecord w;
        w.variable = variable;
        w.activa = QString::fromLatin1(activa);
        w.reconocida = QString::fromLatin1(reconocida);
        w.acknowledgedBy = QString::fromLatin1(acknowledgedBy);
        w.users = QString::fromLatin1(users);
        socket->feed(w.text());
    }

    QString project;
    FakeStreamSocket* socket = nullptr;
    // Declared before `monitor`, so it is destroyed after the monitor and its player.
    FakeMediaPlayerState player;
    std::unique_ptr<AlarmMonitor> monitor;
    QStringList notices;
};

// Eight arrivals give six rows. "unplugged" (activa 13) is hidden once disconnected variables are
// not shown, and "others" is addressed only to luis. Of the six rows, only high, low and anabel
// are sent. "seen" has reconocida 1, "mine" lists ana as acknowledger and "cleared" (activa 5) is
// no longer active. "anabel," does not count as ana, so acknowledger names match whole, not as
// prefixes.
TEST_F(AlarmMonitorTest, AcknowledgeAllSendsOneFrameForEachAlarmThatWaits) {
    // Inactive alarms listed too, so that every state is in the list.
    Configuracion::WriteDisplaySetting("VER_SOLO_ACTIVAS", "0");
    Configuracion::WriteDisplaySetting("VER_VARIABLES_EN_ESTADO_DESCONEXION", "0");
    start();
    arrive("high");                          // active, waiting: sent
    arrive("low", "1", "0");                 // active, new: sent
    arrive("seen", "3", "1", "luis,");       // acknowledged already
    arrive("mine", "3", "3", "luis,ana,");   // this user acknowledged it
    arrive("cleared", "5", "3");             // no longer active: refused, no box
    arrive("unplugged", "13", "3");          // filtered out of the list
    arrive("others", "4", "3", "", "luis,"); // for another user: never arrived
    arrive("anabel", "4", "3", "anabel,");   // another user's name, not this one's
    ASSERT_EQ(monitor->list().rowCount(), 6);

    EXPECT_EQ(monitor->acknowledgeAll(), 3);
    DrainAudit(); // each frame goes once its audit entry is on disk
    // Each acknowledgement frame is the variable, then the logged-in user, each followed by '|'.
    EXPECT_EQ(socket->sent, (QStringList{"high|ana|", "low|ana|", "anabel|ana|"}));
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    // Listing inactive alarms, the rows show the acknowledgement at once.
    EXPECT_TRUE(monitor->table().at(monitor->table().find("high")).isAcknowledged());
}

// Two waiting alarms over a closed socket: nothing is sent, the count is 0, and the failure is
// reported in a single notice rather than one per alarm.
TEST_F(AlarmMonitorTest, AcknowledgeAllOverADownLinkSaysSoOnce) {
    start();
    arrive("high");
    arrive("low");
    socket->setState(StreamSocket::State::Closed);
    EXPECT_EQ(monitor->acknowledgeAll(), 0);
    EXPECT_TRUE(socket->sent.isEmpty());
    EXPECT_EQ(notices, QStringList{"Error al enviar Reconocimiento"});
}

// The monitor is exposed to VBScript as Visor_Alarmas, and scripts reach its operations through
// the Qt object wrapper by their Spanish names.
TEST_F(AlarmMonitorTest, ScriptsCallItsOperationsByName) {
    start();
    arrive("TK1_NIVEL");
    vbs::ScriptHost host;
    ASSERT_TRUE(host.addObject("Visor_Alarmas", wrapQObject(monitor.get())));
    ASSERT_TRUE(host.addCode("Dim id\nid = Visor_Alarmas.DevolverID(\"TK1_NIVEL\")\n"
                             "Visor_Alarmas.Enviar_Trama_Reconocimiento id\n"))
        << host.lastError().description;
    DrainAudit();
    EXPECT_EQ(socket->takeSent(), "TK1_NIVEL|ana|");

    vbs::Variant count;
    ASSERT_TRUE(host.eval("Visor_Alarmas.activeUnacknowledged", count));
    // Sending the acknowledgement does not change the table, so the alarm still counts until the
    // server echoes the record back acknowledged.
    EXPECT_EQ(vbs::ToString(count), "1"); // the server has not answered yet
    // The arguments are positional. Here Activa 2, Reconocida 3, value "4.5" and the activation
    // time are given, and the empty strings fill the other fields.
    ASSERT_TRUE(host.addCode("Visor_Alarmas.Actualizar_Alarma \"TK2\", \"Nivel T-2\", \"\", \"\", "
                             "\"\", 2, 3, \"4.5\", \"2026-12-13 08:00:00\", \"\", \"\", \"\", "
                             "\"\"\n"))
        << host.lastError().description;
    const int id = monitor->table().find("TK2");
    // find() returns a positive id for a known variable; the banner test shows id 0 standing for
    // no alarm.
    ASSERT_GT(id, 0);
    EXPECT_EQ(monitor->table().at(id).Activa, 2);
    EXPECT_EQ(monitor->table().at(id).Hr_Activacion, QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    ASSERT_TRUE(host.eval("Visor_Alarmas.Caption", count));
    // The caption joins the window name, the link state and the logged-in user in braces.
    EXPECT_EQ(vbs::ToString(count), "Visor de Alarmas - Conectado - User Login: {ana}");
}

// Changing the user empties the list and the count, then reconnects once more so the server
// resends everything. The resent records are filtered again for the new user: "ana,luis," reaches
// luis, while "ana," does not.
TEST_F(AlarmMonitorTest, AnotherUserStartsTheTableAgainAndReconnects) {
    start("ana");
    arrive("for_ana", "4", "3", "", "ana,");
    arrive("for_all");
    ASSERT_EQ(monitor->list().rowCount(), 2);
    const int connects = socket->connectCalls;

    monitor->setUser("luis");
    EXPECT_EQ(monitor->list().rowCount(), 0);
    EXPECT_EQ(monitor->activeUnacknowledged(), 0);
    EXPECT_EQ(socket->connectCalls, connects + 1) << "the server must send every alarm again";
    arrive("for_ana", "4", "3", "", "ana,");
    arrive("for_luis", "4", "3", "", "ana,luis,");
    EXPECT_EQ(monitor->list().rowCount(), 1);

    // Nobody logged in: every alarm is taken, as a destination contains the
    // empty name.
    monitor->setUser("");
    arrive("for_ana", "4", "3", "", "ana,");
    arrive("for_luis", "4", "3", "", "luis,");
    // With the empty user, both records are taken, whatever their destinations.
    EXPECT_EQ(monitor->list().rowCount(), 2);
}

// New link settings move the live socket to the new host and port and store the port in the
// settings file. Applying identical settings again triggers no further connect.
TEST_F(AlarmMonitorTest, NewServerAddressAppliesToTheRunningLink) {
    start();
    AlarmLinkSettings moved = monitor->linkSettings();
    moved.host = "10.0.0.7";
    moved.port = "2001";
    monitor->setLinkSettings(moved);
    EXPECT_EQ(socket->lastHost, "10.0.0.7");
    EXPECT_EQ(socket->lastPort, 2001);
    const QString settings = Configuracion::settingsFile();
    EXPECT_EQ(ReadIniValue(settings, "Cliente_Qarn_Monitor_De_Alarmas",
                           "Config_Puerto_ServidorDeAlarmas", ""),
              "2001");

    // The same address again keeps the connection it has.
    const int connects = socket->connectCalls;
    monitor->setLinkSettings(moved);
    EXPECT_EQ(socket->connectCalls, connects);
}

// Both records arrive in one feed, newer first. The banner still picks T2 by its later activation
// time (08:05 against 08:00), not by arrival order. Its text is the variable, " - ", then the
// description.
TEST_F(AlarmMonitorTest, BannerFollowsTheNewestAlarmThatWaits) {
    start();
    QSignalSpy changed(monitor.get(), &AlarmMonitor::alarmsChanged);
    WireRecord older;
    older.variable = "T1";
    older.activation = "2026-12-13 08:00:00";
    WireRecord newer;
    newer.variable = "T2";
    newer.activation = "2026-12-13 08:05:00";
    socket->feed(newer.text() + older.text());
    EXPECT_EQ(monitor->activeUnacknowledged(), 2);
    EXPECT_EQ(monitor->newestUnacknowledged().text, "T2 - T2 alto");
    EXPECT_EQ(monitor->newestUnacknowledged().time, QDateTime(QDate(2026, 12, 13), QTime(8, 5)));
    EXPECT_GE(changed.count(), 2);

    // Acknowledging T2 (reconocida 1) leaves T1 as the newest waiting alarm. Clearing T1 (activa
    // 5) then leaves none, and the banner id falls to 0.
    newer.reconocida = "1";
    socket->feed(newer.text());
    EXPECT_EQ(monitor->activeUnacknowledged(), 1);
    EXPECT_EQ(monitor->newestUnacknowledged().text, "T1 - T1 alto");
    older.activa = "5";
    socket->feed(older.text());
    EXPECT_EQ(monitor->activeUnacknowledged(), 0);
    EXPECT_EQ(monitor->newestUnacknowledged().id, 0);
}

// What arrives while a record is being applied (events run inside a message
// box or while the alarm sound opens) is applied after the records before it.
TEST_F(AlarmMonitorTest, ArrivalDuringAnUpdateKeepsTheServersOrder) {
    start();
    // Reenters the socket from inside the table's change notification, as a message box or sound
    // dialog would let events run.
    struct Interloper : AlarmTableObserver {
        std::function<void()> onFirstChange;
        void alarmAboutToBeAdded(int) override {}
        void alarmAdded(int) override {}
        void alarmChanged(int) override {
            // std::exchange clears the callback before calling it, so the alarmChanged raised by
            // the nested feed cannot fire it a second time.
            if (auto once = std::exchange(onFirstChange, nullptr)) once();
        }
    } interloper;
    WireRecord later;
    later.variable = "T1";
    later.activa = "3";
    interloper.onFirstChange = [&] { socket->feed(later.text()); };
    monitor->table().addObserver(&interloper);
    WireRecord first, second;
    first.variable = second.variable = "T1";
    first.activa = "4";
    second.activa = "5";
    // "first" and "second" arrive together, and "later" is fed while one of them is being applied.
    // A final Activa of 3 shows that "later" was applied after "second", not between the two.
    socket->feed(first.text() + second.text());
    // Removed before the local observer goes out of scope, because the table belongs to the
    // fixture's monitor and outlives it.
    monitor->table().removeObserver(&interloper);
    EXPECT_EQ(monitor->table().at(monitor->table().find("T1")).Activa, 3)
        << "the record sent last is the one kept";
}

TEST_F(AlarmMonitorTest, UnloadStopsTheLinkAndEmptiesTheList) {
    monitor->setUser("ana");
    // Loading with true is what starts the link timers checked below.
    monitor->load(project, true);
    EXPECT_TRUE(monitor->link().timersRunning());
    monitor->link().reconnect();
    arrive("high");
    ASSERT_EQ(monitor->list().rowCount(), 1);
    // Unloading stops the timers, drops the connection and empties the list in one call.
    monitor->unload();
    EXPECT_FALSE(monitor->loaded());
    EXPECT_FALSE(monitor->link().timersRunning());
    EXPECT_FALSE(monitor->link().connected());
    EXPECT_EQ(monitor->list().rowCount(), 0);
}

// The audible alarm over a run of events: each step is one event and the
// sound it should leave ('S' repeating, '.' quiet).
struct HornCase {
    // Each event is applied, then one mark is recorded. Trace "asAb" → "S..S": T1 sounds, silence
    // quiets it, acknowledging T1 stays quiet, and the new T2 sounds again.
    std::string name;
    QString sound;          // the sound file setting
    std::string events;     // a: T1 goes off, b: T2 goes off, A/B: acknowledged,
                            // c: T1 clears, s: silence, u: another user logs in
    std::string soundAfter; // one mark per event
    friend void PrintTo(const HornCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmHornSequence : public AlarmMonitorTest,
                          public ::testing::WithParamInterface<HornCase> {};

TEST_P(AlarmHornSequence, SoundsWhileAnActiveAlarmWaits) {
    const HornCase& c = GetParam();
    // The sound file is written into the project's client settings before start(), so load() picks
    // it up.
    WriteIniValue(project + "Sis_ConfigClienteAlarma.ini", "Cliente_Qarn_Monitor_De_Alarmas",
                  "ConfigSonidoAlarma", c.sound);
    start();
    std::string marks;
    for (char event : c.events) {
        switch (event) {
        case 'a':
            arrive("T1");
            break;
        case 'b':
            arrive("T2");
            break;
        case 'A':
            arrive("T1", "4", "1", "ana,");
            break;
        case 'B':
            arrive("T2", "4", "1", "ana,");
            break;
        case 'c':
            arrive("T1", "5", "3");
            break;
        case 's':
            monitor->silence();
            break;
        case 'u':
            monitor->setUser("luis");
            break;
        }
        // Sampled after every event, including the ones that should change nothing.
        marks += monitor->horn().sounding() ? 'S' : '.';
    }
    EXPECT_EQ(marks, c.soundAfter);
    // A relative sound file name is resolved against the project folder. When the setting is
    // empty, nothing is opened, so the file name is not checked.
    if (!c.sound.isEmpty() && marks.find('S') != std::string::npos) {
        EXPECT_EQ(player.fileName, project + c.sound);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , AlarmHornSequence,
    ::testing::Values(HornCase{"sounds_until_acknowledged", "sirena.wav", "aA", "S."},
                      HornCase{"waits_for_every_alarm", "sirena.wav", "abAB", "SSS."},
                      HornCase{"clearing_unacknowledged_quiets_it", "sirena.wav", "ac", "S."},
                      HornCase{"silence_holds_until_the_next_alarm", "sirena.wav", "asAb", "S..S"},
                      HornCase{"silence_outlasts_acknowledgements", "sirena.wav", "absB", "SS.."},
                      HornCase{"same_alarm_again_is_not_new", "sirena.wav", "asa", "S.."},
                      HornCase{"another_user_quiets_it", "sirena.wav", "au", "S."},
                      HornCase{"no_sound_file_is_silent", "", "ab", ".."}),
    CaseName());

// Once the sound is playing, the repeat tick reopens it only after the player reports that it
// stopped. Silence then stops both playback and the repeat timer.
TEST_F(AlarmMonitorTest, HornRepeatsTheSoundOnceItEnded) {
    WriteIniValue(project + "Sis_ConfigClienteAlarma.ini", "Cliente_Qarn_Monitor_De_Alarmas",
                  "ConfigSonidoAlarma", "C:\\sonidos\\sirena.wav");
    start();
    arrive("T1");
    ASSERT_TRUE(monitor->horn().sounding());
    // A Windows absolute path keeps its place but comes out with forward slashes.
    EXPECT_EQ(player.fileName, "C:/sonidos/sirena.wav") << "an absolute path stays as it is";
    EXPECT_EQ(player.commands, (QStringList{"close", "open", "play"}));
    player.commands.clear();
    monitor->horn().repeatTick();
    EXPECT_TRUE(player.commands.isEmpty()) << "still playing";
    player.playing = false; // the sound ended
    monitor->horn().repeatTick();
    EXPECT_EQ(player.commands, (QStringList{"close", "open", "play"}));
    monitor->silence();
    EXPECT_FALSE(player.playing);
    EXPECT_FALSE(monitor->horn().repeatTimer().isActive());
}

// A sound that will not open leaves the horn quiet. The failure is logged once even though two
// alarms tried to sound.
TEST_F(AlarmMonitorTest, UnplayableSoundStaysQuietAndIsLoggedOnce) {
    WriteIniValue(project + "Sis_ConfigClienteAlarma.ini", "Cliente_Qarn_Monitor_De_Alarmas",
                  "ConfigSonidoAlarma", "roto.wav");
    player.opens = false;
    start();
    arrive("T1");
    arrive("T2");
    EXPECT_FALSE(monitor->horn().sounding());
    EXPECT_EQ(eventLog().count("No se puede reproducir el sonido de alarma: "), 1)
        << eventLog().toStdString();
}

// After loading a fresh folder, the sound key is present in the client settings file with an empty
// value, not absent: the read returns "" rather than the "<missing>" default.
TEST_F(AlarmMonitorTest, FreshProjectFolderGetsTheSoundKeyEmpty) {
    start();
    EXPECT_EQ(ReadIniValue(project + "Sis_ConfigClienteAlarma.ini",
                           "Cliente_Qarn_Monitor_De_Alarmas", "ConfigSonidoAlarma", "<missing>"),
              "");
    EXPECT_TRUE(QString::fromLatin1(testfiles::read(project + "Sis_ConfigClienteAlarma.ini"))
                    .contains("ConfigSonidoAlarma="));
}

} // namespace

} // namespace qarn
