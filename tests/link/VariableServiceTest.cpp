/*
 * Tests the VariableService layer on a connection manager fixture. Reads resolve names against the
 * table filled in SetUp, giving numbers as doubles and text as strings, and bad references go to a
 * recording error reporter. Writes become Write#name#value#FinWrite# frames that leave only once
 * their audit entry is synced, so tests call DrainAudit before checking the socket. Value writes
 * always go out, but other fields only when the new text differs from the table. Orders made while
 * disconnected are refused, audited and announced through orderRefused, and they are not kept for
 * later.
 */
#include "link/VariableService.h"
#include "ConnectionManagerFixture.h"
#include "core/AuditTrail.h"
#include "link/ErrorReporter.h"

namespace qarn {

namespace {

// Keeps each report as "origin|description|code" so a test can compare the whole sequence of
// reports with one QStringList.
struct RecordingReporter : ErrorReporter {
    void reportError(const QString& origin, const QString& description,
                     const QString& code) override {
        entries << origin + "|" + description + "|" + code;
    }
    QStringList entries;
};

class VariableServiceTest : public ConnectionManagerFixture {
protected:
    void SetUp() override {
        ConnectionManagerFixture::SetUp();
        // Full sync record for id 0 named tank1 with value 12.5 and status 5. The loop and the
        // extra append pad the other slots with empty text, which is why tank1.desc later reads as
        // an empty string.
        QStringList e{"0", "tank1", "12.5", "5"};
        for (int i = 2; i < 31; ++i)
            e << QString();
        e << QString();
        link->table().desglozarVariable_ModoSincronizar(e.join('#'));
        // The short name.field form brings in valve at id 1 with the text OPEN as its value.
        link->table().desglozarVariable_ModoSincronizar("1#valve.value#OPEN#5#");
        // Sets tank1's hha to 90, the old value that later writes of hha are compared against.
        link->table().desglozarVariable_ModoNormal("0#tank1.hha#90#5#");
        service = std::make_unique<VariableService>(*link);
        service->setErrorReporter(&reporter);
        // Orders are sent only while the socket reports Connected; the refusal tests close it
        // again.
        socket.setState(StreamSocket::State::Connected);
    }

    std::unique_ptr<VariableService> service;
    RecordingReporter reporter;
};

TEST_F(VariableServiceTest, ReadsNumbersAsNumbersAndTextAsText) {
    EXPECT_EQ(service->leerVariable("tank1"), QVariant(12.5));
    // Names match in any case, and a bare name reads the same as its VALUE field.
    EXPECT_EQ(service->leerVariable("TANK1.VALUE"), QVariant(12.5));
    EXPECT_EQ(service->leerVariable("tank1.hha"), QVariant(90.0));
    EXPECT_EQ(service->leerVariable("valve"), QVariant(QString("OPEN")));
    // An empty stored field reads as an empty string; only an empty name reads invalid, and it
    // reports nothing.
    EXPECT_EQ(service->leerVariable("tank1.desc"), QVariant(QString()));
    EXPECT_FALSE(service->leerVariable("").isValid());
    EXPECT_TRUE(reporter.entries.isEmpty());
}

TEST_F(VariableServiceTest, BadReferencesAreReportedAndReadEmpty) {
    // Three kinds of failure: a name with two dots, an unknown name, and a field absent from the
    // field map. Each reads invalid and adds one report with an empty code.
    EXPECT_FALSE(service->leerVariable("a.b.c").isValid());
    EXPECT_FALSE(service->leerVariable("nada").isValid());
    EXPECT_FALSE(service->leerVariable("tank1.tipo").isValid());
    EXPECT_EQ(reporter.entries,
              (QStringList{
                  "Error Funcion: Leer Variable|No existe la variable, error en el nombre a.b.c|",
                  "Error Funcion: Leer Variable|No existe la variable nada|",
                  "Error Funcion: Leer Variable|Error al leer tank1\nError en: tipo|"}));
}

TEST_F(VariableServiceTest, WritesValuesAlwaysAndOtherFieldsOnlyWhenChanged) {
    service->escribirVariable("tank1", 12.5);
    service->escribirVariable("tank1", 12.5);
    // 90 equals the table's hha, so this write sends nothing, while the equal value writes above
    // both go out.
    service->escribirVariable("tank1.hha", 90);
    service->escribirVariable("tank1.hha", 95);
    service->escribirVariable("valve", QString("CLOSE"));
    DrainAudit(); // each order goes once its audit entry is on disk
    EXPECT_EQ(socket.takeSent(), "Write#tank1.VALUE#12.5#FinWrite#Write#tank1.VALUE#12.5#FinWrite#"
                                 "Write#tank1.hha#95#FinWrite#Write#valve.VALUE#CLOSE#FinWrite#");
    // The table changes only when the server answers.
    EXPECT_EQ(service->leerVariable("tank1.hha"), QVariant(90.0));
}

TEST_F(VariableServiceTest, BadWritesAreReportedAndSendNothing) {
    // The write message keeps the dot in ".tipo", unlike the read message for the same field.
    service->escribirVariable("tank1.tipo", 1);
    service->escribirVariable("nada", 1);
    EXPECT_EQ(socket.takeSent(), "");
    EXPECT_EQ(reporter.entries,
              (QStringList{"Error Funcion: Escribir Variable|Error al leer tank1\nError en: .tipo|",
                           "Error Funcion: Escribir Variable|No existe la variable nada|"}));
}

TEST_F(VariableServiceTest, OrdersAreAuditedBeforeTheyGoOut) {
    // The entry must be on disk when the frame is written.
    int entriesWhenSent = -1;
    // onSend runs as a frame reaches the socket, capturing how many audit entries are already on
    // disk at that moment.
    socket.onSend = [&] { entriesWhenSent = int(audit().size()); };
    {
        // While this AuditOrigin lives, entries carry display "Tanques"; the execute order made
        // after the block has no display.
        const AuditOrigin origin("Tanques");
        service->escribirVariable("tank1.hha", 95);
    }
    DrainAudit();
    EXPECT_EQ(entriesWhenSent, 1);
    service->ejecutarFuncion("ArrancarBomba");
    service->escribirVariable("tank1.hha", 90); // unchanged: neither sent nor audited
    DrainAudit();
    EXPECT_EQ(socket.takeSent(), "Write#tank1.hha#95#FinWrite#[EXECUTE]ArrancarBomba[/EXECUTE]");
    const QList<QJsonObject> entries = audit();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]["event"], "write");
    EXPECT_EQ(entries[0]["target"], "tank1.hha");
    // Old and new values are audited as text, not numbers.
    EXPECT_EQ(entries[0]["old"], "90");
    EXPECT_EQ(entries[0]["new"], "95");
    EXPECT_EQ(entries[0]["display"], "Tanques");
    EXPECT_EQ(entries[1]["event"], "execute");
    EXPECT_EQ(entries[1]["target"], "ArrancarBomba");
    EXPECT_FALSE(entries[1].contains("display"));
}

TEST_F(VariableServiceTest, OrdersWhileNotConnectedAreRefusedAuditedAndTold) {
    socket.setState(StreamSocket::State::Closed);
    QStringList refused;
    QObject::connect(link.get(), &ConnectionManager::orderRefused,
                     [&](const QString& order) { refused << order; });
    service->escribirVariable("tank1", 1);
    service->ejecutarFuncion("f");
    EXPECT_EQ(socket.takeSent(), "");
    EXPECT_TRUE(reporter.entries.isEmpty());
    // A refused write is described as "target = value", and a function as its [EXECUTE] prefix and
    // name.
    EXPECT_EQ(refused, (QStringList{"tank1.VALUE = 1", "[EXECUTE]f"}));
    EXPECT_TRUE(eventLog().contains("Orden no enviada: sin conexi"));
    DrainAudit(); // the entries are synced off this thread
    const QList<QJsonObject> entries = audit();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]["event"], "refused");
    EXPECT_EQ(entries[0]["detail"], "write: sin conexion");
    EXPECT_EQ(entries[0]["target"], "tank1.VALUE");
    EXPECT_EQ(entries[1]["detail"], "execute: sin conexion");

    // Nothing was kept for later: the link coming back sends nothing.
    socket.setState(StreamSocket::State::Connected);
    // If refused orders had been queued, this reconnecting tick would send them.
    link->connectionTick();
    EXPECT_FALSE(socket.takeSent().contains("Write"));
}

TEST_F(VariableServiceTest, AnOrderWhoseLinkFellBeforeItsTurnIsRefusedAfterAll) {
    QStringList refused;
    QObject::connect(link.get(), &ConnectionManager::orderRefused,
                     [&](const QString& order) { refused << order; });
    // The write is accepted while connected, so its write entry is audited. Because the socket
    // closes before the entry is back from disk, the send is refused at that point and a second,
    // refused entry follows.
    service->escribirVariable("tank1", 3);
    socket.setState(StreamSocket::State::Closed); // before the entry came back from the disk
    DrainAudit();
    EXPECT_EQ(socket.takeSent(), "");
    EXPECT_EQ(refused, QStringList{"tank1.VALUE = 3"});
    const QList<QJsonObject> entries = audit();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]["event"], "write");
    EXPECT_EQ(entries[1]["event"], "refused");
    EXPECT_EQ(entries[1]["detail"], "write: sin conexion");
}

// Doubles go out with a dot separator and no trailing zeros (3.0 becomes "3"); ints and strings
// pass through as text.
TEST(VariableServiceText, NumbersTravelInTheInvariantFormat) {
    EXPECT_EQ(VariableService::valueText(12.5), "12.5");
    EXPECT_EQ(VariableService::valueText(3.0), "3");
    EXPECT_EQ(VariableService::valueText(-0.1), "-0.1");
    EXPECT_EQ(VariableService::valueText(7), "7");
    EXPECT_EQ(VariableService::valueText(QString("x")), "x");
}

} // namespace

} // namespace qarn
