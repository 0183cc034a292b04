/*
 * Tests AlarmTable, the row store for alarms keyed by variable name. Row 0 exists from the start
 * and holds an empty record. DevolverID returns a variable's row and appends a row holding only
 * the name when the variable is new; find looks up without adding; Actualizar_Alarma stores a
 * whole record in the row DevolverID gives. Observers hear a new row as adding, added, then
 * changed, and an update of an existing row as a single changed. The last test feeds wire text
 * through one AlarmRecordCutter, split at every position, and expects the same table each time.
 */
#include "alarms/AlarmTable.h"
#include "AlarmWire.h"
#include "alarms/AlarmRecordCutter.h"
#include "alarms/AlarmTableObserver.h"
#include "link/QtPrinting.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarn {

namespace {

// Writes down what the table told it, as a list would hear it.
class ObserverLog : public AlarmTableObserver {
public:
    // Each callback is logged with its row, so the exact order of notifications can be compared.
    void alarmAboutToBeAdded(int row) override {
        events.push_back("adding " + std::to_string(row));
    }
    void alarmAdded(int row) override { events.push_back("added " + std::to_string(row)); }
    void alarmChanged(int row) override { events.push_back("changed " + std::to_string(row)); }
    std::vector<std::string> events;
};

// Sets only the fields these tests look at; the defaults 1 and 3 give an active alarm that is not
// acknowledged.
AlarmRecord alarm(const QString& variable, qint16 activa = 1, qint16 reconocida = 3) {
    AlarmRecord r;
    r.Variable = variable;
    r.Activa = activa;
    r.Reconocida = reconocida;
    return r;
}

// An empty name finds row 0, so a look-up with no variable adds nothing and the size stays 1.
// hasRecord is false for that row.
TEST(AlarmTable, StartsWithOneEmptyRow) {
    AlarmTable table;
    EXPECT_EQ(table.size(), 1);
    EXPECT_EQ(table.at(0), AlarmRecord{});
    EXPECT_FALSE(table.hasRecord(0));
    EXPECT_EQ(table.DevolverID(QString()), 0);
    EXPECT_EQ(table.size(), 1);
}

TEST(AlarmTable, DevolverIDKeepsOneRowPerVariable) {
    AlarmTable table;
    EXPECT_EQ(table.DevolverID("tank1"), 1);
    EXPECT_EQ(table.DevolverID("tank2"), 2);
    EXPECT_EQ(table.DevolverID("tank1"), 1);
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(table.at(2).Variable, "tank2");
    // A look-up alone made the row; no record has filled it.
    EXPECT_FALSE(table.hasRecord(2));
}

// A different case and a trailing space each make a new row: row 0 plus tank1, TANK1 and "tank1 "
// gives 4.
TEST(AlarmTable, DevolverIDComparesExactly) {
    AlarmTable table;
    const int lower = table.DevolverID("tank1");
    EXPECT_NE(table.DevolverID("TANK1"), lower);
    EXPECT_NE(table.DevolverID("tank1 "), lower);
    EXPECT_EQ(table.size(), 4);
}

TEST(AlarmTable, FindNeverAdds) {
    AlarmTable table;
    EXPECT_EQ(table.find("tank1"), -1);
    EXPECT_EQ(table.size(), 1);
    table.Actualizar_Alarma(alarm("tank1"));
    EXPECT_EQ(table.find("tank1"), 1);
}

// The row returned is the one DevolverID would give. A second update of tank1 replaces that whole
// row with the new record, and the other rows keep theirs.
TEST(AlarmTable, UpdateStoresTheRecordInItsRow) {
    AlarmTable table;
    EXPECT_EQ(table.Actualizar_Alarma(alarm("tank1", 4, 3)), 1);
    EXPECT_EQ(table.Actualizar_Alarma(alarm("tank2")), 2);
    AlarmRecord back = alarm("tank1", 5, 1);
    back.User_Que_Reconocio = "op1,";
    EXPECT_EQ(table.Actualizar_Alarma(back), 1);
    EXPECT_EQ(table.at(1), back);
    EXPECT_TRUE(table.hasRecord(1));
    EXPECT_EQ(table.at(2).Variable, "tank2");
    EXPECT_EQ(table.size(), 3);
}

TEST(AlarmTable, UpdatesTouchOneRow) {
    AlarmTable table;
    table.Actualizar_Alarma(alarm("tank1"));
    ObserverLog log;
    table.addObserver(&log);

    // Only events after addObserver are logged. New tank2 gives adding, added and changed for row
    // 2, as the row is made and then filled. The update of tank1 gives one changed. The plain
    // DevolverID of a known name reports nothing.
    table.Actualizar_Alarma(alarm("tank2"));
    table.Actualizar_Alarma(alarm("tank1", 5));
    table.DevolverID("tank2");
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"adding 2", "added 2", "changed 2", "changed 1"}));
}

// Rows are numbered by first arrival, so the table a stream builds does not
// depend on how it was cut.
TEST(AlarmTable, SameTableHoweverTheStreamIsCut) {
    QString text;
    // Five records with two repeats give four rows: row 0 plus tank1, tank2 and temp3. Each value
    // is the text length so far, so every record differs, and an update landing in the wrong row
    // would show.
    for (const char* name : {"tank1", "tank2", "tank1", "temp3", "tank2"}) {
        WireRecord w;
        w.variable = QString::fromLatin1(name);
        w.value = QString::number(text.size());
        text += w.text();
    }
    // One cutter is kept across both parts, so a record split at cutAt must be completed by the
    // second part. Cutting at the end gives the whole text at once and an empty second part.
    auto build = [&](qsizetype cutAt) {
        AlarmTable table;
        AlarmRecordCutter cutter;
        for (const QString& part : {text.left(cutAt), text.mid(cutAt)})
            for (const AlarmRecord& r : cutter.cut(part).records)
                table.Actualizar_Alarma(r);
        return table;
    };
    const AlarmTable whole = build(text.size());
    ASSERT_EQ(whole.size(), 4);
    // Every cut from 0 to size-1 is tried, including cuts inside a field and right after a bar.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const AlarmTable table = build(i);
        ASSERT_EQ(table.size(), whole.size()) << "cut at " << i;
        for (int row = 0; row < table.size(); ++row)
            ASSERT_EQ(table.at(row), whole.at(row)) << "cut at " << i << ", row " << row;
    }
}

} // namespace

} // namespace qarn
