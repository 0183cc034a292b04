#pragma once

#include "HistoryWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

// The databases of a test binary, reached through ODBC data sources as the
// station reaches its own: an SQLite file (the embedded default) and a
// throwaway PostgreSQL server (the real server). Both are made on first use
// and gone when the binary ends; the PostgreSQL server is started once per
// binary, in a temporary folder with its own data folder and socket folder,
// as an unprivileged user when the tests run as root. The process's ODBCINI
// names an odbc.ini of the temporary folder that points at both through their
// drivers' library paths, so nothing system-wide is needed.
namespace testdb {

enum class Backend { Sqlite, Postgres };

// "SQLite", "PostgreSQL": names of parameterised cases.
std::string backendName(Backend backend);

// The data-source name of a back end, ready for use; empty when it could not
// be made, with the reason in failure().
QString dataSource(Backend backend);
QString failure(Backend backend);

// The odbc.ini of this process (what ODBCINI names).
QString odbcIniPath();

// Runs statements, in order, on a connection of their own; the first failure
// stops them and is answered (empty when all ran).
QString exec(Backend backend, const QStringList& statements);

// Drops the table when it is there and makes it again, empty, as the plant's
// history keeper makes it (the alarm history's columns, indexed on time).
QString recreateHistoryTable(Backend backend,
                             const QString& table = QStringLiteral("historyalarm"));

// Inserts the rows through the plant's history keeper, the outside world
// that fills the station's history.
QString insertHistoryRows(Backend backend, const QList<plantsim::HistoryRow>& rows,
                          const QString& table = QStringLiteral("historyalarm"));

// A test case run once against each back end: derive, then
// INSTANTIATE_FOR_BOTH_DATABASES(TheFixture). A back end that cannot be made
// fails the case with its reason rather than skipping it.
class BothDatabases : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    Backend backend() const { return GetParam(); }
    QString dsn() const { return dsn_; }

private:
    QString dsn_;
};

struct BackendParamName {
    std::string operator()(const ::testing::TestParamInfo<Backend>& info) const {
        return backendName(info.param);
    }
};

} // namespace testdb

#define INSTANTIATE_FOR_BOTH_DATABASES(Fixture)                                                    \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Databases, Fixture, ::testing::Values(testdb::Backend::Sqlite, testdb::Backend::Postgres), \
        testdb::BackendParamName())
