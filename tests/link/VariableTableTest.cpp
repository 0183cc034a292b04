#include "QtPrinting.h"
#include "link/DotFields.h"
#include "link/VariableListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <tuple>

namespace qarn {

namespace {

QString full(qint64 id, const QString& name, const QString& value = "10",
             const QString& status = "5") {
    QStringList e{QString::number(id), name, value, status};
    for (int i = 2; i < 31; ++i)
        e << QStringLiteral("f%1").arg(i);
    e << QStringLiteral("extra");
    return e.join('#');
}

TEST(FieldMap, HoldsTheTwentySixNamesAnyCase) {
    DotFields t;
    EXPECT_EQ(t.mapaDotField().size(), 26);
    EXPECT_EQ(t.mapaDotField().lookUp("VALUE"), 0);
    EXPECT_EQ(t.mapaDotField().lookUp("hha"), 19);
    EXPECT_EQ(t.mapaDotField().lookUp("GRUPO"), 30);
    EXPECT_EQ(t.mapaDotField().lookUp("tipo"), -1);
}

TEST(StatusDescription, CodeInParenthesesThenText) {
    EXPECT_EQ(VariableFields::descripcion_StatusDeVariables("5"), "(5) OK");
    EXPECT_EQ(VariableFields::descripcion_StatusDeVariables("13"),
              "(13) Desconexion con dispositivos");
    EXPECT_EQ(VariableFields::descripcion_StatusDeVariables("7"), "(7) ");
    EXPECT_EQ(VariableFields::descripcion_StatusDeVariables("x"), "(x) ");
}

TEST(SyncRecords, FullRecordCreatesTheVariableAndFillsEverySlot) {
    DotFields t;
    EXPECT_EQ(t.desglozarVariable_ModoSincronizar(full(3, "Tank1")), 1);
    EXPECT_EQ(t.mapa1().lookUp("tank1"), 3);
    ASSERT_EQ(t.rowCount(), 4);
    const VariableRecord* r = t.row(3);
    EXPECT_EQ(r->fields[0], "10");
    EXPECT_EQ(r->fields[1], "5");
    EXPECT_EQ(r->fields[30], "f30");
    EXPECT_EQ(r->trailing, "extra");
    EXPECT_TRUE(r->listed);
    EXPECT_FALSE(t.row(2)->listed);
    // The same name again is no new variable.
    EXPECT_EQ(t.desglozarVariable_ModoSincronizar(full(3, "TANK1", "11")), 0);
    EXPECT_EQ(t.row(3)->fields[0], "11");
}

TEST(SyncRecords, GrowsTheTableToTheIdAndAcceptsWideIds) {
    DotFields t;
    t.desglozarVariable_ModoSincronizar(full(9, "a"));
    t.desglozarVariable_ModoSincronizar(full(250, "b"));
    EXPECT_EQ(t.rowCount(), 251);
    EXPECT_FALSE(t.row(100)->listed);
    EXPECT_TRUE(t.row(100)->fields[0].isEmpty());
    EXPECT_EQ(t.desglozarVariable_ModoSincronizar(full(70000, "wide")), 1);
    EXPECT_EQ(t.row(70000)->fields[0], "10");
}

TEST(SyncRecords, RefusesWhatWouldCorruptOrExhaustTheTable) {
    DotFields t;
    for (const QString& bad :
         {full(-1, "neg"), full(DotFields::kMaxId + 1, "huge"), full(4000000000LL, "huger"),
          QString("x#y#z#w#v"), QString("1#a.b.c#1#5#0"), QString("1#a#b"), QString("")})
        EXPECT_EQ(t.desglozarVariable_ModoSincronizar(bad), 0) << bad.toStdString();
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.mapa1().size(), 0);
}

TEST(SyncRecords, UpdateFormIntroducesAnUnknownName) {
    DotFields t;
    EXPECT_EQ(t.desglozarVariable_ModoSincronizar("4#pump.value#1#5#0"), 2);
    EXPECT_EQ(t.mapa1().lookUp("pump"), 4);
    EXPECT_EQ(t.row(4)->fields[0], "1");
    EXPECT_TRUE(t.row(4)->listed);
}

// A server restarted with another table: ids moved, a variable gone, a new
// one in a freed row, and a row that a value from outside the protocol had
// taken. Each name reads the row the server now gives it; a name whose row
// went to another variable is no longer known.
TEST(SyncRecords, NamesFollowTheServersIdsAfterAResynchronisation) {
    DotFields t;
    t.desglozarVariable_ModoSincronizar(full(0, "Nivel", "1"));
    t.desglozarVariable_ModoSincronizar(full(1, "Bomba", "2"));
    t.desglozarVariable_ModoSincronizar(full(2, "Valvula", "3"));
    t.darValor_A_DotField_Desde_BD("Calc.value", "9"); // row 3

    EXPECT_EQ(t.desglozarVariable_ModoSincronizar(full(0, "BOMBA", "20")), 0);
    EXPECT_EQ(t.desglozarVariable_ModoSincronizar(full(1, "Caudal", "40")), 1);
    // Nivel lost row 0 to Bomba above, and comes back as a name introduced anew.
    EXPECT_EQ(t.desglozarVariable_ModoSincronizar(full(3, "Nivel", "10")), 1);

    for (const auto& [name, id, value] :
         {std::tuple{"nivel", 3, "10"}, {"Bomba", 0, "20"}, {"Caudal", 1, "40"}}) {
        EXPECT_EQ(t.mapa1().lookUp(name), id) << name;
        EXPECT_EQ(t.row(id)->fields[0], value) << name;
        EXPECT_EQ(t.row(id)->listName.toLower(), QString(name).toLower()) << name;
    }
    // Valvula's row 2 still holds its last value, as after any cut; Calc lost its row.
    EXPECT_EQ(t.mapa1().lookUp("Valvula"), 2);
    EXPECT_EQ(t.mapa1().lookUp("Calc"), -1);
    // An update by the new id reaches the name.
    t.desglozarVariable_ModoNormal("3#Nivel.value#11#5");
    EXPECT_EQ(t.row(qint64(t.mapa1().lookUp("Nivel")))->fields[0], "11");
}

TEST(NormalUpdates, StoreIntoTheFieldAndTheStatus) {
    DotFields t;
    t.desglozarVariable_ModoSincronizar(full(1, "level"));
    t.desglozarVariable_ModoNormal("1#level.value#42#4");
    EXPECT_EQ(t.row(1)->fields[0], "42");
    EXPECT_EQ(t.row(1)->fields[1], "4");
    EXPECT_EQ(t.row(1)->fields[2], "f2"); // five elements leave driver value and date alone
    t.desglozarVariable_ModoNormal("1#level.value#42#4#"); // five elements: value and status only
    EXPECT_EQ(t.row(1)->fields[2], "f2");
    t.desglozarVariable_ModoNormal("1#level.value#43#5#42.9#2026-12-04 10:00:00#");
    EXPECT_EQ(t.row(1)->fields[2], "42.9");
    EXPECT_EQ(t.row(1)->fields[3], "2026-12-04 10:00:00");
    t.desglozarVariable_ModoNormal("1#level.HHA#95#3#x#y#");
    EXPECT_EQ(t.row(1)->fields[19], "95");
    EXPECT_EQ(t.row(1)->fields[1], "3");
    EXPECT_EQ(t.row(1)->fields[2], "42.9"); // never slots 2 and 3 for other fields
    // An unknown field drops the value but keeps the status.
    t.desglozarVariable_ModoNormal("1#level.nofield#7#2");
    EXPECT_EQ(t.row(1)->fields[1], "2");
    // Bad ids and unknown rows change nothing.
    t.desglozarVariable_ModoNormal("x#level.value#1#1");
    t.desglozarVariable_ModoNormal("99#level.value#1#1");
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.row(1)->fields[0], "43");
}

TEST(OutsideValues, UnknownNameGetsTheNextRow) {
    DotFields t;
    t.desglozarVariable_ModoSincronizar(full(2, "a"));
    t.setEvaluator([](const QString& e) { return e + "!"; });
    t.darValor_A_DotField_Desde_BD("Calc.value", "5");
    EXPECT_EQ(t.mapa1().lookUp("calc"), 3);
    EXPECT_EQ(t.row(3)->nombre, "Calc");
    EXPECT_EQ(t.row(3)->fields[0], "5!");
    t.darValor_A_DotField_Desde_BD("a.ha", "7");
    EXPECT_EQ(t.row(2)->fields[20], "7!");
}

TEST(VariableList, PassesTheModelTesterAndChangesSingleCells) {
    DotFields t;
    VariableListModel model(t);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    t.desglozarVariable_ModoSincronizar(full(5, "tank"));
    t.desglozarVariable_ModoSincronizar(full(2, "pump"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(model.columnCount(), 35);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Estatus");
    EXPECT_EQ(model.headerData(31, Qt::Horizontal).toString(), "Grupo");
    EXPECT_EQ(model.index(0, 0).data().toString(), "5");
    EXPECT_EQ(model.index(0, 1).data().toString(), "tank");
    EXPECT_EQ(model.index(0, 3).data().toString(), "(5) OK");
    EXPECT_EQ(model.index(0, 33).data().toString(), "extra");
    EXPECT_EQ(model.index(1, 1).data().toString(), "pump");
    // A full record is one change of the whole row.
    changed.clear();
    t.desglozarVariable_ModoSincronizar(full(2, "pump", "3"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model.index(1, 0));
    EXPECT_EQ(changed[0][1].value<QModelIndex>(), model.index(1, 34));

    changed.clear();
    t.desglozarVariable_ModoNormal("2#pump.value#77#4");
    ASSERT_EQ(changed.size(), 2);
    for (const auto& args : changed) {
        const auto from = args[0].value<QModelIndex>();
        const auto to = args[1].value<QModelIndex>();
        EXPECT_EQ(from, to);
        EXPECT_EQ(from.row(), 1);
    }
    EXPECT_EQ(model.index(1, 2).data().toString(), "77");
    EXPECT_EQ(model.index(1, 3).data().toString(), "(4) HH");
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(reset.size(), 0);

    t.reset();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace

} // namespace qarn
