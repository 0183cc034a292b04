// The alarm server's logic without sockets: which variables are in alarm, the
// records sent when they go off and clear, acknowledgements, and what a
// station gets when it connects.
#include "AlarmLoad.h"
#include "AlarmModel.h"
#include "AlarmSession.h"

#include "link/QtPrinting.h"

#include <gtest/gtest.h>

using namespace plantsim;

namespace {

// An analog variable T (0..100: limits lla 10, la 20, ha 80, hha 90) and a
// digital one D.
class AlarmServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        plant.setDeterministic(true);
        plant.addVariable("T", PlantModel::Kind::Constant, 0, 100, 10).fields[9] = "Nivel";
        plant.addVariable("D", PlantModel::Kind::Toggle, 0, 1, 10);
        set("T", "50");
        set("D", "0");
    }
    void set(const QString& reference, const QString& value) {
        ASSERT_TRUE(plant.write(reference, value)) << qPrintable(reference);
    }
    QString take() { return std::exchange(sent, QString()); }

    PlantModel plant;
    AlarmModel alarms{plant};
    QString sent;
    QList<Alarm> broadcast;
    AlarmSession session{alarms, [this](const QString& t) { sent += t; },
                         [this](const Alarm& a) { broadcast << a; }};
};

struct AlarmStateCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> writes; // reference, value
    const char* variable;
    bool inAlarm;
};

class AlarmStateTest : public AlarmServerTest,
                       public ::testing::WithParamInterface<AlarmStateCase> {};

TEST_P(AlarmStateTest, StatusDecidesTheAlarm) {
    for (const auto& [reference, value] : GetParam().writes)
        set(reference, value);
    EXPECT_EQ(AlarmModel::inAlarm(*plant.find(GetParam().variable)), GetParam().inAlarm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlarmStateTest,
    ::testing::Values(
        AlarmStateCase{"AnalogOk", {{"T", "50"}}, "T", false},
        AlarmStateCase{"AnalogHH", {{"T", "95"}}, "T", true},
        AlarmStateCase{"AnalogH", {{"T", "85"}}, "T", true},
        AlarmStateCase{"AnalogL", {{"T", "15"}}, "T", true},
        AlarmStateCase{"AnalogLL", {{"T", "5"}}, "T", true},
        AlarmStateCase{"AnalogDisconnected", {{"T.status", "13"}}, "T", true},
        AlarmStateCase{"AlarmsDisabled", {{"T.alarmhabilitada", "0"}, {"T", "95"}}, "T", false},
        AlarmStateCase{"DigitalOn", {{"D", "1"}}, "D", true},
        AlarmStateCase{"DigitalOff", {{"D", "0"}}, "D", false},
        AlarmStateCase{"DigitalActiveOnOff", {{"D.EsActivaEnOff", "1"}, {"D", "0"}}, "D", true},
        AlarmStateCase{
            "DigitalActiveOnOffIsOn", {{"D.EsActivaEnOff", "1"}, {"D", "1"}}, "D", false},
        AlarmStateCase{"DigitalNotAnAlarm", {{"D.EsAlarmaDigital", "0"}, {"D", "1"}}, "D", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlarmServerTest, EnteringAndLeavingAlarmGiveRecords) {
    EXPECT_TRUE(alarms.update().isEmpty());
    plant.step(); // 00:00:01
    set("T", "95");
    auto changed = alarms.update();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].line(), "|T|Nivel||1|Planta|4|3|95|2026-01-01 00:00:01||||");
    EXPECT_TRUE(alarms.update().isEmpty()); // nothing new: nothing sent

    plant.step();
    set("T", "85"); // from HH to H: still the same activation
    changed = alarms.update();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].line(), "|T|Nivel||1|Planta|3|3|85|2026-01-01 00:00:01||||");

    plant.step();
    set("T", "50");
    changed = alarms.update();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].line(),
              "|T|Nivel||1|Planta|5|3|50|2026-01-01 00:00:01|2026-01-01 00:00:03|||");
    EXPECT_EQ(alarms.alarms().size(), 1); // a cleared alarm is kept
}

TEST_F(AlarmServerTest, OnlyTheGivenVariablesAreLookedAt) {
    set("T", "95");
    set("D", "1");
    const auto changed = alarms.update({1});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].Variable, "D");
    EXPECT_EQ(changed[0].Activa, 9);
}

TEST_F(AlarmServerTest, DestinationComesFromTheUsersToNotify) {
    set("T.avisaruser", "op1,op2,");
    set("T", "95");
    set("D", "1"); // avisaruser "0": every user
    const auto changed = alarms.update();
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0].USERS_Destino, "op1,op2,");
    EXPECT_EQ(changed[1].USERS_Destino, "");
}

TEST_F(AlarmServerTest, AFieldHoldingTheSeparatorDoesNotShiftTheRecord) {
    set("T.desc", "a|b");
    set("T", "95");
    const auto changed = alarms.update();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].line().count('|'), 13);
}

struct AcknowledgementStep {
    QStringList arrivals;       // what the station sends, piece by piece
    const char* acknowledgedBy; // expected list afterwards
    int broadcasts;             // records sent to every station
};

TEST_F(AlarmServerTest, AcknowledgementsAddTheUserOnce) {
    set("T", "95");
    alarms.update();
    plant.step();
    const std::vector<AcknowledgementStep> steps = {
        {{"T|ana|"}, "ana,", 1},
        {{"T|ana|"}, "ana,", 0},                 // the same user again: nothing changes
        {{"X|ana|"}, "ana,", 0},                 // no such alarm
        {{"T|bo", "b|"}, "ana,bob,", 1},         // a frame in two pieces
        {{"T|anabel|T|"}, "ana,bob,anabel,", 1}, // one and a half frames
        {{"mariana|"}, "ana,bob,anabel,mariana,", 1},
    };
    for (const auto& step : steps) {
        broadcast.clear();
        for (const QString& piece : step.arrivals)
            session.receive(piece);
        SCOPED_TRACE(qPrintable(step.arrivals.join("")));
        EXPECT_EQ(broadcast.size(), step.broadcasts);
        const Alarm& a = alarms.alarms().at(0);
        EXPECT_EQ(a.User_Que_Reconocio, step.acknowledgedBy);
        EXPECT_EQ(a.Reconocida, Alarm::kAcknowledged);
        // The time of the first acknowledgement stays.
        EXPECT_EQ(a.Hr_Reconocida, QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)));
        if (!broadcast.isEmpty()) {
            EXPECT_EQ(broadcast.back(), a);
        }
    }
    EXPECT_EQ(take(), ""); // the session itself only passes the change on
    EXPECT_EQ(session.pendingCharacters(), 0);
    EXPECT_EQ(alarms.alarms().at(0).line(),
              "|T|Nivel||1|Planta|4|1|95|2026-01-01 00:00:00||2026-01-01 00:00:01|"
              "ana,bob,anabel,mariana,|");
}

TEST_F(AlarmServerTest, ANewActivationForgetsTheOldAcknowledgement) {
    set("T", "95");
    alarms.update();
    alarms.acknowledge("T", "ana");
    set("T", "50");
    alarms.update();
    EXPECT_EQ(alarms.alarms().at(0).Reconocida,
              Alarm::kAcknowledged); // cleared, still acknowledged
    set("T", "5");
    const auto changed = alarms.update();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].Reconocida, Alarm::kNotAcknowledged);
    EXPECT_EQ(changed[0].User_Que_Reconocio, "");
    EXPECT_FALSE(changed[0].Hr_Reconocida.isValid());
    EXPECT_FALSE(changed[0].Hr_DesActivacion.isValid());
}

TEST_F(AlarmServerTest, AConnectingStationGetsEveryAlarmInOneMessage) {
    session.start();
    EXPECT_EQ(take(), ""); // no alarms yet: nothing to send
    set("D", "1");
    set("T", "95");
    alarms.update();
    set("D", "0"); // cleared alarms are part of the burst too
    alarms.update();
    session.start();
    // In the order they went off; together, in the plant's order.
    EXPECT_EQ(take(), "|T|Nivel||1|Planta|4|3|95|2026-01-01 00:00:00||||"
                      "|D|D||1|Planta|5|3|0|2026-01-01 00:00:00|2026-01-01 00:00:00|||");
}

TEST_F(AlarmServerTest, PublishedRecordsGoOutTogether) {
    set("D", "1");
    set("T", "95");
    session.publish(alarms.update());
    EXPECT_EQ(take().count('|'), 26);
    session.publish({});
    EXPECT_EQ(take(), "");
}

TEST_F(AlarmServerTest, EndlessGarbageIsDropped) {
    session.receive(QString(AlarmSession::kBufferLimit + 1, 'x'));
    EXPECT_EQ(session.pendingCharacters(), 0);
}

TEST_F(AlarmServerTest, LoadAlarmsStandAndChurnWithoutTouchingThePlants) {
    set("T", "95");
    alarms.update();
    const Alarm plants = alarms.alarms().at(0);
    AlarmLoad load(alarms, 50, 7);
    load.raiseAll();
    ASSERT_EQ(alarms.alarms().size(), 51);
    for (int i = 0; i < 50; ++i) {
        const Alarm* a = alarms.find(AlarmLoad::nameOf(i));
        ASSERT_NE(a, nullptr) << i;
        EXPECT_TRUE(a->active());
        EXPECT_TRUE(a->Hr_Activacion.isValid());
        EXPECT_EQ(a->USERS_Destino, ""); // for every station
    }
    EXPECT_EQ(AlarmLoad::nameOf(0), "ALARMA00001");

    // Every change is a record with a status of its own; the plant's alarm
    // is never picked.
    int cleared = 0;
    for (int round = 0; round < 20; ++round) {
        QHash<QString, int> status;
        for (const Alarm& a : alarms.alarms())
            status[a.Variable] = a.Activa;
        const QList<Alarm> changed = load.churn(10);
        ASSERT_EQ(changed.size(), 10);
        for (const Alarm& a : changed) {
            EXPECT_TRUE(a.Variable.startsWith("ALARMA"));
            EXPECT_NE(a.Activa, status[a.Variable]);
            status[a.Variable] = a.Activa;
            if (!a.active()) {
                ++cleared;
                EXPECT_TRUE(a.Hr_DesActivacion.isValid());
            }
        }
    }
    EXPECT_GT(cleared, 0);
    EXPECT_EQ(*alarms.find("T"), plants);
    // Acknowledgements apply to load alarms as to the plant's.
    EXPECT_TRUE(alarms.acknowledge("ALARMA00003", "operador").has_value());
}

} // namespace
