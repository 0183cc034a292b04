/*
 * Checks how buildHistoryTree turns a query result into a keyed tree of grouping, variable, date,
 * time and detail nodes, and how HistoryTreeModel shows that tree to Qt views. The same four-row
 * fixture is built under each grouping. lines flattens a tree depth-first into indented "key |
 * text" lines, so a whole tree compares as one string. On the way it checks that each child's
 * parent and row agree. Keys join the upper-cased path with hyphens, each text shows only its
 * node's own part, and a time node holds twelve detail nodes taken from the first row at that
 * time.
 */
#include "history/HistoryTree.h"

#include "history/HistoryTreeModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace qarn {
namespace {

// The function and category column names come in lower and upper case; the expected details show
// the tree still finds them.
const QStringList kColumns = {
    QStringLiteral("HistAlarmID"),
    QStringLiteral("HistAlarmFechaHora"),
    QStringLiteral("HistAlarmVar"),
    QStringLiteral("HistAlarmValor"),
    QStringLiteral("HistAlarmVarDesc"),
    QStringLiteral("HistAlarmEstado"),
    QStringLiteral("HistAlarmEstadoDesc"),
    QStringLiteral("HistAlarmReconocida"),
    QStringLiteral("HistAlarmReconocidaDesc"),
    QStringLiteral("HistAlarmHr_Act"),
    QStringLiteral("HistAlarmHr_DesAct"),
    QStringLiteral("HistAlarmHr_Reconocimiento"),
    QStringLiteral("HistAlarmUsers"),
    QStringLiteral("HistUsersDestino"),
    QStringLiteral("histalarmfuncion"),
    QStringLiteral("HISTALARMCATEGORIA"),
    QStringLiteral("HistAlarmUbicacion"),
};

// Builds one row in kColumns order. The description is "desc " plus the variable and the
// activation time equals the row time. The deactivation and acknowledgement times are null and the
// users field is "ana,".
QVariantList row(int id, const QDateTime& at, const QString& var, const QString& valor, int estado,
                 int reconocida, const QString& funcion, const QString& categoria,
                 const QString& ubicacion) {
    return {id,
            at,
            var,
            valor,
            QStringLiteral("desc ") + var,
            estado,
            QString(),
            reconocida,
            QString(),
            at,
            QVariant(),
            QVariant(),
            QStringLiteral("ana,"),
            QString(),
            funcion,
            categoria,
            ubicacion};
}

const QDateTime kT1(QDate(2026, 12, 4), QTime(10, 20, 30));
const QDateTime kT2(QDate(2026, 12, 5), QTime(7, 0, 1));

// Two rows of tk1 in the same second (the second is lost), one at another
// day, and a row with no function, category or location. Times as SQLite
// gives them (text) in one row, as PostgreSQL does (date-time) in the others.
HistoryResult fixture() {
    HistoryResult r;
    r.columns = kColumns;
    // Rows 1 and 2 differ only in the case of the variable, function and category, so they fall on
    // the same nodes.
    r.rows.push_back(row(1, kT1, QStringLiteral("tk1_nivel"), QStringLiteral("12.5"), 3, 0,
                         QStringLiteral("Bombeo"), QStringLiteral("Nivel"), QString()));
    r.rows.push_back(row(2, kT1, QStringLiteral("TK1_NIVEL"), QStringLiteral("99"), 4, 1,
                         QStringLiteral("BOMBEO"), QStringLiteral("nivel"), QString()));
    QVariantList third = row(3, kT2, QStringLiteral("tk1_nivel"), QStringLiteral("1"), 42, 2,
                             QStringLiteral("bombeo"), QString(), QStringLiteral("Planta"));
    // The text time in yyyy/MM/dd HH:mm:ss form still yields the 05/12/26 date node and the
    // 07:00:01 time node.
    third[1] = QStringLiteral("2026/12/05 07:00:01");
    r.rows.push_back(third);
    r.rows.push_back(row(4, kT1, QStringLiteral("V2"), QStringLiteral("0"), 5, 3, QString(),
                         QString(), QString()));
    return r;
}

// The tree as indented lines of "key | text", for comparing whole trees:
// every node opened, down to the details.
QStringList lines(const HistoryTree& tree) {
    QStringList out;
    // Indents two spaces per level; a wrong parent or row fails the test at that node.
    std::function<void(int, int)> walk = [&](int node, int depth) {
        out << QString(depth * 2, u' ') + tree.key(node) + QStringLiteral(" | ") + tree.text(node);
        for (int row = 0; row < tree.childCount(node); ++row) {
            const int child = tree.child(node, row);
            EXPECT_EQ(tree.parent(child), node);
            EXPECT_EQ(tree.row(child), row);
            walk(child, depth + 1);
        }
    };
    for (int root : tree.roots())
        walk(root, 0);
    return out;
}

// Expected detail lines under one time node, in the tree's fixed column order. Each key is the
// time key, a hyphen and the column name, and each text is a label followed by the value. The
// deactivation, acknowledgement-time and users details are the same for every fixture row.
QStringList details(const QString& key, const QString& var, const QString& valor,
                    const QString& estado, const QString& reconocida, const QString& act,
                    const QString& categoria, const QString& ubicacion, const QString& funcion,
                    int depth) {
    const QString pad(depth * 2, u' ');
    auto line = [&](const char* column, const char* label, const QString& value) {
        return pad + key + u'-' + QLatin1String(column) + QStringLiteral(" | ") +
               QLatin1String(label) + value;
    };
    return {line("HistAlarmVar", " Variable: ", var),
            line("HistAlarmVarDesc", " Desc.Variable: ", QStringLiteral("desc ") + var),
            line("HistAlarmValor", " Valor: ", valor),
            line("HistAlarmEstado", " Estado: ", estado),
            line("HistAlarmReconocida", " Reconocida: ", reconocida),
            line("HistAlarmHr_Act", " HR Activacion: ", act),
            line("HistAlarmHr_DesAct", " HR Desactivacion: ", QString()),
            line("HistAlarmHr_Reconocimiento", " HR Reconocida: ", QString()),
            line("HistAlarmUsers", " Reconocida por: ", QStringLiteral("ana,")),
            line("HistAlarmCategoria", " Categoria: ", categoria),
            line("HistAlarmUbicacion", " Ubicacion: ", ubicacion),
            line("HistAlarmFuncion", " Funcion: ", funcion)};
}

TEST(HistoryTreeTest, ByFunctionCategoryAndLocation) {
    const HistoryTree tree =
        buildHistoryTree(fixture(), QStringLiteral("Cabecera_Por_Func_Cat_Ubi"), AlarmTexts());
    // Keys and group texts are upper-cased, while detail texts keep the row's own case.
    const QString f = QStringLiteral("FUNCION-BOMBEO-TK1_NIVEL");
    const QString c = QStringLiteral("CATEGORIA-NIVEL-TK1_NIVEL");
    const QString u = QStringLiteral("UBICACION-PLANTA-TK1_NIVEL");
    QStringList expected;
    // Dates show as dd/MM/yy and times as HH:mm:ss, while the activation detail uses dd/MM/yyyy
    // HH:mm:ss. State 3 reads "3-H", and acknowledgement 0 gives the default not-acknowledged
    // text.
    expected << QStringLiteral("FUNCION | FUNCION") << QStringLiteral("  FUNCION-BOMBEO | BOMBEO")
             << QStringLiteral("    ") + f + QStringLiteral(" | TK1_NIVEL")
             << QStringLiteral("      ") + f + QStringLiteral("-04/12/26 | 04/12/26")
             << QStringLiteral("        ") + f + QStringLiteral("-04/12/26-10:20:30 | 10:20:30");
    // Only the first of the two rows in that second: its details, its state.
    expected << details(f + QStringLiteral("-04/12/26-10:20:30"), QStringLiteral("tk1_nivel"),
                        QStringLiteral("12.5"), QStringLiteral("3-H"),
                        QStringLiteral("NO Reconocida"), QStringLiteral("04/12/2026 10:20:30"),
                        QStringLiteral("Nivel"), QString(), QStringLiteral("Bombeo"), 5);
    expected << QStringLiteral("      ") + f + QStringLiteral("-05/12/26 | 05/12/26")
             << QStringLiteral("        ") + f + QStringLiteral("-05/12/26-07:00:01 | 07:00:01");
    // An unknown state and an acknowledgement other than 0, 1, 3 show nothing.
    expected << details(f + QStringLiteral("-05/12/26-07:00:01"), QStringLiteral("tk1_nivel"),
                        QStringLiteral("1"), QString(), QString(),
                        QStringLiteral("05/12/2026 07:00:01"), QString(), QStringLiteral("Planta"),
                        QStringLiteral("bombeo"), 5);
    // Row 3 has no category, so CATEGORIA holds only the 04/12/26 date.
    expected << QStringLiteral("CATEGORIA | CATEGORIA")
             << QStringLiteral("  CATEGORIA-NIVEL | NIVEL")
             << QStringLiteral("    ") + c + QStringLiteral(" | TK1_NIVEL")
             << QStringLiteral("      ") + c + QStringLiteral("-04/12/26 | 04/12/26")
             << QStringLiteral("        ") + c + QStringLiteral("-04/12/26-10:20:30 | 10:20:30");
    expected << details(c + QStringLiteral("-04/12/26-10:20:30"), QStringLiteral("tk1_nivel"),
                        QStringLiteral("12.5"), QStringLiteral("3-H"),
                        QStringLiteral("NO Reconocida"), QStringLiteral("04/12/2026 10:20:30"),
                        QStringLiteral("Nivel"), QString(), QStringLiteral("Bombeo"), 5);
    // Rows 1 and 2 have no location, so only row 3's date is under UBICACION.
    expected << QStringLiteral("UBICACION | UBICACION")
             << QStringLiteral("  UBICACION-PLANTA | PLANTA")
             << QStringLiteral("    ") + u + QStringLiteral(" | TK1_NIVEL")
             << QStringLiteral("      ") + u + QStringLiteral("-05/12/26 | 05/12/26")
             << QStringLiteral("        ") + u + QStringLiteral("-05/12/26-07:00:01 | 07:00:01");
    expected << details(u + QStringLiteral("-05/12/26-07:00:01"), QStringLiteral("tk1_nivel"),
                        QStringLiteral("1"), QString(), QString(),
                        QStringLiteral("05/12/2026 07:00:01"), QString(), QStringLiteral("Planta"),
                        QStringLiteral("bombeo"), 5);
    // V2, with no function, category or location, is under none of the roots.
    EXPECT_EQ(lines(tree).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST(HistoryTreeTest, ByVariableEachVariableIsARoot) {
    AlarmTexts texts;
    // With a custom not-acknowledged text, V2's acknowledgement value 3 shows that text too.
    texts.notAcknowledged = QStringLiteral("pendiente");
    const HistoryTree tree =
        buildHistoryTree(fixture(), QStringLiteral("Cabecera_Por_Variables"), texts);
    QStringList roots;
    for (int r : tree.roots())
        roots << tree.key(r);
    EXPECT_EQ(roots, (QStringList{QStringLiteral("TK1_NIVEL"), QStringLiteral("V2")}));
    // In this grouping the upper-cased variable is the root key, so keys carry no group prefix.
    const int v2Time = tree.find(QStringLiteral("V2-04/12/26-10:20:30"));
    ASSERT_GE(v2Time, 0);
    const int acknowledgement =
        tree.find(QStringLiteral("V2-04/12/26-10:20:30-HistAlarmReconocida"));
    ASSERT_GE(acknowledgement, 0);
    EXPECT_EQ(tree.parent(acknowledgement), v2Time);
    EXPECT_EQ(tree.key(acknowledgement),
              QStringLiteral("V2-04/12/26-10:20:30-HistAlarmReconocida"));
    EXPECT_EQ(tree.text(acknowledgement), QStringLiteral(" Reconocida: pendiente"));
    EXPECT_EQ(tree.text(tree.find(QStringLiteral("V2-04/12/26-10:20:30-HistAlarmEstado"))),
              QStringLiteral(" Estado: 5-OK"));
    // Existe_NODO finds a detail node only by its exact full key, column name in its own case.
    EXPECT_TRUE(tree.Existe_NODO(QStringLiteral("TK1_NIVEL-05/12/26-07:00:01-HistAlarmValor")));
    // Only a time node a row made holds details; other keys of that shape are no nodes.
    for (const char* key :
         {"TK1_NIVEL-05/12/26-HistAlarmValor", "TK1_NIVEL-05/12/26-07:00:01-Valor",
          "TK1_NIVEL-05/12/26-07:00:01-histalarmvalor", "-HistAlarmValor", "NADA-HistAlarmVar"})
        EXPECT_FALSE(tree.Existe_NODO(QLatin1String(key))) << key;
    // 2 roots, 3 dates (two for TK1_NIVEL, one for V2), 3 times and 12 details under each time: 44
    // nodes.
    EXPECT_EQ(tree.size(), 2 + 3 + 3 + 3 * 12) << "two roots, three dates and times, details";
}

TEST(HistoryTreeTest, ByStatesAndUnknownGroupingsGiveAnEmptyTree) {
    // The grouping name is matched case-sensitively, so the lower-case spelling and the empty name
    // build nothing, and neither does the states grouping.
    for (const char* grouping : {"Cabecera_Por_Estados", "cabecera_por_variables", ""})
        EXPECT_EQ(buildHistoryTree(fixture(), QLatin1String(grouping), AlarmTexts()).size(), 0)
            << grouping;
}

TEST(HistoryTreeTest, TheModelShowsTheTreeAndHoldsToQtsRules) {
    HistoryTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTree(
        buildHistoryTree(fixture(), QStringLiteral("Cabecera_Por_Func_Cat_Ubi"), AlarmTexts()));
    // The roots are FUNCION, CATEGORIA and UBICACION, in that order.
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex ubicacion = model.index(2, 0);
    EXPECT_EQ(ubicacion.data().toString(), QStringLiteral("UBICACION"));
    const QModelIndex planta = model.index(0, 0, ubicacion);
    // Qt::UserRole gives the node key and the display role its text.
    EXPECT_EQ(planta.data(Qt::UserRole).toString(), QStringLiteral("UBICACION-PLANTA"));
    EXPECT_EQ(planta.parent(), ubicacion);
    // Three steps down from PLANTA: variable, date, time.
    const QModelIndex time = model.index(0, 0, model.index(0, 0, model.index(0, 0, planta)));
    ASSERT_EQ(model.rowCount(time), 12);
    // Row 10 is the location, per the detail order in details.
    const QModelIndex location = model.index(10, 0, time);
    EXPECT_EQ(location.parent(), time);
    EXPECT_EQ(location.data().toString(), QStringLiteral(" Ubicacion: Planta"));
    EXPECT_EQ(location.data(Qt::UserRole).toString(),
              QStringLiteral("UBICACION-PLANTA-TK1_NIVEL-05/12/26-07:00:01-HistAlarmUbicacion"));
    // Detail nodes have no children.
    EXPECT_EQ(model.rowCount(location), 0);
}

} // namespace
} // namespace qarn
