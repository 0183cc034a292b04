/*
 * Runs the scripts' database and export operations. Queries go through ScriptDatabase, using the
 * data-source name from a replaceable function. Range queries first turn their two bounds into
 * date serials. Results come back as record sets, two-row matrices, or a model bound to a data
 * grid. Export takes the grid's model and writes it with GridExport, asking the chooser for a file
 * when no path is given.
 */
#include "script/DatabaseFunctions.h"

#include "core/Paths.h"
#include "core/ProgramFolder.h"
#include "display/DataGridBinding.h"
#include "script/GridExport.h"
#include "script/QueryReader.h"
#include "script/RecordSet.h"
#include "script/RecordSetModel.h"
#include "script/ScriptDatabase.h"
#include "vbscript/FormatPattern.h"
#include "vbscript/Lexer.h"

#include <QDateTime>
#include <QDir>

namespace qarn {

namespace {

// A date argument as the script's CDate takes it: dates, numbers, and text
// that reads as a date or a number. False for anything else.
bool dateSerial(const vbs::Variant& given, double& serial) {
    // Object arguments are reduced to their value first; a RuntimeError from that or from the
    // conversion counts as not a date.
    try {
        const vbs::Variant value = given.isObject() ? vbs::ValueOf(given) : given;
        if (value.type == vbs::Type::Date) {
            serial = value.d;
            return true;
        }
        if (value.isString()) {
            // Text is read as a date first and as a number only when that fails.
            return vbs::ParseDateText(value.str, serial) || vbs::ParseNumber(value.str, serial);
        }
        if (value.isEmpty() || value.isNull() || value.isArray()) return false;
        serial = vbs::ToDouble(value);
        return true;
    } catch (const vbs::RuntimeError&) {
        return false;
    }
}

// The rows of the range query, or null with the reason in `error`.
std::shared_ptr<RecordTable> rangeRows(const QString& dataSource, const QString& table,
                                       const vbs::Variant& from, const vbs::Variant& to,
                                       QString& error) {
    double first = 0;
    double last = 0;
    // A bound that is not a date stops before any query is run, with the script's usual
    // type-mismatch text.
    if (!dateSerial(from, first) || !dateSerial(to, last)) {
        error = QStringLiteral("Type mismatch");
        return nullptr;
    }
    return ScriptDatabase::query(dataSource, ScriptDatabase::rangeQuery(table, first, last), error);
}

vbs::Variant twoRowMatrix(int32_t columns) {
    auto matrix = vbs::MakeArray();
    // The data holds 2 × columns cells; Matrix reads row 0 at index c and row 1 at columns + c.
    matrix->dims = {{0, 2}, {0, columns}};
    matrix->data.resize(static_cast<size_t>(2 * columns));
    return vbs::Variant::array(std::move(matrix));
}

QString exportFile(const QString& path) {
    // The script's path goes through Paths::internal; a relative result is then taken against the
    // program folder.
    const QString file = Paths::internal(path);
    return QDir::isRelativePath(file) ? ProgramFolder::file(file) : file;
}

} // namespace

DatabaseFunctions::DatabaseFunctions(QObject* parent)
    : QObject(parent), dataSourceName_(&ScriptDatabase::dataSourceName) {}

QString DatabaseFunctions::dataSource() const {
    // When no name source is set, an empty name is passed on to ScriptDatabase.
    return dataSourceName_ ? dataSourceName_() : QString();
}

bool DatabaseFunctions::CargarRecordSet(const QString& SQL, ScriptValue& recordSet) {
    QString error;
    std::shared_ptr<RecordTable> rows = ScriptDatabase::query(dataSource(), SQL, error);
    // The driver's error text is dropped here; the script only sees false.
    if (!rows) return false;
    recordSet.value = vbs::Variant::object(std::make_shared<RecordSet>(std::move(rows)));
    return true;
}

bool DatabaseFunctions::RS(const QString& tabla, const ScriptValue& desde, const ScriptValue& hasta,
                           ScriptValue& recordSet, QString& error) {
    std::shared_ptr<RecordTable> rows =
        rangeRows(dataSource(), tabla, desde.value, hasta.value, error);
    if (!rows) return false;
    recordSet.value = vbs::Variant::object(std::make_shared<RecordSet>(std::move(rows)));
    // Cleared so that success always hands back an empty error.
    error.clear();
    return true;
}

bool DatabaseFunctions::Matrix(const QString& tabla, const ScriptValue& desde,
                               const ScriptValue& hasta, ScriptValue& matriz, QString& error) {
    // Set before anything can fail, so every failure path below leaves the script a 2 × 1 matrix.
    matriz.value = twoRowMatrix(1);
    std::shared_ptr<RecordTable> rows =
        rangeRows(dataSource(), tabla, desde.value, hasta.value, error);
    if (!rows) return false;
    const size_t count = rows->rowCount();
    // The date comes from column 0 and the value from column 1. With no rows, the column count is
    // not checked and the result is a 2 × 2 matrix of empty cells.
    if (count > 0 && rows->columnCount() < 2) {
        error = QStringLiteral("Item cannot be found in the collection corresponding to the "
                               "requested name or ordinal.");
        return false;
    }
    // One column more than rows: 3 rows give a 2 × 4 matrix whose column 3 stays empty in both
    // rows.
    vbs::Variant matrix = twoRowMatrix(static_cast<int32_t>(count + 1));
    std::vector<vbs::Variant>& cells = matrix.arr->data;
    const size_t columns = count + 1;
    for (size_t i = 0; i < count; ++i) {
        double when = 0;
        // One first field that is not a date aborts the whole matrix, and matriz keeps the 2 × 1
        // placeholder.
        if (!dateSerial(rows->value(i, 0), when)) {
            error = QStringLiteral("Type mismatch");
            return false;
        }
        cells[i] = vbs::Variant::date(when);
        cells[columns + i] = rows->value(i, 1);
    }
    matriz.value = std::move(matrix);
    error.clear();
    return true;
}

bool DatabaseFunctions::Consultar(const QString& SQL, QObject* grid) {
    // Only a DataGridBinding can take a data source; any other object, or null, answers false.
    auto* binding = qobject_cast<DataGridBinding*>(grid);
    if (!binding) return false;
    QString error;
    // The grid reads the rows as it shows them, not all of them up front.
    std::unique_ptr<QueryReader> reader = QueryReader::open(dataSource(), SQL, error);
    if (!reader) return false;
    // The model takes over the reader, and the binding takes over the model.
    binding->setDataSource(std::make_unique<RecordSetModel>(std::move(reader)));
    return true;
}

bool DatabaseFunctions::EjecutarSql(const QString& SQL) {
    QString error;
    // The error text is discarded; only success or failure reaches the script.
    return ScriptDatabase::execute(dataSource(), SQL, error);
}

bool DatabaseFunctions::ExportDT(QObject* grid, QString& path, QString& formato,
                                 const QString& separador, const QString& finDeLinea,
                                 const QString& cabecera, const QString& pie) {
    // formato is an in/out argument, so the script gets the normalised name back.
    formato = formato.toUpper();
    if (formato != QLatin1String("XLS") && formato != QLatin1String("CSV"))
        formato = QStringLiteral("CSV");
    auto* binding = qobject_cast<DataGridBinding*>(grid);
    QAbstractItemModel* rows = binding ? binding->dataSource() : nullptr;
    // Either an object that is not a DataGridBinding or a binding without a data source fails
    // here.
    if (!rows) return false;
    if (path.isEmpty()) {
        if (!chooseFile_) return false;
        // The proposed name stamps the local time as a script date serial: the day from
        // DateFromParts plus the fraction of the day. For example, 18:00 adds 64800000 / 86400000
        // = 0.75.
        const QDateTime now = QDateTime::currentDateTime();
        const vbs::Variant stamp = vbs::Variant::date(
            vbs::DateFromParts(now.date().year(), now.date().month(), now.date().day()) +
            now.time().msecsSinceStartOfDay() / 86400000.0);
        const QString name =
            QStringLiteral("Reporte ") +
            QString::fromStdString(vbs::FormatPattern(stamp, "YYYY mm dd HHmmss")) +
            QStringLiteral(".") + formato;
        // After normalisation the filter is "*.CSV" or "*.XLS", matching the proposed extension.
        const QString chosen =
            chooseFile_(QStringLiteral("Exportar Registros"), QStringLiteral("*.") + formato, name);
        if (chosen.isEmpty()) return false;
        // The chosen name is written back so that the script learns where the file went.
        path = chosen;
    }
    GridExport format{separador, finDeLinea, cabecera, pie};
    // Only columns the binding reports as visible are exported.
    return format.write(exportFile(path), *rows,
                        [binding](int column) { return binding->isColumnVisible(column); });
}

bool DatabaseFunctions::ExportDG(QObject* grid, QString& path, QString& formato,
                                 const QString& separador, const QString& finDeLinea,
                                 const QString& cabecera, const QString& pie) {
    // Does exactly what ExportDT does, under the other name.
    return ExportDT(grid, path, formato, separador, finDeLinea, cabecera, pie);
}

} // namespace qarn
