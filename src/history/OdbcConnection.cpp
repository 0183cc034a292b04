/*
 * Manages one named Qt SQL connection over the QODBC driver. open() registers a fresh name, points
 * it at the data source and opens it; close() closes and unregisters whatever name is held. The
 * held name is the only sign of ownership: an empty name means there is nothing to release, and
 * moves rely on this to leave the source object inert.
 */
#include "history/OdbcConnection.h"

#include <QSqlError>

#include <atomic>
#include <utility>

namespace qarn {

namespace {

QString newConnectionName() {
    // Atomic so that threads opening connections at the same moment still get distinct names, e.g.
    // "odbc-1" and "odbc-2".
    static std::atomic<quint64> counter{0};
    return QStringLiteral("odbc-") + QString::number(++counter);
}

} // namespace

OdbcConnection::~OdbcConnection() {
    close();
}

// The source is left with an empty name, so its destructor's close() does nothing.
OdbcConnection::OdbcConnection(OdbcConnection&& other) noexcept
    : connectionName_(std::exchange(other.connectionName_, QString())),
      dataSourceName_(std::move(other.dataSourceName_)), lastError_(std::move(other.lastError_)) {}

OdbcConnection& OdbcConnection::operator=(OdbcConnection&& other) noexcept {
    if (this != &other) {
        close();
        connectionName_ = std::exchange(other.connectionName_, QString());
        dataSourceName_ = std::move(other.dataSourceName_);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

bool OdbcConnection::open(const QString& dataSourceName) {
    close();
    dataSourceName_ = dataSourceName;
    lastError_ = {};
    connectionName_ = newConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
    // addDatabase gives an invalid handle when the QODBC plugin cannot be loaded.
    if (!db.isValid()) {
        lastError_ = {DatabaseError::kProviderError,
                      QStringLiteral("The ODBC driver of Qt SQL is not installed")};
        return false;
    }
    // A name without "=" is taken by the driver as "DSN=" + name: the bare
    // data-source name is the whole connection string.
    db.setDatabaseName(dataSourceName);
    // On failure the name stays registered, so a later close() or the destructor still removes it.
    if (!db.open()) {
        lastError_ = errorFrom(db.lastError());
        return false;
    }
    return true;
}

void OdbcConnection::close() {
    if (connectionName_.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

bool OdbcConnection::isOpen() const {
    return !connectionName_.isEmpty() && database().isOpen();
}

QSqlDatabase OdbcConnection::database() const {
    if (connectionName_.isEmpty()) return {};
    return QSqlDatabase::database(connectionName_, false);
}

DatabaseError OdbcConnection::errorFrom(const QSqlError& error) {
    // number 0 means isError() is false; the database's text is preferred, and the driver's text
    // is used when that is empty.
    if (error.type() == QSqlError::NoError) return {};
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    return {DatabaseError::kProviderError, text};
}

} // namespace qarn
