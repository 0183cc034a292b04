// What a peer can throw at the alarm receiver at the sizes that matter: an
// unfinished record as long as the limit and one character longer, in one
// arrival and in the pieces a socket delivers, and a million records at once.
#include "AlarmWire.h"
#include "alarms/AlarmReceiver.h"
#include "alarms/AlarmTable.h"
#include "link/ProgramFolderFixture.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qarn {

namespace {

constexpr qsizetype kLimit = AlarmRecordCutter::kDefaultTailLimit;

struct TailCase {
    std::string name;
    qsizetype characters; // of one record without a single separator
    qsizetype piece;      // characters per arrival
    bool discarded;
    friend void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmTailFlood : public ProgramFolderFixture, public ::testing::WithParamInterface<TailCase> {
protected:
    AlarmTable table;
    AlarmReceiver receiver{table};
};

TEST_P(AlarmTailFlood, IsKeptUpToTheLimitAndTheNextRecordArrives) {
    const TailCase& c = GetParam();
    const QString piece(c.piece, u'x');
    for (qsizetype sent = 0; sent < c.characters; sent += c.piece)
        receiver.receive(piece.left(c.characters - sent), "ana");
    if (!c.discarded) {
        EXPECT_EQ(receiver.cutter().tail().size(), c.characters);
        EXPECT_FALSE(eventLog().contains("Buffer de alarmas excedido"));
        return;
    }
    EXPECT_TRUE(receiver.cutter().tail().isEmpty());
    EXPECT_TRUE(eventLog().contains("Buffer de alarmas excedido, caracteres descartados: " +
                                    QString::number(c.characters)));
    WireRecord next;
    next.variable = "tank1";
    EXPECT_EQ(receiver.receive(next.text(), "ana"), 1);
    EXPECT_EQ(table.at(table.find("tank1")).Valor, "97.5");
}

INSTANTIATE_TEST_SUITE_P(, AlarmTailFlood,
                         ::testing::Values(TailCase{"at_the_limit", kLimit, kLimit, false},
                                           TailCase{"over_the_limit", kLimit + 1, kLimit + 1, true},
                                           TailCase{"over_the_limit_in_socket_pieces", kLimit + 1,
                                                    64 * 1024, true}),
                         CaseName());

TEST(AlarmFlood, AMillionRecordsInOneArrival) {
    // A thousand alarms, each sent a thousand times; the last one counts.
    QString block;
    for (int i = 0; i < 1000; ++i)
        block += QStringLiteral("|v%1|||||1|3|%2|||||").arg(i).arg(i % 7);
    const QString last = QStringLiteral("|v5|||||5|1|last|||||");
    const QString arrival = block.repeated(1000) + last;
    AlarmTable table;
    AlarmReceiver receiver(table);
    EXPECT_EQ(receiver.receive(arrival, "ana"), 1'000'001);
    EXPECT_EQ(table.size(), 1001);
    EXPECT_EQ(table.at(table.find("v999")).Valor, "5");
    EXPECT_EQ(table.at(table.find("v5")).Valor, "last");
    EXPECT_FALSE(table.at(table.find("v5")).isActive());
    EXPECT_TRUE(receiver.cutter().tail().isEmpty());
}

} // namespace

} // namespace qarn
