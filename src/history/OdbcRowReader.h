#pragma once

#include <QVariant>

#include <vector>

class QSqlQuery;

namespace qarn {

// Reads the values of a query's current row straight from its ODBC statement
// when the query runs on Qt's ODBC driver, into the same values the query
// itself would give (the types Qt's driver gives each column, and NULL as it
// gives it).
//
// Why: a history day is tens of thousands of rows, and Qt's driver reads each
// text value through a buffer as long as the column may be (64 KiB for an
// SQLite TEXT column, the times of the history) and clears that buffer
// first, so most of a fetch went into clearing memory. Here each column's
// buffer is kept from row to row and only what the value holds is copied.
//
// A query on another driver, or with a column of a kind not read here, is
// read through the query as before.
class OdbcRowReader {
public:
    explicit OdbcRowReader(const QSqlQuery& query);
    OdbcRowReader(const OdbcRowReader&) = delete;
    OdbcRowReader& operator=(const OdbcRowReader&) = delete;

    // Whether the rows are read from the statement (else through the query).
    bool direct() const { return statement_ != nullptr; }
    // The current row's values (after the query's next()), one per column.
    QVariantList read(QSqlQuery& query);

private:
    QVariant text(int column);

    void* statement_ = nullptr;
    std::vector<int> types_; // each column's value type (QMetaType id)
    std::vector<char16_t> buffer_;
};

} // namespace qarn
