#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <vector>

class QSqlQuery;

namespace qarn {

// The rows a history query answered, kept until the next query succeeds.
// Column names are as the database gives them (the captions of the table
// view); values as read, except that times the database keeps as text (SQLite
// has no time type) are turned into date-times so every back end shows the
// same.
struct HistoryResult {
    QStringList columns;
    std::vector<QVariantList> rows;

    // The index of a column by name, any letter case; -1 when absent.
    int column(const QString& name) const;
    qsizetype rowCount() const { return qsizetype(rows.size()); }
};

// Reads every row of an executed query into a result. `progress` hears the
// rows read so far now and then (every 1,024 rows, and at the end);
// `cancelled` set ends the reading early (the result is then incomplete and
// the answer false).
bool readHistoryResult(QSqlQuery& query, HistoryResult& result,
                       const std::function<void(const HistoryResult& sofar)>& progress = {},
                       const std::atomic_bool* cancelled = nullptr);

// Whether a column (by database name or caption) holds a time.
bool isHistoryTimeColumn(const QString& name);

// A time as the database gave it: a date-time, or text in the forms the
// history keeps ("yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss", ISO); an
// invalid date-time for anything else.
QDateTime historyDateTime(const QVariant& value);

// A value as the history views and the export show it: nothing for NULL,
// times as "dd/MM/yyyy HH:mm:ss", numbers in the invariant form.
QString historyValueText(const QVariant& value);

} // namespace qarn
