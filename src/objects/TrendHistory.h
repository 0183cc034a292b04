#pragma once

#include "display/DisplayObjects.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <atomic>
#include <optional>
#include <vector>

namespace qarn {

// Where one pen's history is: a data source, a table, its time column and
// its value column.
struct PenHistorySource {
    int pen = 0; // 0 ... 9
    QString dataSource;
    QString table;
    QString columnX;
    QString columnY;
};

// The pens that have a history: their own data source, else the chart's
// ("ConfigDSN_GlobalDB"); a pen without a data source, table or either
// column has none and is drawn from live values only.
std::vector<PenHistorySource> penHistorySources(const ChartSettings& settings);

// Table and column names go into the query text as they stand, so only plain
// names pass: letters, digits and underscores, not starting with a digit,
// optionally after a schema name and a dot.
bool isPlainSqlName(const QString& name);

// The query for the pens that share a data source, table and time column:
// one pass over the table for all of them, from `from` to `to` (that one
// itself left out unless `toIncluded`).
QString trendHistoryQuery(const QString& table, const QString& columnX,
                          const QStringList& columnsY, const QDateTime& from, const QDateTime& to,
                          bool toIncluded);

// A time as a history table holds it (a date-time, or text in the
// "yyyy-MM-dd HH:mm:ss" family with "-" or "/" and an optional fraction, or
// the other forms the history reads) in milliseconds since the epoch, local
// time; nothing when it is not a time. Text in the common form is read
// without a date-time object per row: a day of samples is 86,400 of them.
class HistoryTimeReader {
public:
    std::optional<qint64> operator()(const QVariant& value);
    // The same for text as the driver hands it over (Latin-1 or UTF-8).
    std::optional<qint64> operator()(const char* text, qsizetype size);

private:
    template <class Char> std::optional<qint64> commonForm(const Char* p, qsizetype size);

    qint64 offsetKey_ = -1;
    qint64 offsetMs_ = 0;
};

struct PenHistory {
    int pen = 0;
    std::vector<qint64> times;
    std::vector<double> values; // NaN where the table holds no number
};

struct TrendHistoryResult {
    std::vector<PenHistory> pens;
    // One line per data source or table that failed: "source/table: why".
    QStringList failures;
};

// Reads the pens' history between `from` and `to` (each query on a
// connection of its own to its data source, opened and closed here, on the
// calling thread). Stops early, with what it has, when `cancelled` is set.
// The rows are fetched in blocks straight into arrays of numbers, beneath Qt
// SQL's value-by-value reading: a day of ten pens is 950,000 values.
TrendHistoryResult readTrendHistory(const std::vector<PenHistorySource>& sources,
                                    const QDateTime& from, const QDateTime& to,
                                    const std::atomic_bool* cancelled = nullptr);

} // namespace qarn
