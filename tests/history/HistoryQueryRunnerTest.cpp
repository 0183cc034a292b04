/*
 * Runs HistoryQueryRunner against each back end that BothDatabases provides, with the query
 * ConstruirConsultaHistoricos builds from HistorySettings. SetUp recreates the history table with
 * four rows, the last one second past the end of the range, so range checks expect exactly IDs 1
 * to 3. run() connects to finished, starts the query and waits for the outcome, which holds the
 * result rows, an optional tree and an error with a number and a description. The tests cover the
 * table view's captions and time types, a filtered name with an apostrophe, the tree view and a
 * table that does not exist.
 */
#include "history/HistoryQueryRunner.h"

#include "history/HistoryQuery.h"
#include "history/HistorySettings.h"
#include "support/OdbcTestDatabases.h"
#include "support/WaitFor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qarn {
namespace {

// The history window's query against each back end: the rows of the range,
// in every column the settings ask for, times read as times whatever the
// database keeps them as.
class HistoryQueryRunnerTest : public testdb::BothDatabases {
protected:
    void SetUp() override {
        // The answer comes back through the event loop of the asking thread.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "history_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        BothDatabases::SetUp();
        ASSERT_EQ(testdb::recreateHistoryTable(backend()), QString());
        QList<plantsim::HistoryRow> rows;
        // Every row's activation time equals its date-time, which lets the table test compare the
        // two columns directly.
        auto add = [&](int id, QTime t, const char* var, const char* funcion) {
            plantsim::HistoryRow r;
            r.id = id;
            r.fechaHora = QDateTime(QDate(2026, 12, 4), t);
            r.hrAct = r.fechaHora;
            r.variable = QLatin1String(var);
            r.valor = QStringLiteral("1.5");
            r.estado = 3;
            r.reconocida = 0;
            r.funcion = QLatin1String(funcion);
            rows << r;
        };
        add(1, QTime(0, 0, 0), "TK1_NIVEL", "Bombeo");
        // The apostrophe must survive both the filter in the query text and the tree's node keys.
        add(2, QTime(10, 0, 0), "O'BRIEN", "Bombeo");
        // An empty funcion still lies inside the range and must be returned.
        add(3, QTime(23, 59, 0), "TK1_NIVEL", "");
        add(4, QTime(23, 59, 1), "TK1_NIVEL", "late"); // outside the range
        ASSERT_EQ(testdb::insertHistoryRows(backend(), rows), QString());
        settings_.desde = QDateTime(QDate(2026, 12, 4), QTime(0, 0, 0));
        settings_.hasta = QDateTime(QDate(2026, 12, 4), QTime(23, 59, 0));
    }

    // grouping is passed through as given; only the tree test sets one. The runner is destroyed on
    // return, but the shared outcome it sent stays with the caller.
    std::shared_ptr<HistoryQueryOutcome> run(std::optional<QString> grouping = std::nullopt) {
        HistoryQueryRunner runner;
        std::shared_ptr<HistoryQueryOutcome> outcome;
        QObject::connect(&runner, &HistoryQueryRunner::finished,
                         [&](std::shared_ptr<HistoryQueryOutcome> o) { outcome = o; });
        runner.run(dsn(), ConstruirConsultaHistoricos(settings_), grouping);
        // EXPECT rather than ASSERT, so a timeout returns a null outcome that every caller checks
        // before using it.
        EXPECT_TRUE(testsupport::waitFor([&] { return outcome != nullptr; }));
        return outcome;
    }

    // Uses ID when the result has that column and HistAlarmID otherwise; sorting makes the
    // comparison ignore the order the back end returns rows in.
    static QList<int> ids(const HistoryResult& r) {
        QList<int> out;
        const int id = r.column(QStringLiteral("ID")) >= 0
                           ? r.column(QStringLiteral("ID"))
                           : r.column(QStringLiteral("HistAlarmID"));
        for (const QVariantList& row : r.rows)
            out << row.at(id).toInt();
        std::sort(out.begin(), out.end());
        return out;
    }

    HistorySettings settings_;
};

TEST_P(HistoryQueryRunnerTest, TheTableViewGetsTheRangeUnderItsCaptions) {
    const auto outcome = run();
    ASSERT_TRUE(outcome && outcome->ok) << outcome->error.description.toStdString();
    const HistoryResult& r = outcome->result;
    QStringList lower;
    for (const QString& c : r.columns)
        lower << c.toLower();
    // Captions are compared in lower case, so only their spelling counts, not their case.
    EXPECT_EQ(lower.mid(0, 5),
              (QStringList{QStringLiteral("id"), QStringLiteral("fecha"),
                           QStringLiteral("variable_nombre"), QStringLiteral("valor"),
                           QStringLiteral("descripcion_de_variable")}));
    EXPECT_EQ(r.columns.size(), 17);
    EXPECT_EQ(ids(r), (QList<int>{1, 2, 3}));
    const int fecha = r.column(QStringLiteral("Fecha"));
    const int act = r.column(QStringLiteral("Hr_Activacion"));
    for (const QVariantList& row : r.rows) {
        // Fecha must come back as a QDateTime on each back end, not as text.
        EXPECT_EQ(row.at(fecha).metaType().id(), QMetaType::QDateTime);
        EXPECT_EQ(row.at(act).toDateTime(), row.at(fecha).toDateTime());
    }
}

TEST_P(HistoryQueryRunnerTest, AFilteredNameWithAnApostropheSelectsThatVariable) {
    settings_.FiltrarPorVariables = true;
    // The empty second entry must not widen the match beyond row 2.
    settings_.filtroVariables = {QStringLiteral("O'BRIEN"), QString()};
    const auto outcome = run();
    ASSERT_TRUE(outcome && outcome->ok) << outcome->error.description.toStdString();
    EXPECT_EQ(ids(outcome->result), (QList<int>{2}));
}

TEST_P(HistoryQueryRunnerTest, TheTreeIsBuiltWithTheRows) {
    settings_.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
    const auto outcome = run(QStringLiteral("Cabecera_Por_Func_Cat_Ubi"));
    ASSERT_TRUE(outcome && outcome->ok) << outcome->error.description.toStdString();
    ASSERT_TRUE(outcome->tree.has_value());
    // Node keys join the upper-cased function, the variable, the date, the time and a column name
    // with '-'.
    EXPECT_TRUE(outcome->tree->Existe_NODO(
        QStringLiteral("FUNCION-BOMBEO-O'BRIEN-04/12/26-10:00:00-HistAlarmEstado")));
    EXPECT_EQ(outcome->tree->text(outcome->tree->find(
                  QStringLiteral("FUNCION-BOMBEO-TK1_NIVEL-04/12/26-00:00:00-HistAlarmHr_Act"))),
              QStringLiteral(" HR Activacion: 04/12/2026 00:00:00"));
    // The rows are still returned alongside the tree.
    EXPECT_EQ(ids(outcome->result), (QList<int>{1, 2, 3}));
}

TEST_P(HistoryQueryRunnerTest, AnUnknownTableFailsWithTheDriversWords) {
    settings_.tabla = QStringLiteral("no_such_table");
    const auto outcome = run();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->ok);
    // A table that does not exist gives kProviderError, and the description keeps the driver's own
    // text naming the table.
    EXPECT_EQ(outcome->error.number, DatabaseError::kProviderError);
    EXPECT_TRUE(
        outcome->error.description.contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive))
        << outcome->error.description.toStdString();
}

INSTANTIATE_FOR_BOTH_DATABASES(HistoryQueryRunnerTest);

} // namespace
} // namespace qarn
