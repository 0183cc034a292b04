/*
 * Tests the acknowledgement rules for one alarm record as seen by user "ana". It covers the
 * verdict from check, whether the record joins an acknowledge-all through includedInAll, and the
 * text of the frame sent to the server. The case table varies Activa, Reconocida and the
 * comma-separated list of users who acknowledged. A last test shows the table marking a row
 * locally without changing Activa, and ignoring ids that hold no alarm.
 */
#include "alarms/AlarmAcknowledgement.h"
#include "alarms/AlarmTable.h"
#include "link/QtPrinting.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qarn {

namespace {

using AlarmAcknowledgement::Verdict;

// One row of the table: the record's Activa, Reconocida and acknowledging users, with the verdict
// and acknowledge-all membership expected for "ana".
struct AcknowledgeCase {
    std::string name;
    qint16 activa;
    qint16 reconocida;
    QString acknowledgedBy;
    Verdict verdict;
    bool inAll;
    friend void PrintTo(const AcknowledgeCase& c, std::ostream* os) { *os << c.name; }
};

class AcknowledgeAlarm : public ::testing::TestWithParam<AcknowledgeCase> {};

TEST_P(AcknowledgeAlarm, ForUserAna) {
    const AcknowledgeCase& c = GetParam();
    AlarmRecord a;
    a.Variable = "tank1";
    a.Activa = c.activa;
    a.Reconocida = c.reconocida;
    a.User_Que_Reconocio = c.acknowledgedBy;
    EXPECT_EQ(AlarmAcknowledgement::check(a, "ana"), c.verdict);
    EXPECT_EQ(AlarmAcknowledgement::includedInAll(a, "ana"), c.inAll);
}

// Activa 4 acts as active and 5 as inactive. A listed "ana" gives AlreadyByThisUser, while
// "anabel", "mariana" and "ANA" do not count as her. Reconocida 1 keeps a record out of
// acknowledge-all even when another user sent it.
INSTANTIATE_TEST_SUITE_P(
    , AcknowledgeAlarm,
    ::testing::Values(
        AcknowledgeCase{"active_new", 4, 3, "", Verdict::Send, true},
        AcknowledgeCase{"inactive", 5, 3, "", Verdict::NotActive, true},
        AcknowledgeCase{"inactive_before_already", 5, 1, "ana,", Verdict::NotActive, false},
        AcknowledgeCase{"by_this_user", 4, 1, "op1,ana,", Verdict::AlreadyByThisUser, false},
        AcknowledgeCase{"by_another_user", 4, 1, "op1,", Verdict::Send, false},
        AcknowledgeCase{"by_another_unconfirmed", 4, 3, "op1,", Verdict::Send, true},
        // Whole names: a longer name holding this one is someone else.
        AcknowledgeCase{"longer_name", 4, 3, "anabel,", Verdict::Send, true},
        AcknowledgeCase{"name_inside_another", 4, 3, "mariana,", Verdict::Send, true},
        AcknowledgeCase{"last_name_without_comma", 4, 3, "op1,ana", Verdict::AlreadyByThisUser,
                        false},
        AcknowledgeCase{"name_other_case", 4, 3, "ANA,", Verdict::Send, true}),
    CaseName());

// A default record has no Variable, so it is never part of an acknowledge-all.
TEST(AlarmAcknowledgement, AllSkipsRowsWithoutVariable) {
    EXPECT_FALSE(AlarmAcknowledgement::includedInAll(AlarmRecord{}, "ana"));
}

// The frame is the variable, a bar, the user and a bar, so an empty user leaves two bars together.
TEST(AlarmAcknowledgement, FrameIsVariableThenUser) {
    EXPECT_EQ(AlarmAcknowledgement::frame("tank1", "ana"), "tank1|ana|");
    EXPECT_EQ(AlarmAcknowledgement::frame("tank1", ""), "tank1||");
}

TEST(AlarmAcknowledgement, MarkedLocallyUntilTheServerAnswers) {
    AlarmTable table;
    AlarmRecord a;
    a.Variable = "tank1";
    a.Activa = 4;
    a.Reconocida = 3;
    const int id = table.Actualizar_Alarma(a);
    table.markAcknowledged(id);
    EXPECT_TRUE(table.at(id).isAcknowledged());
    EXPECT_EQ(table.at(id).Activa, 4);
    // The first alarm takes id 1 next to an empty row 0, so size is 2; marking row 0 or the absent
    // row 7 changes nothing.
    table.markAcknowledged(0);
    table.markAcknowledged(7);
    EXPECT_EQ(table.at(0), AlarmRecord{});
    EXPECT_EQ(table.size(), 2);
}

} // namespace

} // namespace qarn
