/*
 * Tests AlarmRecordCutter, which turns the text arriving from the alarm server into AlarmRecords.
 * It keeps any unfinished record as a tail that the next cut() continues. Each cut() result
 * carries the parsed records, the number of dropped bad records, the first bad record of the
 * connection and the number of discarded tail characters. reset() starts a new connection, and
 * setTailLimit() bounds how much of an unfinished record may be held. Streams are built from
 * WireRecord texts joined back to back.
 */
#include "alarms/AlarmRecordCutter.h"
#include "AlarmWire.h"
#include "link/QtPrinting.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qarn {

namespace {

// Joins the records with nothing between them, as a server stream would carry them.
QString stream(std::initializer_list<WireRecord> records) {
    QString text;
    for (const WireRecord& r : records)
        text += r.text();
    return text;
}

QStringList variablesOf(const QList<AlarmRecord>& records) {
    QStringList names;
    for (const AlarmRecord& r : records)
        names << r.Variable;
    return names;
}

// Every field but the variable keeps WireRecord's defaults. As the first test shows, these give
// the description "<variable> alto", function "Nivel", category "Proceso" and location "Planta 1".
WireRecord alarm(const char* variable) {
    WireRecord r;
    r.variable = QString::fromLatin1(variable);
    return r;
}

TEST(AlarmRecordCutter, ReadsEveryFieldInWireOrder) {
    WireRecord w;
    w.users = "op1,op2,";
    w.variable = "tank1";
    w.activa = "4";
    w.reconocida = "1";
    w.value = "97.5";
    // The three times use three accepted formats: ISO with a space, day/month/year with a
    // one-digit hour, and ISO with 'T'.
    w.activation = "2026-12-13 07:30:00";
    w.deactivation = "13/12/2026 7:31:05";
    w.acknowledged = "2026-12-13T07:32:10";
    w.acknowledgedBy = "op1,";

    AlarmRecordCutter cutter;
    const auto result = cutter.cut(w.text());
    ASSERT_EQ(result.records.size(), 1);
    const AlarmRecord& r = result.records.front();
    EXPECT_EQ(r.USERS_Destino, "op1,op2,");
    EXPECT_EQ(r.Variable, "tank1");
    EXPECT_EQ(r.Desc, "tank1 alto");
    EXPECT_EQ(r.Funcion, "Nivel");
    EXPECT_EQ(r.Categoria, "Proceso");
    EXPECT_EQ(r.Ubicacion, "Planta 1");
    EXPECT_EQ(r.Activa, 4);
    EXPECT_EQ(r.Reconocida, 1);
    EXPECT_EQ(r.Valor, "97.5");
    EXPECT_EQ(r.Hr_Activacion, QDateTime(QDate(2026, 12, 13), QTime(7, 30, 0)));
    EXPECT_EQ(r.Hr_DesActivacion, QDateTime(QDate(2026, 12, 13), QTime(7, 31, 5)));
    EXPECT_EQ(r.Hr_Reconocida, QDateTime(QDate(2026, 12, 13), QTime(7, 32, 10)));
    EXPECT_EQ(r.User_Que_Reconocio, "op1,");
    EXPECT_TRUE(cutter.tail().isEmpty());
    EXPECT_EQ(result.droppedRecords, 0);
}

// An empty time field parses to a null QDateTime rather than failing the record. The deactivation
// time is empty by default.
TEST(AlarmRecordCutter, EmptyTimesAreNull) {
    AlarmRecordCutter cutter;
    WireRecord w = alarm("tank1");
    w.activation.clear();
    const auto result = cutter.cut(w.text());
    ASSERT_EQ(result.records.size(), 1);
    EXPECT_TRUE(result.records.front().Hr_Activacion.isNull());
    EXPECT_TRUE(result.records.front().Hr_DesActivacion.isNull());
}

// However the stream is cut into arrivals, the same records come out in the
// same order and nothing is left over.
TEST(AlarmRecordCutter, SplitsAtEveryPointGiveTheSameRecords) {
    WireRecord second = alarm("pump2");
    second.users = "op1,";
    second.activa = "5";
    const QString text = stream({alarm("tank1"), second, alarm("temp3")});
    AlarmRecordCutter whole;
    const QList<AlarmRecord> expected = whole.cut(text).records;
    ASSERT_EQ(variablesOf(expected), (QStringList{"tank1", "pump2", "temp3"}));

    for (qsizetype i = 0; i <= text.size(); ++i) {
        for (qsizetype j = i; j <= text.size(); ++j) {
            AlarmRecordCutter cutter;
            QList<AlarmRecord> got = cutter.cut(text.left(i)).records;
            got += cutter.cut(text.mid(i, j - i)).records;
            got += cutter.cut(text.mid(j)).records;
            ASSERT_EQ(got, expected) << "cut at " << i << " and " << j;
            ASSERT_TRUE(cutter.tail().isEmpty()) << "cut at " << i << " and " << j;
        }
    }
}

// The hardest split: every field separator and every record end arrives in a call of its own.
TEST(AlarmRecordCutter, OneCharacterPerArrival) {
    const QString text = stream({alarm("tank1"), alarm("tank2")});
    AlarmRecordCutter cutter;
    QList<AlarmRecord> got;
    for (QChar c : text)
        got += cutter.cut(QString(c)).records;
    EXPECT_EQ(variablesOf(got), (QStringList{"tank1", "tank2"}));
}

struct BadFieldCase {
    std::string name;
    WireRecord bad;
    // `field` is the AlarmRecord field name the report must give, and `text` is the offending text
    // it must quote.
    const char* field;
    const char* text;
    friend void PrintTo(const BadFieldCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the record by value and changes one field through a pointer to member, so badBase itself
// stays unchanged.
WireRecord with(WireRecord w, QString WireRecord::*member, const char* text) {
    w.*member = QString::fromLatin1(text);
    return w;
}

class AlarmRecordBadField : public ::testing::TestWithParam<BadFieldCase> {};

// The bad record is dropped and reported; the records around it still apply.
TEST_P(AlarmRecordBadField, DropsOnlyThatRecord) {
    const BadFieldCase& c = GetParam();
    AlarmRecordCutter cutter;
    const auto result = cutter.cut(stream({alarm("before"), c.bad, alarm("after")}));
    EXPECT_EQ(variablesOf(result.records), (QStringList{"before", "after"}));
    EXPECT_EQ(result.droppedRecords, 1);
    ASSERT_TRUE(result.firstBadRecord.has_value());
    EXPECT_EQ(result.firstBadRecord->variable, "bad");
    EXPECT_EQ(result.firstBadRecord->field, QString::fromLatin1(c.field));
    EXPECT_EQ(result.firstBadRecord->text, QString::fromLatin1(c.text));
}

// Defined before the instantiation below, so it is initialized before the case values copy it.
const WireRecord badBase = alarm("bad");

INSTANTIATE_TEST_SUITE_P(
    , AlarmRecordBadField,
    ::testing::Values(
        BadFieldCase{"activa_text", with(badBase, &WireRecord::activa, "alta"), "Activa", "alta"},
        BadFieldCase{"activa_empty", with(badBase, &WireRecord::activa, ""), "Activa", ""},
        BadFieldCase{"activa_fraction", with(badBase, &WireRecord::activa, "4.5"), "Activa", "4.5"},
        BadFieldCase{"activa_beyond_16_bits", with(badBase, &WireRecord::activa, "32768"), "Activa",
                     "32768"},
        BadFieldCase{"reconocida_text", with(badBase, &WireRecord::reconocida, "si"), "Reconocida",
                     "si"},
        BadFieldCase{"reconocida_below_16_bits", with(badBase, &WireRecord::reconocida, "-32769"),
                     "Reconocida", "-32769"},
        BadFieldCase{"activation_time", with(badBase, &WireRecord::activation, "ayer"),
                     "Hr_Activacion", "ayer"},
        BadFieldCase{"deactivation_time",
                     with(badBase, &WireRecord::deactivation, "2026-13-40 99:00:00"),
                     "Hr_DesActivacion", "2026-13-40 99:00:00"},
        BadFieldCase{"acknowledgement_time", with(badBase, &WireRecord::acknowledged, "1.5"),
                     "Hr_Reconocida", "1.5"}),
    CaseName());

// Surrounding spaces are trimmed, so " 13 " reads as 13, and a leading minus is allowed.
TEST(AlarmRecordCutter, NumbersMayCarrySpacesAndSigns) {
    AlarmRecordCutter cutter;
    WireRecord w = alarm("tank1");
    w.activa = " 13 ";
    w.reconocida = "-32768";
    const auto result = cutter.cut(w.text());
    ASSERT_EQ(result.records.size(), 1);
    EXPECT_EQ(result.records.front().Activa, 13);
    EXPECT_EQ(result.records.front().Reconocida, -32768);
}

// Two bad records in one cut are both dropped, but only bad1 is reported. A later cut still drops
// bad2 without a report, until reset() allows a report again.
TEST(AlarmRecordCutter, ReportsTheFirstBadRecordOncePerConnection) {
    WireRecord bad = alarm("bad1");
    bad.activa = "x";
    WireRecord bad2 = alarm("bad2");
    bad2.reconocida = "y";

    AlarmRecordCutter cutter;
    auto first = cutter.cut(stream({bad, bad2}));
    EXPECT_EQ(first.droppedRecords, 2);
    ASSERT_TRUE(first.firstBadRecord.has_value());
    EXPECT_EQ(first.firstBadRecord->variable, "bad1");

    auto later = cutter.cut(bad2.text());
    EXPECT_EQ(later.droppedRecords, 1);
    EXPECT_FALSE(later.firstBadRecord.has_value());

    cutter.reset();
    auto nextConnection = cutter.cut(bad2.text());
    ASSERT_TRUE(nextConnection.firstBadRecord.has_value());
    EXPECT_EQ(nextConnection.firstBadRecord->variable, "bad2");
}

TEST(AlarmRecordCutter, NewConnectionForgetsTheUnfinishedRecord) {
    AlarmRecordCutter cutter;
    const QString text = alarm("tank1").text();
    // The first 20 characters of a record complete nothing, so they are held as the tail. reset()
    // discards it, and the next record parses from the start.
    EXPECT_TRUE(cutter.cut(text.left(20)).records.isEmpty());
    EXPECT_FALSE(cutter.tail().isEmpty());
    cutter.reset();
    EXPECT_TRUE(cutter.tail().isEmpty());
    EXPECT_EQ(variablesOf(cutter.cut(alarm("tank2").text()).records), QStringList{"tank2"});
}

struct TailCase {
    std::string name;
    QString arrival;
    // The most characters an unfinished record may hold; `discarded` and `tailLeft` are the
    // expected counts after one cut.
    qsizetype limit;
    int records;
    qsizetype discarded;
    qsizetype tailLeft;
    friend void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmRecordTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(AlarmRecordTail, OnlyTheUnfinishedRecordIsBounded) {
    const TailCase& c = GetParam();
    AlarmRecordCutter cutter;
    cutter.setTailLimit(c.limit);
    const auto result = cutter.cut(c.arrival);
    EXPECT_EQ(result.records.size(), c.records);
    EXPECT_EQ(result.discardedCharacters, c.discarded);
    EXPECT_EQ(cutter.tail().size(), c.tailLeft);
}

// The text of one complete record, reused as a prefix in the cases below.
const QString record = alarm("tank1").text();

INSTANTIATE_TEST_SUITE_P(
    , AlarmRecordTail,
    ::testing::Values(TailCase{"at_the_limit_kept", QString(40, 'x'), 40, 0, 0, 40},
                      TailCase{"over_the_limit_dropped", QString(41, 'x'), 40, 0, 41, 0},
                      TailCase{"unfinished_fields_count", QString("a|b|") + QString(37, 'x'), 40, 0,
                               41, 0},
                      // Whole records never count against the limit, however long.
                      TailCase{"long_arrival_short_tail", record + record + "us", 40, 2, 0, 2},
                      TailCase{"records_then_long_tail", record + QString(41, 'x'), 40, 1, 41, 0}),
    CaseName());

// After a 50-character tail is discarded, the cutter starts clean, and the next whole record still
// parses.
TEST(AlarmRecordCutter, RecordsAfterADiscardedTailStillArrive) {
    AlarmRecordCutter cutter;
    cutter.setTailLimit(40);
    EXPECT_EQ(cutter.cut(QString(50, 'x')).discardedCharacters, 50);
    EXPECT_EQ(variablesOf(cutter.cut(alarm("tank1").text()).records), QStringList{"tank1"});
}

} // namespace

} // namespace qarn
