#pragma once

#include "script/RecordSet.h"

#include <QString>

#include <memory>

namespace qarn {

// The database road of display scripts: every call opens a connection of its
// own to an ODBC data source, given by its bare name, runs one statement and
// lets the connection go. A failure answers an empty result with the
// driver's text in `error`; nothing is shown or logged: the script decides.
namespace ScriptDatabase {

// The data source scripts query: "NombreDSN" of the fixed database profile
// "MySQL_KORAXConfig" in Sis_Config.ini (whatever profile "SECCION" picks for
// the history windows), "MySQL_KORAXConfig" by default.
QString dataSourceName();

// All rows `sql` answers (a statement that answers no rows gives a table
// without columns); null on failure.
std::shared_ptr<RecordTable> query(const QString& dataSource, const QString& sql, QString& error);

// Runs `sql` for its effect; false on failure.
bool execute(const QString& dataSource, const QString& sql, QString& error);

// The rows of `table` whose "fecha" lies in [from, to] (date serials); the
// table name goes into the text as it is.
QString rangeQuery(const QString& table, double from, double to);

} // namespace ScriptDatabase

} // namespace qarn
