/*
 * Runs one SQL statement on a connection of its own and hands back its rows in pieces. open
 * connects to the data source, executes the statement forward-only, keeps the column names and
 * builds a row reader over the statement. read then appends rows to a caller's RecordTable until
 * it has the number asked for or the rows run out. finish drops the row reader, then the
 * statement, then the connection, so a reader that has read its last row holds no connection.
 */
#include "script/QueryReader.h"

#include "script/VariantConversion.h"

#include <QSqlError>
#include <QSqlRecord>

namespace qarn {

namespace {

QString errorText(const DatabaseError& error) {
    return error.description.isEmpty() ? QStringLiteral("Error de base de datos")
                                       : error.description;
}

} // namespace

std::unique_ptr<QueryReader> QueryReader::open(const QString& dataSource, const QString& sql,
                                               QString& error) {
    error.clear();
    std::unique_ptr<QueryReader> reader(new QueryReader);
    if (!reader->connection_.open(dataSource)) {
        error = errorText(reader->connection_.lastError());
        return nullptr;
    }
    auto statement = std::make_unique<QSqlQuery>(reader->connection_.database());
    statement->setForwardOnly(true);
    // Numeric columns come back as doubles rather than as exact text, so fromQVariant gets plain
    // numbers.
    statement->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!statement->exec(sql)) {
        error = errorText(OdbcConnection::errorFrom(statement->lastError()));
        return nullptr;
    }
    const QSqlRecord record = statement->record();
    // Nothing to read: the reader is at its end already.
    if (!statement->isSelect() || record.isEmpty()) return reader;
    for (int i = 0; i < record.count(); ++i)
        reader->names_.push_back(record.fieldName(i).toStdString());
    reader->rows_ = std::make_unique<OdbcRowReader>(*statement);
    reader->statement_ = std::move(statement);
    return reader;
}

QueryReader::~QueryReader() {
    finish();
}

void QueryReader::finish() {
    // The statement goes before its connection.
    rows_.reset();
    statement_.reset();
    connection_.close();
}

size_t QueryReader::read(RecordTable& into, size_t count) {
    if (!statement_) return 0;
    size_t done = 0;
    while (done < count && statement_->next()) {
        for (const QVariant& value : rows_->read(*statement_))
            into.values.push_back(value.isNull() ? vbs::Variant::null() : fromQVariant(value));
        ++done;
    }
    // A short read means next() failed, either at the end of the rows or on a driver error, which
    // lastError tells apart. For example, asking for 50 with 30 rows left returns 30 and finishes,
    // so atEnd becomes true and later calls return 0.
    if (done < count) {
        if (statement_->lastError().isValid())
            error_ = errorText(OdbcConnection::errorFrom(statement_->lastError()));
        finish();
    }
    return done;
}

} // namespace qarn
