/*
 * Checks how AlarmRecord answers three questions from its own text and number fields: whether it
 * is addressed to a user, whether a user acknowledged it, and whether it is active or
 * acknowledged. The first two are table-driven. Each case struct carries a name that PrintTo and
 * CaseName turn into the test name, and each test sets one field on a default record before
 * calling the query. The state test walks several Activa and Reconocida codes through isActive and
 * isAcknowledged.
 */
#include "alarms/AlarmRecord.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qarn {

namespace {

// One row of the destination table: the USERS_Destino text, the user asked about, and whether
// isAddressedTo should answer yes.
struct AddressCase {
    std::string name;
    QString destination;
    QString user;
    bool listed;
    // Prints only the case name, so a failing case is reported by its label.
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmDestination : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AlarmDestination, ListedForUsersItNames) {
    AlarmRecord r;
    r.USERS_Destino = GetParam().destination;
    EXPECT_EQ(r.isAddressedTo(GetParam().user), GetParam().listed);
}

// The empty first argument gives the instantiation no prefix. The cases show that an empty
// destination means every user, that case is ignored, and that the check is containment: "op" lies
// inside "op1,op2," and matches, while "op1" is not inside "op,".
INSTANTIATE_TEST_SUITE_P(, AlarmDestination,
                         ::testing::Values(AddressCase{"empty_is_everyone", "", "ana", true},
                                           AddressCase{"named", "op1,op2,", "op2", true},
                                           AddressCase{"other_user", "op1,op2,", "ana", false},
                                           AddressCase{"ignores_case", "OP1,", "op1", true},
                                           // Containment, not a list match: a shorter name matches.
                                           AddressCase{"contained_name", "op1,op2,", "op", true},
                                           AddressCase{"longer_name_not_contained", "op,", "op1",
                                                       false}),
                         CaseName());

// isAcknowledgedBy is stricter than isAddressedTo. The cases expect an exact, case-sensitive match
// of a whole comma-separated name, so "ana" is not found in "anabel," or "mariana,". A lone name
// without a trailing comma still counts, and an empty user matches nothing.
struct AcknowledgedByCase {
    std::string name;
    QString acknowledgedBy;
    QString user;
    bool acknowledged;
    friend void PrintTo(const AcknowledgedByCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmAcknowledgedBy : public ::testing::TestWithParam<AcknowledgedByCase> {};

TEST_P(AlarmAcknowledgedBy, WholeNamesOnly) {
    AlarmRecord r;
    r.User_Que_Reconocio = GetParam().acknowledgedBy;
    EXPECT_EQ(r.isAcknowledgedBy(GetParam().user), GetParam().acknowledged);
}

INSTANTIATE_TEST_SUITE_P(
    , AlarmAcknowledgedBy,
    ::testing::Values(AcknowledgedByCase{"nobody", "", "ana", false},
                      AcknowledgedByCase{"this_user", "op1,ana,", "ana", true},
                      AcknowledgedByCase{"case_differs", "ANA,", "ana", false},
                      AcknowledgedByCase{"only_a_longer_name", "anabel,", "ana", false},
                      AcknowledgedByCase{"name_inside_another", "mariana,", "ana", false},
                      AcknowledgedByCase{"name_without_comma", "ana", "ana", true},
                      AcknowledgedByCase{"no_user", "op1,", "", false}),
    CaseName());

// Among the codes tried, isActive is false only for Activa 5, and isAcknowledged is true only for
// Reconocida 1; 0, 2 and 3 all read as not acknowledged.
TEST(AlarmState, ActiveUnlessStatusFive) {
    AlarmRecord r;
    for (qint16 status : {0, 1, 4, 6, 13, 99}) {
        r.Activa = status;
        // Streaming the status into the expectation names the code that failed.
        EXPECT_TRUE(r.isActive()) << status;
    }
    r.Activa = 5;
    EXPECT_FALSE(r.isActive());
    for (qint16 state : {0, 3, 2}) {
        r.Reconocida = state;
        EXPECT_FALSE(r.isAcknowledged()) << state;
    }
    r.Reconocida = 1;
    EXPECT_TRUE(r.isAcknowledged());
}

} // namespace

} // namespace qarn
