/*
 * Tests LstViewAlarmas, the Qt item model that shows an AlarmTable as a nine-column list. The
 * model holds a reference to the table and follows its changes. An alarm appears once its record
 * is stored, not when DevolverID only makes its row. List rows follow the order of listing and
 * differ from table rows; listRowOf and alarmIdAt translate between the two. setFilters decides
 * which alarms are listed, while setColours and each alarm's state set the colour and flashing
 * returned through custom roles. QAbstractItemModelTester watches the fixture's model and fails
 * fatally on inconsistent model signals.
 */
#include "alarms/LstViewAlarmas.h"
#include "alarms/AlarmTable.h"
#include "link/QtPrinting.h"
#include "support/CaseName.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace qarn {

namespace {

AlarmRecord alarm(const QString& variable, qint16 activa = 1, qint16 reconocida = 3) {
    AlarmRecord r;
    r.Variable = variable;
    r.Activa = activa;
    r.Reconocida = reconocida;
    return r;
}

// Reads the Variable column top to bottom, giving the listed alarms in list order.
QStringList listedVariables(const LstViewAlarmas& list) {
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row)
        names << list.index(row, LstViewAlarmas::VariableColumn).data().toString();
    return names;
}

class LstViewAlarmasTest : public ::testing::Test {
protected:
    // Declaration order matters: table, then list, then tester. Each is built after what it refers
    // to and destroyed before it.
    AlarmTable table;
    LstViewAlarmas list{table};
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(LstViewAlarmasTest, NineColumnsWithTheirTitles) {
    QStringList titles;
    for (int c = 0; c < list.columnCount(); ++c)
        titles << list.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Variable", "Descripción", "Valor", "Estado", "Reconocida",
                                   "Hr_Activa", "Hr_DesActiva", "Hr_Reconocida", "Usuario"}));
}

// Cells come out as text: status 4 as "4-HH", Reconocida 1 as "Reconocida", the time as
// day/month/year, empty times as empty strings. AlarmIdRole gives the table row (1 here), not the
// list row (0).
TEST_F(LstViewAlarmasTest, RowShowsTheRecord) {
    AlarmRecord a = alarm("tank1", 4, 1);
    a.Desc = "Nivel alto";
    a.Valor = "97.5";
    a.Hr_Activacion = QDateTime(QDate(2026, 12, 13), QTime(7, 30, 5));
    a.User_Que_Reconocio = "op1,";
    table.Actualizar_Alarma(a);
    ASSERT_EQ(list.rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < list.columnCount(); ++c)
        cells << list.index(0, c).data().toString();
    EXPECT_EQ(cells, (QStringList{"tank1", "Nivel alto", "97.5", "4-HH", "Reconocida",
                                  "13/12/2026 07:30:05", "", "", "op1,"}));
    EXPECT_EQ(list.index(0, 0).data(LstViewAlarmas::AlarmIdRole).toInt(), 1);
}

// A row made by DevolverID has no record, so it is not listed.
TEST_F(LstViewAlarmasTest, LookUpAloneListsNothing) {
    table.DevolverID("tank1");
    EXPECT_EQ(list.rowCount(), 0);
}

// An update of a listed alarm refreshes its row and no other.
TEST_F(LstViewAlarmasTest, UpdateTouchesOneRow) {
    for (const char* name : {"a", "b", "c"})
        table.Actualizar_Alarma(alarm(name));
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    // b becomes level 2 and acknowledged but stays listed. The model must send one dataChanged
    // whose top-left and bottom-right are both list row 1, with no insertion, removal or reset.
    table.Actualizar_Alarma(alarm("b", 2, 1));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(inserted.size() + removed.size() + reset.size(), 0);
    EXPECT_EQ(list.index(1, LstViewAlarmas::StatusColumn).data().toString(), "2-L");
}

// Under the default filters, status 5 removes the alarm from the list. Later rows move up, so c
// goes from list row 2 to 1, and a has no list row (-1).
TEST_F(LstViewAlarmasTest, InactiveAlarmLeavesTheListWhenOnlyActiveShown) {
    for (const char* name : {"a", "b", "c"})
        table.Actualizar_Alarma(alarm(name));
    table.Actualizar_Alarma(alarm("a", 5));
    EXPECT_EQ(listedVariables(list), (QStringList{"b", "c"}));
    EXPECT_EQ(list.listRowOf(table.find("c")), 1);
    EXPECT_EQ(list.listRowOf(table.find("a")), -1);
    // Active again: back at the end of the list.
    table.Actualizar_Alarma(alarm("a", 3));
    EXPECT_EQ(listedVariables(list), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(list.alarmIdAt(2), table.find("a"));

    // With only-active off, status 5 leaves b listed in its place.
    list.setFilters(false, true);
    table.Actualizar_Alarma(alarm("b", 5, 3));
    EXPECT_EQ(listedVariables(list), (QStringList{"b", "c", "a"}));
}

// The default filters show active and disconnected (13) alarms and hide status 5. Turning
// only-active off adds "gone" at the end. Turning showDisconnected off as well removes "device",
// code 13.
TEST_F(LstViewAlarmasTest, FiltersApplyToEveryAlarm) {
    table.Actualizar_Alarma(alarm("active", 4));
    table.Actualizar_Alarma(alarm("gone", 5));
    table.Actualizar_Alarma(alarm("device", 13));
    EXPECT_EQ(listedVariables(list), (QStringList{"active", "device"}));
    list.setFilters(false, true);
    EXPECT_EQ(listedVariables(list), (QStringList{"active", "device", "gone"}));
    list.setFilters(false, false);
    EXPECT_EQ(listedVariables(list), (QStringList{"active", "gone"}));
}

// Setting colours affects existing rows: an active, unacknowledged row reports the new value right
// away.
TEST_F(LstViewAlarmasTest, NewColoursRepaintEveryRow) {
    table.Actualizar_Alarma(alarm("a", 1, 3));
    AlarmColours c;
    c.activeUnacknowledged = 0x123456;
    list.setColours(c);
    EXPECT_EQ(list.index(0, 0).data(LstViewAlarmas::ColourRole).toUInt(), 0x123456u);
}

// Expected colour and flashing for one Activa/Reconocida pair, checked on column 3.
struct StateCase {
    std::string name;
    qint16 activa;
    qint16 reconocida;
    quint32 colour;
    bool flashing;
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmRowColour : public ::testing::TestWithParam<StateCase> {};

// Each case uses its own table and list, with only-active off so that inactive alarms are listed
// too.
TEST_P(AlarmRowColour, ByStateAndAcknowledgement) {
    const StateCase& c = GetParam();
    AlarmTable table;
    LstViewAlarmas list(table);
    list.setFilters(false, true);
    table.Actualizar_Alarma(alarm("a", c.activa, c.reconocida));
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.index(0, 3).data(LstViewAlarmas::ColourRole).toUInt(), c.colour);
    EXPECT_EQ(list.index(0, 3).data(LstViewAlarmas::FlashingRole).toBool(), c.flashing);
}

// A default AlarmColours supplies the expected colours, so the cases do not repeat the numbers.
const AlarmColours defaults;

// The cases show the rule: Activa 5 picks the inactive pair and every other code tried picks the
// active pair; only Reconocida 1 picks the acknowledged colour; flashing is on exactly for active
// and unacknowledged.
INSTANTIATE_TEST_SUITE_P(
    , AlarmRowColour,
    ::testing::Values(
        StateCase{"active_new", 4, 0, defaults.activeUnacknowledged, true},
        StateCase{"active_unacknowledged", 1, 3, defaults.activeUnacknowledged, true},
        StateCase{"active_acknowledged", 3, 1, defaults.activeAcknowledged, false},
        StateCase{"bad_value_unacknowledged", 0, 3, defaults.activeUnacknowledged, true},
        StateCase{"inactive_unacknowledged", 5, 3, defaults.inactiveUnacknowledged, false},
        StateCase{"inactive_acknowledged", 5, 1, defaults.inactiveAcknowledged, false},
        // Left open by the table of states: read as not acknowledged.
        StateCase{"inactive_new", 5, 0, defaults.inactiveUnacknowledged, false},
        StateCase{"active_odd_acknowledgement", 2, 7, defaults.activeUnacknowledged, true},
        StateCase{"inactive_odd_acknowledgement", 5, 2, defaults.inactiveUnacknowledged, false}),
    CaseName());

// Whether one alarm with the given Activa is listed under the given filters.
struct FilterCase {
    std::string name;
    qint16 activa;
    bool onlyActive;
    bool showDisconnected;
    bool listed;
    friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }
};

class AlarmListFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(AlarmListFilters, ListedOrNot) {
    const FilterCase& c = GetParam();
    AlarmTable table;
    LstViewAlarmas list(table);
    list.setFilters(c.onlyActive, c.showDisconnected);
    table.Actualizar_Alarma(alarm("a", c.activa));
    EXPECT_EQ(list.rowCount(), c.listed ? 1 : 0);
}

// With showDisconnected off, codes 0, 10, 13 and 98 are hidden, while 4, 9 and 99 are kept.
// onlyActive hides 5, and with both filters off, 5 is listed.
INSTANTIATE_TEST_SUITE_P(
    , AlarmListFilters,
    ::testing::Values(FilterCase{"active_only_active", 4, true, true, true},
                      FilterCase{"inactive_only_active", 5, true, true, false},
                      FilterCase{"inactive_all", 5, false, true, true},
                      FilterCase{"device_disconnected_shown", 13, true, true, true},
                      FilterCase{"device_disconnected_hidden", 13, true, false, false},
                      FilterCase{"bad_value_hidden", 0, true, false, false},
                      FilterCase{"bad_default_hidden", 10, true, false, false},
                      FilterCase{"last_hidden_code", 98, true, false, false},
                      FilterCase{"high_high_kept", 4, true, false, true},
                      FilterCase{"digital_kept", 9, true, false, true},
                      FilterCase{"code_99_kept", 99, true, false, true},
                      FilterCase{"inactive_hidden_by_neither", 5, false, false, true}),
    CaseName());

} // namespace

} // namespace qarn
