#pragma once

#include "history/OdbcConnection.h"
#include "history/OdbcRowReader.h"
#include "script/RecordSet.h"

#include <QSqlQuery>
#include <QString>

#include <memory>

namespace qarn {

// One query of a display script, open on a connection of its own, whose rows
// are read as they are wanted: the whole answer at once for a record set,
// a piece at a time for a data grid that shows only a screen of them. The
// connection goes with the reader, or as soon as the last row is read.
class QueryReader {
public:
    // Runs `sql` on the data source; null with the driver's text in `error`
    // when the source or the statement fails.
    static std::unique_ptr<QueryReader> open(const QString& dataSource, const QString& sql,
                                             QString& error);
    ~QueryReader();
    QueryReader(const QueryReader&) = delete;
    QueryReader& operator=(const QueryReader&) = delete;

    // The column names (none for a statement that answers no rows).
    const std::vector<std::string>& names() const { return names_; }
    // Appends up to `count` rows to `into` (whose names must be these) and
    // answers how many. Returns 0 once every row is read.
    size_t read(RecordTable& into, size_t count);
    bool atEnd() const { return !statement_; }
    // The driver's text when reading stopped on a failure; empty otherwise.
    QString error() const { return error_; }

private:
    QueryReader() = default;
    void finish();

    OdbcConnection connection_;
    std::unique_ptr<QSqlQuery> statement_;
    std::unique_ptr<OdbcRowReader> rows_; // reads the statement's rows
    std::vector<std::string> names_;
    QString error_;
};

} // namespace qarn
