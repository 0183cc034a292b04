#include "AlarmWire.h"
#include "alarms/AlarmLinkPacing.h"
#include "alarms/AlarmReceiver.h"
#include "alarms/AlarmTable.h"
#include "core/EventLog.h"
#include "core/ProgramFolder.h"
#include "link/QtPrinting.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Which of the first ticks bring an attempt, for a link that stays down.
QString attempts(int intervals, int ticks, bool connected = false) {
    AlarmLinkPacing pacing(intervals);
    QString marks;
    for (int i = 0; i < ticks; ++i)
        marks += pacing.tick(connected) ? QLatin1Char('C') : QLatin1Char('.');
    return marks;
}

TEST(AlarmLinkPacing, AttemptEveryIntervalsTicksWhileDown) {
    EXPECT_EQ(attempts(2, 8), ".C.C.C.C");
    EXPECT_EQ(attempts(3, 9), "..C..C..C");
    EXPECT_EQ(attempts(1, 3), "CCC");
    // A count below one would never connect: it acts as one.
    EXPECT_EQ(attempts(0, 3), "CCC");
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
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName(QStringLiteral("alarmtest"));
    }
    QString eventLog() const {
        const EventLog log(dir.path(), QStringLiteral("alarmtest"));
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
    EXPECT_EQ(receiver.receive(text, "ana"), 1);
    EXPECT_EQ(receiver.receive(record("bad3", "", "z"), "ana"), 0);
    EXPECT_GE(table.find("good"), 0);
    QString log = eventLog();
    EXPECT_EQ(log.count("Registro de alarma descartado"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("bad1")) << log.toStdString();

    receiver.connectionOpened();
    receiver.receive(record("bad4", "", "w"), "ana");
    log = eventLog();
    EXPECT_EQ(log.count("Registro de alarma descartado"), 2) << log.toStdString();
    EXPECT_TRUE(log.contains("bad4")) << log.toStdString();
}

TEST_F(AlarmReceiverTest, DiscardedTailIsLogged) {
    receiver.cutter().setTailLimit(30);
    receiver.receive(QString(40, 'x'), "ana");
    EXPECT_TRUE(eventLog().contains("Buffer de alarmas excedido, caracteres descartados: 40"));
}

} // namespace

} // namespace qarn
