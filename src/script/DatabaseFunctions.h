#pragma once

#include "script/QtHostObject.h"

#include <QObject>
#include <QString>

#include <functional>

namespace qarn {

// The database and export operations of scripts' "Func": queries into record
// sets and matrices, statements, binding rows to a data grid, and writing a
// grid to separated text. Every database call opens its own connection to the
// data source (ScriptDatabase). Failures answer false, and nothing is shown:
// the script decides what to tell. The main window forwards its "Func"
// operations here.
class DatabaseFunctions : public QObject {
    Q_OBJECT
public:
    // Asks the operator for a file to write (title, filter, proposed name);
    // empty when cancelled.
    using SaveFileChooser = std::function<QString(const QString& title, const QString& filter,
                                                  const QString& proposedName)>;

    explicit DatabaseFunctions(QObject* parent = nullptr);

    // Where the data-source name comes from (Sis_Config.ini unless replaced).
    void setDataSourceName(std::function<QString()> name) { dataSourceName_ = std::move(name); }
    // Without a chooser an export with no path fails as a cancelled dialog.
    void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Runs `SQL` and hands its rows back in `recordSet` as a record set.
    Q_INVOKABLE bool CargarRecordSet(const QString& SQL, qarn::ScriptValue& recordSet);
    // The rows of `tabla` whose "fecha" lies between the two dates, as a
    // record set; `error` is empty on success, the driver's text otherwise.
    Q_INVOKABLE bool RS(const QString& tabla, const qarn::ScriptValue& desde,
                        const qarn::ScriptValue& hasta, qarn::ScriptValue& recordSet,
                        QString& error);
    // The same rows as a matrix of two rows: row 0 the first field of each
    // row as a date, row 1 the second field, one column per row plus an
    // empty last one. Two rows by one column when nothing could be read.
    Q_INVOKABLE bool Matrix(const QString& tabla, const qarn::ScriptValue& desde,
                            const qarn::ScriptValue& hasta, qarn::ScriptValue& matriz,
                            QString& error);
    // Runs `SQL` and binds its rows to the data grid `grid` as its data
    // source.
    Q_INVOKABLE bool Consultar(const QString& SQL, QObject* grid);
    // Runs `SQL` for its effect.
    Q_INVOKABLE bool EjecutarSql(const QString& SQL);
    // Writes the grid's rows to `path` as separated text (GridExport). The
    // format is upper-cased, and anything but "XLS" or "CSV" becomes "CSV";
    // both write the same text. An empty path asks the operator for a file
    // and gives the chosen name back.
    Q_INVOKABLE bool ExportDT(QObject* grid, QString& path, QString& formato,
                              const QString& separador, const QString& finDeLinea,
                              const QString& cabecera, const QString& pie);
    Q_INVOKABLE bool ExportDG(QObject* grid, QString& path, QString& formato,
                              const QString& separador, const QString& finDeLinea,
                              const QString& cabecera, const QString& pie);

private:
    QString dataSource() const;

    std::function<QString()> dataSourceName_;
    SaveFileChooser chooseFile_;
};

} // namespace qarn
