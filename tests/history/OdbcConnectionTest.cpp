/*
 * Checks OdbcConnection against each test database. A table is recreated and filled through the
 * test helpers, and a connection opened by the data source name alone reads it back through
 * QSqlQuery. Two connections, plus one on a worker thread, open and close independently. An
 * unknown source name fails with the provider error number and the driver's own message.
 */
#include "history/OdbcConnection.h"

#include "support/OdbcTestDatabases.h"

#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <thread>

namespace qarn {
namespace {

// Empty on purpose: BothDatabases runs each test once per backend and supplies backend() and
// dsn().
class OdbcConnectionTest : public testdb::BothDatabases {};

TEST_P(OdbcConnectionTest, OpensByTheBareDataSourceNameAndReadsRows) {
    ASSERT_EQ(testdb::recreateHistoryTable(backend()), QString());
    plantsim::HistoryRow row;
    row.id = 7;
    row.fechaHora = QDateTime(QDate(2026, 12, 4), QTime(10, 20, 30));
    row.variable = QStringLiteral("TK1_NIVEL");
    ASSERT_EQ(testdb::insertHistoryRows(backend(), {row}), QString());

    OdbcConnection c;
    ASSERT_TRUE(c.open(dsn())) << c.lastError().description.toStdString();
    EXPECT_TRUE(c.isOpen());
    EXPECT_FALSE(c.lastError().isError());
    QSqlQuery q(c.database());
    // The query names its columns, so index 0 is the id and index 1 the variable set on the row
    // above.
    ASSERT_TRUE(q.exec(QStringLiteral("select HistAlarmID, HistAlarmVar from historyalarm")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("TK1_NIVEL"));
}

// Each connection has its own name, so several stay open side by side, and a
// worker thread opens one of its own.
TEST_P(OdbcConnectionTest, ConnectionsAreIndependentAcrossObjectsAndThreads) {
    OdbcConnection a, b;
    ASSERT_TRUE(a.open(dsn()));
    ASSERT_TRUE(b.open(dsn()));
    EXPECT_NE(a.connectionName(), b.connectionName());
    a.close();
    EXPECT_FALSE(a.isOpen());
    EXPECT_TRUE(b.isOpen());

    bool workerOpened = false;
    int workerValue = 0;
    const QString source = dsn();
    std::thread worker([&] {
        OdbcConnection own;
        workerOpened = own.open(source);
        QSqlQuery q(own.database());
        if (q.exec(QStringLiteral("select 41 + 1")) && q.next()) workerValue = q.value(0).toInt();
    });
    // The lambda captures by reference; joining before the flags are read guarantees the worker's
    // writes are seen.
    worker.join();
    EXPECT_TRUE(workerOpened);
    EXPECT_EQ(workerValue, 42);
}

INSTANTIATE_FOR_BOTH_DATABASES(OdbcConnectionTest);

TEST(OdbcConnectionFailureTest, AnUnknownDataSourceGivesTheProviderErrorAndTheDriversWords) {
    testdb::odbcIniPath(); // the test's own odbc.ini, so no machine source answers
    OdbcConnection c;
    // The name exists in no odbc.ini the test can reach.
    EXPECT_FALSE(c.open(QStringLiteral("NoSuchSourceAnywhere")));
    EXPECT_FALSE(c.isOpen());
    // A failure shows in three places: open returns false, the connection stays closed, and
    // lastError keeps both the number and the driver's text.
    EXPECT_EQ(c.lastError().number, DatabaseError::kProviderError);
    EXPECT_TRUE(c.lastError().description.contains(QStringLiteral("Data source name not found")))
        << c.lastError().description.toStdString();
}

} // namespace
} // namespace qarn
