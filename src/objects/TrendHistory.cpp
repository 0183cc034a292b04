/*
 * Reads trend pens' history from ODBC data sources. penHistorySources keeps the pens that have a
 * data source, table and both columns. readTrendHistory groups pens that share a source, table and
 * time column so one query serves them all, and checks every name with isPlainSqlName. It then
 * walks the time range in pieces whose length adapts to the rows returned. fetchRows runs each
 * piece's query through the raw ODBC handle, binding blocks of rows. A HistoryTimeReader turns
 * each time text into epoch milliseconds, caching the local zone offset per hour.
 */
#include "objects/TrendHistory.h"

#include "history/HistoryResult.h"
#include "history/OdbcConnection.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace qarn {

// Position n in settings.pens becomes PenHistorySource::pen. A pen's own data source wins over the
// chart's. All names are trimmed before the emptiness test below.
std::vector<PenHistorySource> penHistorySources(const ChartSettings& s) {
    std::vector<PenHistorySource> sources;
    for (int n = 0; n < int(s.pens.size()); ++n) {
        const ChartPen& pen = s.pens[size_t(n)];
        PenHistorySource source{n,
                                pen.dbDsn.trimmed().isEmpty() ? s.configDsnGlobalDb.trimmed()
                                                              : pen.dbDsn.trimmed(),
                                pen.dbTable.trimmed(), pen.dbColumnX.trimmed(),
                                pen.dbColumnY.trimmed()};
        if (source.dataSource.isEmpty() || source.table.isEmpty() || source.columnX.isEmpty() ||
            source.columnY.isEmpty())
            continue;
        sources.push_back(source);
    }
    return sources;
}

bool isPlainSqlName(const QString& name) {
    static const QRegularExpression plain(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString trendHistoryQuery(const QString& table, const QString& columnX,
                          const QStringList& columnsY, const QDateTime& from, const QDateTime& to,
                          bool toIncluded) {
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Names are written in unquoted, so they must already have passed isPlainSqlName. The bounds
    // are local date-time text cut to whole seconds. `from` is always included and `to` only when
    // asked, so consecutive pieces meet without reading a row twice.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= '%4' AND %1 %5 '%6' ORDER BY %1")
        .arg(columnX, columnsY.join(QStringLiteral(", ")), table, from.toString(pattern),
             toIncluded ? QStringLiteral("<=") : QStringLiteral("<"), to.toString(pattern));
}

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
qint64 daysFromCivil(int y, int m, int d) {
    // Counts from a year that starts in March, so the leap day falls at the year's end. An era is
    // 400 years of 146097 days, and 719468 moves day zero to the epoch. For the epoch itself, y
    // 1969, era 4, yoe 369, doy 306 and doe 135080 give 4 × 146097 + 135080 − 719468 = 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

} // namespace

// Reads the fixed-position text form by hand. Char is char for the driver's bytes and char16_t for
// QString data.
template <class Char>
std::optional<qint64> HistoryTimeReader::commonForm(const Char* p, qsizetype size) {
    // yyyy-MM-dd HH:mm:ss, '-' or '/', ' ' or 'T', then an optional fraction.
    if (size < 19) return std::nullopt;
    const auto at = [&](int i) { return char16_t(p[i]); };
    // Positions 4 and 7 must hold the same separator, position 10 a space or 'T', and positions 13
    // and 16 colons. Anything else is left to the general reading.
    const char16_t d1 = at(4), d2 = at(7), t = at(10);
    if (d1 != d2 || (d1 != u'-' && d1 != u'/') || (t != u' ' && t != u'T') || at(13) != u':' ||
        at(16) != u':')
        return std::nullopt;
    bool ok = true;
    // A non-digit clears ok without stopping the loop; the whole value is rejected once every
    // field has been read.
    const auto digits = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            const char16_t c = at(i);
            if (c < u'0' || c > u'9') ok = false;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2), h = digits(11, 2),
              mi = digits(14, 2), s = digits(17, 2);
    int ms = 0;
    // Up to three fraction digits are read and padded to milliseconds: ".5" gives 500, ".25" gives
    // 250 and ".123456" gives 123.
    if (ok && size > 20 && at(19) == u'.') {
        const int n = int(std::min<qsizetype>(3, size - 20));
        ms = digits(20, n);
        for (int i = n; i < 3; ++i)
            ms *= 10;
    }
    if (!ok || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    // The zone's offset, looked up once per hour of the data.
    const qint64 key = ((qint64(y) * 13 + mo) * 32 + d) * 24 + h;
    // The key differs for each local hour, so rows within one hour reuse offsetMs_. offsetKey_
    // starts at -1, which no hour produces, so the first call always looks the offset up.
    if (key != offsetKey_) {
        offsetKey_ = key;
        offsetMs_ = qint64(QDateTime(QDate(y, mo, d), QTime(h, 0)).offsetFromUtc()) * 1000;
    }
    // Local wall time in milliseconds minus the zone offset gives UTC epoch milliseconds: at an
    // offset of +1 h, local 01:00 on the epoch day gives 0.
    const qint64 local = ((daysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * 60'000 + s * 1000 + ms;
    return local - offsetMs_;
}

// Only string values try the hand reader. Other values, and strings it rejects, go through
// historyDateTime, and an invalid result gives nothing.
std::optional<qint64> HistoryTimeReader::operator()(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        if (const std::optional<qint64> t =
                commonForm(reinterpret_cast<const char16_t*>(text.utf16()), text.size()))
            return t;
    }
    const QDateTime t = historyDateTime(value);
    if (!t.isValid()) return std::nullopt;
    return t.toMSecsSinceEpoch();
}

std::optional<qint64> HistoryTimeReader::operator()(const char* text, qsizetype size) {
    if (const std::optional<qint64> t = commonForm(text, size)) return t;
    // Bytes the hand reader rejects are decoded as UTF-8 and take the QVariant path.
    return (*this)(QVariant(QString::fromUtf8(text, size)));
}

namespace {

// Returns the message of the first diagnostic record, or a fixed text when the driver has none.
QString diagnostic(SQLSMALLINT type, SQLHANDLE handle) {
    SQLCHAR state[6] = {}, message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message,
                                     &length)))
        return QStringLiteral("the driver gave no reason");
    return QString::fromUtf8(reinterpret_cast<const char*>(message));
}

// One statement handle of the connection, freed on every way out.
struct Statement {
    // Frees the handle in the destructor when it is set, so every early return in fetchRows
    // releases the statement.
    SQLHSTMT handle = nullptr;
    ~Statement() {
        if (handle) SQLFreeHandle(SQL_HANDLE_STMT, handle);
    }
};

// Runs the query and appends each row to the pens (column 1 the time, the
// others the pens' values in order). Empty on success, else why not.
QString fetchRows(const QSqlDatabase& db, const QString& sql, std::vector<PenHistory*>& pens,
                  const std::atomic_bool* cancelled) {
    // The raw connection comes from Qt's driver handle; a handle that is not an SQLHANDLE is
    // refused.
    const QVariant native = db.driver()->handle();
    if (native.metaType() != QMetaType::fromType<SQLHANDLE>())
        return QStringLiteral("not an ODBC connection");
    const SQLHDBC connection = *static_cast<const SQLHANDLE*>(native.constData());
    Statement st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &st.handle)))
        return diagnostic(SQL_HANDLE_DBC, connection);

    // Blocks of rows, bound by column; a driver without block cursors gives one row a fetch.
    SQLULEN block = 1024;
    // Binds by column, up to 1024 rows a fetch. If the driver refuses the array size, block drops
    // to 1 so the buffers below match what it fills. fetched receives each fetch's row count.
    SQLSetStmtAttr(st.handle, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(st.handle, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(block), 0)))
        block = 1;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(st.handle, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);

    const QByteArray text = sql.toUtf8();
    if (!SQL_SUCCEEDED(SQLExecDirect(st.handle,
                                     reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                     SQLINTEGER(text.size()))))
        return diagnostic(SQL_HANDLE_STMT, st.handle);

    // Each row's time is bound as text of up to 48 bytes, and each pen's value as a double in
    // column c + 2. Every array holds block rows.
    constexpr SQLLEN kTimeWidth = 48;
    std::vector<char> times(size_t(block * kTimeWidth));
    std::vector<SQLLEN> timeLengths(block);
    std::vector<std::vector<double>> values(pens.size(), std::vector<double>(block));
    std::vector<std::vector<SQLLEN>> valueLengths(pens.size(), std::vector<SQLLEN>(block));
    SQLBindCol(st.handle, 1, SQL_C_CHAR, times.data(), kTimeWidth, timeLengths.data());
    for (size_t c = 0; c < pens.size(); ++c)
        SQLBindCol(st.handle, SQLUSMALLINT(c + 2), SQL_C_DOUBLE, values[c].data(), sizeof(double),
                   valueLengths[c].data());

    HistoryTimeReader timeOf;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (;;) {
        const SQLRETURN rc = SQLFetch(st.handle);
        if (rc == SQL_NO_DATA) return {};
        if (!SQL_SUCCEEDED(rc)) return diagnostic(SQL_HANDLE_STMT, st.handle);
        for (SQLULEN r = 0; r < fetched; ++r) {
            const SQLLEN length = timeLengths[r];
            // A row with a null or unreadable time is skipped for all pens together, which keeps
            // every pen's times and values the same length.
            if (length == SQL_NULL_DATA) continue;
            const std::optional<qint64> t = timeOf(
                &times[size_t(r * kTimeWidth)], std::min<SQLLEN>(length, kTimeWidth - 1));
            if (!t) continue;
            for (size_t c = 0; c < pens.size(); ++c) {
                pens[c]->times.push_back(*t);
                // A null value becomes NaN, so the row still holds its place in time.
                pens[c]->values.push_back(valueLengths[c][r] == SQL_NULL_DATA ? nan
                                                                              : values[c][r]);
            }
        }
        // Cancellation is checked once per block and returns the empty string of success, keeping
        // the rows already read.
        if (cancelled && cancelled->load()) return {};
    }
}

} // namespace

TrendHistoryResult readTrendHistory(const std::vector<PenHistorySource>& sources,
                                    const QDateTime& from, const QDateTime& to,
                                    const std::atomic_bool* cancelled) {
    TrendHistoryResult result;
    // One query per data source, table and time column.
    std::map<std::tuple<QString, QString, QString>, std::vector<const PenHistorySource*>> groups;
    // Table and time column are compared without case, the data source exactly. The map orders the
    // groups, so queries run in a fixed order.
    for (const PenHistorySource& s : sources)
        groups[{s.dataSource, s.table.toLower(), s.columnX.toLower()}].push_back(&s);

    for (const auto& [key, pens] : groups) {
        const PenHistorySource& first = *pens.front();
        const QString where = first.dataSource + u'/' + first.table;
        QStringList columns;
        // One name that is not plain rejects the whole group, because all its names share one
        // query.
        bool plain = isPlainSqlName(first.table) && isPlainSqlName(first.columnX);
        for (const PenHistorySource* p : pens) {
            plain = plain && isPlainSqlName(p->columnY);
            columns << p->columnY;
        }
        if (!plain) {
            result.failures << where + QStringLiteral(": not a plain table or column name");
            continue;
        }
        OdbcConnection connection;
        if (!connection.open(first.dataSource)) {
            result.failures << where + QStringLiteral(": ") + connection.lastError().description;
            continue;
        }
        // This group's pens sit together from firstPen. Pointers are taken only after all of them
        // are pushed, since a push_back can move the vector's storage.
        const size_t firstPen = result.pens.size();
        for (const PenHistorySource* p : pens)
            result.pens.push_back(PenHistory{p->pen, {}, {}});
        std::vector<PenHistory*> into;
        for (size_t c = 0; c < pens.size(); ++c)
            into.push_back(&result.pens[firstPen + c]);
        // Piece by piece in time: some drivers hold a whole result in memory
        // (SQLite's as text), so a piece of a few thousand rows keeps that
        // small. A piece that comes back thin makes the next one longer.
        qint64 pieceSeconds = 3600;
        QString failure;
        // Each piece covers [pieceFrom, pieceTo), and the last one includes `to`, so rows on a
        // border are read once. When from equals to, one query runs; when from is after to, none
        // runs and the pens stay empty.
        for (QDateTime pieceFrom = from; failure.isEmpty() && pieceFrom <= to;) {
            const QDateTime pieceTo = std::min(pieceFrom.addSecs(pieceSeconds), to);
            const bool last = pieceTo == to;
            const size_t before = into.front()->times.size();
            failure = fetchRows(connection.database(),
                                trendHistoryQuery(first.table, first.columnX, columns, pieceFrom,
                                                  pieceTo, last),
                                into, cancelled);
            // A cancelled read returns at once with the pens filled so far, including this group's
            // partial rows.
            if (cancelled && cancelled->load()) return result;
            if (last) break;
            const size_t rows = into.front()->times.size() - before;
            // The first pen measures the piece, since every pen of the group grows by the same
            // count. Fewer than 2000 rows doubles the next piece, up to about a year; more than
            // 20,000 halves it, down to a minute. An hour giving 500 rows makes the next piece two
            // hours.
            if (rows < 2000 && pieceSeconds < 366LL * 86400) pieceSeconds *= 2;
            else if (rows > 20000 && pieceSeconds > 60) pieceSeconds /= 2;
            pieceFrom = pieceTo;
        }
        if (!failure.isEmpty()) {
            // A failure removes this group's pens, so a failed group adds no rows and appears only
            // in failures.
            result.pens.resize(firstPen);
            result.failures << where + QStringLiteral(": ") + failure;
        }
    }
    return result;
}

} // namespace qarn
