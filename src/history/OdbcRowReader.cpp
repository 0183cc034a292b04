/*
 * Reads a query's current row column by column with SQLGetData on the ODBC statement Qt's driver
 * holds. The constructor records each column's value type and takes the statement handle only when
 * every column has a type handled here, the driver is QODBCDriver, precision is the default and
 * the handle is a void*. Otherwise statement_ stays null and read() falls back to query.value().
 * Fixed-size values go through fixed(); text and any other type go through text(), which reuses
 * one growing UTF-16 buffer across rows.
 */
#include "history/OdbcRowReader.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace qarn {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide text is UTF-16");

namespace {

// Any column of another type makes the whole query be read through QSqlQuery.
bool readHere(int type) {
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// A fixed-size value: `nullOf` for NULL, nothing when the driver fails.
template <class T, class Make>
QVariant fixed(SQLHSTMT statement, int column, SQLSMALLINT cType, QMetaType nullOf, Make make) {
    // For these fixed C types the driver ignores the length passed, but it is given anyway.
    T value{};
    SQLLEN indicator = 0;
    const SQLRETURN r =
        SQLGetData(statement, SQLUSMALLINT(column + 1), cType, &value, sizeof value, &indicator);
    // An empty QVariant marks a driver failure, distinct from the typed null of a NULL value.
    if (!SQL_SUCCEEDED(r)) return {};
    if (indicator == SQL_NULL_DATA) return QVariant(nullOf);
    return make(value);
}

} // namespace

OdbcRowReader::OdbcRowReader(const QSqlQuery& query) {
    const QSqlRecord record = query.record();
    bool allReadHere = true;
    for (int i = 0; i < record.count(); ++i) {
        types_.push_back(record.field(i).metaType().id());
        allReadHere = allReadHere && readHere(types_.back());
    }
    const QSqlDriver* driver = query.driver();
    const QSqlResult* result = query.result();
    if (!allReadHere || !driver || !result ||
        qstrcmp(driver->metaObject()->className(), "QODBCDriver") != 0)
        return;
    // Only the default reading of numbers is done here.
    if (query.numericalPrecisionPolicy() != QSql::LowPrecisionDouble) return;
    const QVariant handle = result->handle();
    if (handle.metaType() != QMetaType::fromType<void*>()) return;
    // The handle is the statement the query already executed, so fetching stays with query.next().
    statement_ = *static_cast<void* const*>(handle.constData());
    // Starts at 256 UTF-16 units; text() enlarges it when a value does not fit.
    buffer_.resize(256);
}

QVariantList OdbcRowReader::read(QSqlQuery& query) {
    QVariantList row;
    row.reserve(qsizetype(types_.size()));
    if (!statement_) {
        for (int i = 0; i < int(types_.size()); ++i)
            row.append(query.value(i));
        return row;
    }
    SQLHSTMT s = statement_;
    // Columns in order: some drivers give a column only before the next one.
    for (int i = 0; i < int(types_.size()); ++i) {
        switch (types_[size_t(i)]) {
        case QMetaType::Int:
        case QMetaType::Short:
            row.append(fixed<SQLINTEGER>(s, i, SQL_C_SLONG, QMetaType::fromType<int>(),
                                         [](SQLINTEGER v) { return QVariant(int(v)); }));
            break;
        case QMetaType::UInt:
        case QMetaType::UShort:
            row.append(fixed<SQLUINTEGER>(s, i, SQL_C_ULONG, QMetaType::fromType<int>(),
                                          [](SQLUINTEGER v) { return QVariant(uint(v)); }));
            break;
        case QMetaType::LongLong:
            row.append(fixed<SQLBIGINT>(s, i, SQL_C_SBIGINT, QMetaType::fromType<qlonglong>(),
                                        [](SQLBIGINT v) { return QVariant(qlonglong(v)); }));
            break;
        case QMetaType::ULongLong:
            row.append(fixed<SQLUBIGINT>(s, i, SQL_C_UBIGINT, QMetaType::fromType<qlonglong>(),
                                         [](SQLUBIGINT v) { return QVariant(qulonglong(v)); }));
            break;
        case QMetaType::Double:
            row.append(fixed<SQLDOUBLE>(s, i, SQL_C_DOUBLE, QMetaType::fromType<double>(),
                                        [](SQLDOUBLE v) { return QVariant(double(v)); }));
            break;
        case QMetaType::QDate:
            row.append(fixed<DATE_STRUCT>(
                s, i, SQL_C_DATE, QMetaType::fromType<QDate>(),
                [](const DATE_STRUCT& d) { return QVariant(QDate(d.year, d.month, d.day)); }));
            break;
        case QMetaType::QTime:
            row.append(fixed<TIME_STRUCT>(
                s, i, SQL_C_TIME, QMetaType::fromType<QTime>(),
                [](const TIME_STRUCT& t) { return QVariant(QTime(t.hour, t.minute, t.second)); }));
            break;
        case QMetaType::QDateTime:
            row.append(fixed<TIMESTAMP_STRUCT>(
                s, i, SQL_C_TIMESTAMP, QMetaType::fromType<QDateTime>(),
                [](const TIMESTAMP_STRUCT& t) {
                    // The fraction counts billionths of a second, so 250000000 becomes 250
                    // milliseconds.
                    return QVariant(
                        QDateTime(QDate(t.year, t.month, t.day),
                                  QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
                }));
            break;
        default:
            // QString columns, the only type in readHere not matched above, come here.
            row.append(text(i));
            break;
        }
    }
    return row;
}

// A text value, in as many pieces as it takes; the buffer grows to the
// longest value seen and stays.
QVariant OdbcRowReader::text(int column) {
    QString value;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN r =
            SQLGetData(static_cast<SQLHSTMT>(statement_), SQLUSMALLINT(column + 1), SQL_C_WCHAR,
                       buffer_.data(), SQLLEN(buffer_.size() * sizeof(char16_t)), &indicator);
        // SQL_NO_DATA after earlier pieces means the value is complete; what was gathered is
        // returned.
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) return {};
        if (indicator == SQL_NULL_DATA) return {}; // as Qt's driver gives a NULL text
        // What did not fit is cut short before the buffer's terminating zero.
        const qsizetype room = qsizetype(buffer_.size()) - 1;
        qsizetype got = room;
        bool whole = false;
        // With no total length known, a full SQL_SUCCESS means the piece ended within the buffer,
        // so its length is found from the terminating zero.
        if (indicator == SQL_NO_TOTAL) {
            whole = r == SQL_SUCCESS;
            if (whole) got = std::char_traits<char16_t>::length(buffer_.data());
        } else if (indicator / qsizetype(sizeof(char16_t)) <= room) {
            whole = true;
            got = indicator / qsizetype(sizeof(char16_t));
        }
        const auto* chars = reinterpret_cast<const QChar*>(buffer_.data());
        // A value that fits in one call is built directly without appending.
        if (whole && value.isEmpty()) return QString(chars, got);
        value.append(chars, got);
        if (whole) break;
        // The rest comes with the next call: a buffer that holds it all.
        const qsizetype left =
            indicator == SQL_NO_TOTAL ? room : indicator / qsizetype(sizeof(char16_t)) - got;
        if (left + 1 > qsizetype(buffer_.size())) buffer_.resize(size_t(left + 1));
    }
    return value;
}

} // namespace qarn
