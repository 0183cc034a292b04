#include "script/ScriptDatabase.h"

#include "history/DatabaseSettings.h"
#include "history/OdbcConnection.h"
#include "history/OdbcRowReader.h"
#include "script/VariantConversion.h"
#include "vbscript/FormatPattern.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qarn {

namespace ScriptDatabase {

namespace {

QString errorText(const DatabaseError& error) {
    return error.description.isEmpty() ? QStringLiteral("Error de base de datos")
                                       : error.description;
}

QString errorText(const QSqlError& error) {
    return errorText(OdbcConnection::errorFrom(error));
}

vbs::Variant scriptValue(const QVariant& value) {
    if (value.isNull()) return vbs::Variant::null();
    return fromQVariant(value);
}

} // namespace

QString dataSourceName() {
    return DatabaseSettings::dataSourceName(QStringLiteral("MySQL_KORAXConfig"));
}

std::shared_ptr<RecordTable> query(const QString& dataSource, const QString& sql, QString& error) {
    error.clear();
    // A connection of the call's own, let go when the call ends, so no call
    // sees another's state and a broken server costs one call only.
    OdbcConnection connection;
    if (!connection.open(dataSource)) {
        error = errorText(connection.lastError());
        return nullptr;
    }
    auto table = std::make_shared<RecordTable>();
    {
        QSqlQuery statement(connection.database());
        statement.setForwardOnly(true);
        statement.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (!statement.exec(sql)) {
            error = errorText(statement.lastError());
            return nullptr;
        }
        if (statement.isSelect()) {
            const QSqlRecord record = statement.record();
            const int columns = record.count();
            table->names.reserve(static_cast<size_t>(columns));
            for (int i = 0; i < columns; ++i)
                table->names.push_back(record.fieldName(i).toStdString());
            OdbcRowReader reader(statement);
            while (statement.next()) {
                for (const QVariant& value : reader.read(statement))
                    table->values.push_back(scriptValue(value));
            }
            if (statement.lastError().isValid()) {
                error = errorText(statement.lastError());
                return nullptr;
            }
        }
    }
    return table;
}

bool execute(const QString& dataSource, const QString& sql, QString& error) {
    error.clear();
    // A connection of the call's own, let go when the call ends, so no call
    // sees another's state and a broken server costs one call only.
    OdbcConnection connection;
    if (!connection.open(dataSource)) {
        error = errorText(connection.lastError());
        return false;
    }
    {
        QSqlQuery statement(connection.database());
        if (!statement.exec(sql)) {
            error = errorText(statement.lastError());
            return false;
        }
    }
    connection.close();
    return true;
}

QString rangeQuery(const QString& table, double from, double to) {
    const auto stamp = [](double when) {
        return QString::fromStdString(
            vbs::FormatPattern(vbs::Variant::date(when), "YYYY-MM-DD HH:MM:SS"));
    };
    return QStringLiteral("Select * from ") + table + QStringLiteral(" where fecha >= '") +
           stamp(from) + QStringLiteral("' and fecha <= '") + stamp(to) + QStringLiteral("'");
}

} // namespace ScriptDatabase

} // namespace qarn
