/*
 * Checks, on each database back end the BothDatabases fixture provides, that what HistoryKeeper
 * writes can be read back. Alarm records are read through the history query the station builds
 * with ConstruirConsultaHistoricos, and trend samples and backfill through plain range queries.
 * SetUp empties the back end's two tables and builds a deterministic two-variable plant with
 * values 4.5 and 1. The query helper opens a fresh ODBC connection on each call and reads the rows
 * into a HistoryResult. Each test builds its keeper from the shared options and opens it before
 * writing or querying.
 */
#include "HistoryKeeper.h"

#include "history/HistoryQuery.h"
#include "history/HistoryResult.h"
#include "history/HistorySettings.h"
#include "history/OdbcConnection.h"
#include "support/OdbcTestDatabases.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace plantsim {
namespace {

// What the plant's history keeper writes, read back by the station's own
// queries, on each back end.
class HistoryKeeperTest : public testdb::BothDatabases {
protected:
    void SetUp() override {
        BothDatabases::SetUp();
        // An empty error string from exec is required before going on; the DROP results that
        // follow are ignored, so a table that does not exist yet does not fail the setup.
        ASSERT_EQ(testdb::exec(backend(), {}), QString());
        for (const char* table : {"keeper_history", "keeper_trend"})
            testdb::exec(backend(), {QStringLiteral("DROP TABLE ") + QLatin1String(table)});
        plant.setDeterministic(true);
        plant.addVariable(QStringLiteral("TK1_NIVEL"), PlantModel::Kind::Constant, 0, 10, 100)
            .current = 4.5;
        plant.addVariable(QStringLiteral("BOMBA"), PlantModel::Kind::Constant, 0, 1, 100).current =
            1;
        options.dataSource = dsn();
        options.historyTable = QStringLiteral("keeper_history");
        options.trendTable = QStringLiteral("keeper_trend");
        // The tests call sample() and backfill() themselves instead of relying on any sampling
        // interval.
        options.sampleMs = 0;
    }

    // Uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
    // value; on a failed open or exec the result comes back as readHistoryResult left it.
    qarn::HistoryResult query(const QString& sql) {
        qarn::OdbcConnection c;
        EXPECT_TRUE(c.open(dsn()));
        QSqlQuery q(c.database());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        qarn::HistoryResult r;
        qarn::readHistoryResult(q, r);
        return r;
    }

    PlantModel plant;
    HistoryKeeper::Options options;
};

// Activa 4 is the state the station shows as "4-HH". The query window of a minute either side of
// the plant's time brackets the single record.
TEST_P(HistoryKeeperTest, AlarmEventsLandInTheHistoryTheStationQueries) {
    HistoryKeeper keeper(plant, options, [](const QString&) {});
    ASSERT_EQ(keeper.open(), QString());
    Alarm a;
    a.Variable = QStringLiteral("TK1_NIVEL");
    a.Desc = QStringLiteral("Nivel del tanque");
    a.Funcion = QStringLiteral("Bombeo");
    a.Activa = 4;
    a.Reconocida = Alarm::kNotAcknowledged;
    a.Valor = QStringLiteral("9.5");
    a.Hr_Activacion = plant.dateTime();
    keeper.record({a});

    qarn::HistorySettings s;
    s.tabla = options.historyTable;
    s.desde = plant.dateTime().addSecs(-60);
    s.hasta = plant.dateTime().addSecs(60);
    const qarn::HistoryResult r = query(qarn::ConstruirConsultaHistoricos(s));
    ASSERT_EQ(r.rowCount(), 1);
    const QVariantList& row = r.rows.front();
    EXPECT_EQ(row.at(r.column(QStringLiteral("Variable_Nombre"))).toString(), a.Variable);
    EXPECT_EQ(row.at(r.column(QStringLiteral("Valor"))).toString(), a.Valor);
    EXPECT_EQ(row.at(r.column(QStringLiteral("Estado"))).toInt(), 4);
    EXPECT_EQ(row.at(r.column(QStringLiteral("Estado_Descripcion"))).toString(),
              QStringLiteral("4-HH"));
    EXPECT_EQ(row.at(r.column(QStringLiteral("Reconocida_Descripcion"))).toString(),
              QStringLiteral("NO Reconocida"));
    EXPECT_EQ(row.at(r.column(QStringLiteral("Fecha"))).toDateTime(), plant.dateTime());
    EXPECT_EQ(row.at(r.column(QStringLiteral("Hr_Activacion"))).toDateTime(), plant.dateTime());
    // No deactivation time was set on the alarm, so the column must come back as SQL NULL rather
    // than as an empty or zero date.
    EXPECT_TRUE(row.at(r.column(QStringLiteral("Hr_Desactivacion"))).isNull());
}

// The trend table answers the scripts' range query on its "fecha" column.
TEST_P(HistoryKeeperTest, SamplesAndBackfillFillTheTrendTable) {
    options.trendVariables = {QStringLiteral("TK1_NIVEL"), QStringLiteral("BOMBA")};
    HistoryKeeper keeper(plant, options, [](const QString&) {});
    ASSERT_EQ(keeper.open(), QString());
    // trendColumns gives the asked-for variables in the same order.
    EXPECT_EQ(keeper.trendColumns(), options.trendVariables);
    keeper.sample();
    const QDateTime at = plant.dateTime();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Both bounds are the sample's own second, so only that sample falls inside the range.
    qarn::HistoryResult r = query(QStringLiteral("Select * from keeper_trend where fecha >= '%1' "
                                                 "and fecha <= '%2'")
                                      .arg(at.toString(format), at.toString(format)));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_DOUBLE_EQ(r.rows.front().at(r.column(QStringLiteral("TK1_NIVEL"))).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(r.rows.front().at(r.column(QStringLiteral("BOMBA"))).toDouble(), 1.0);

    // Backfill covers the day before `at`; the half-open range below leaves out the live sample
    // taken at `at`.
    ASSERT_EQ(keeper.backfill(1, at), QString());
    r = query(QStringLiteral("Select * from keeper_trend where fecha >= '%1' and fecha < '%2'")
                  .arg(at.addDays(-1).toString(format), at.toString(format)));
    // One day of backfill gives 24*60 = 1440 trend rows. In the history table, 24/3 = 8 slots
    // times 2 variables times 3 events gives 48 rows.
    EXPECT_EQ(r.rowCount(), 24 * 60) << "a sample a minute";
    r = query(QStringLiteral("select * from keeper_history"));
    EXPECT_EQ(r.rowCount(), 2 * 8 * 3) << "two variables, every three hours, three events each";
}

INSTANTIATE_FOR_BOTH_DATABASES(HistoryKeeperTest);

} // namespace
} // namespace plantsim
