/*
 * Runs the script database calls on top of QueryReader, which opens a connection for each
 * statement. query reads every row at once into a fresh table and checks the reader's error after
 * reading, so a failure partway returns null, not a partial table. execute relies on the statement
 * running as the reader opens. rangeQuery builds select text with both bounds written as date and
 * time text.
 */
#include "script/ScriptDatabase.h"

#include "history/DatabaseSettings.h"
#include "script/QueryReader.h"
#include "vbscript/FormatPattern.h"

#include <limits>

namespace qarn {

namespace ScriptDatabase {

QString dataSourceName() {
    return DatabaseSettings::dataSourceName(QStringLiteral("MySQL_KORAXConfig"));
}

std::shared_ptr<RecordTable> query(const QString& dataSource, const QString& sql, QString& error) {
    std::unique_ptr<QueryReader> reader = QueryReader::open(dataSource, sql, error);
    if (!reader) return nullptr;
    auto table = std::make_shared<RecordTable>();
    table->names = reader->names();
    // The maximum count asks the reader for all remaining rows in one call.
    reader->read(*table, std::numeric_limits<size_t>::max());
    error = reader->error();
    return error.isEmpty() ? table : nullptr;
}

bool execute(const QString& dataSource, const QString& sql, QString& error) {
    // The statement runs as the reader opens; the connection goes with it.
    return QueryReader::open(dataSource, sql, error) != nullptr;
}

QString rangeQuery(const QString& table, double from, double to) {
    // Each serial becomes text through the script format pattern for a date with its time of day.
    const auto stamp = [](double when) {
        return QString::fromStdString(
            vbs::FormatPattern(vbs::Variant::date(when), "YYYY-MM-DD HH:MM:SS"));
    };
    return QStringLiteral("Select * from ") + table + QStringLiteral(" where fecha >= '") +
           stamp(from) + QStringLiteral("' and fecha <= '") + stamp(to) + QStringLiteral("'");
}

} // namespace ScriptDatabase

} // namespace qarn
