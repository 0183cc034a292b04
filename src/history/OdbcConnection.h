#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace qarn {

// A failure of the database, as the station reports it: a number and the
// driver's own words.
struct DatabaseError {
    // What the station's database layer has always reported for any failure
    // the ODBC driver raises (an unspecified provider error).
    static constexpr long kProviderError = -2147467259;

    long number = 0;
    QString description;

    bool isError() const { return number != 0; }
};

// One connection to an ODBC data source through Qt SQL's ODBC driver over
// unixODBC. It is opened with the bare data-source name, which unixODBC
// resolves through its usual places (the system's and the user's odbc.ini,
// or the file the ODBCINI environment variable names); nothing here
// overrides them.
//
// Each connection has a name of its own within the process, so any number can
// be open at once, and belongs to the thread that opened it: a query that
// runs on a worker thread opens its own connection there. Closing (or
// destroying) the connection removes it from Qt's registry; queries made on
// it must be gone by then.
class OdbcConnection {
public:
    OdbcConnection() = default;
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;
    OdbcConnection(OdbcConnection&& other) noexcept;
    OdbcConnection& operator=(OdbcConnection&& other) noexcept;

    // Opens the data source (closing what was open before); false with
    // lastError() set when the driver is missing or the source refuses.
    bool open(const QString& dataSourceName);
    void close();

    bool isOpen() const;
    QString dataSourceName() const { return dataSourceName_; }
    // The Qt connection name, unique within the process; empty before open().
    QString connectionName() const { return connectionName_; }
    // The Qt handle for queries (QSqlQuery(connection.database())); invalid
    // when nothing was opened.
    QSqlDatabase database() const;

    DatabaseError lastError() const { return lastError_; }

    // The failure of a Qt SQL error, in the station's terms.
    static DatabaseError errorFrom(const QSqlError& error);

private:
    QString connectionName_;
    QString dataSourceName_;
    DatabaseError lastError_;
};

} // namespace qarn
