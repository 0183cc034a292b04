#pragma once

#include <QAbstractItemModel>
#include <QObject>

#include <memory>

namespace qarn {

// What scripts need of a display's data grid: a settable data source
// (`Consultar` binds a query's rows to it) and the column list the export
// writes (`ExportDT`, `ExportDG`). The grid control implements it; the
// script functions find it on the control with qobject_cast.
//
// Columns are the data source's columns: their captions are its horizontal
// header texts, a cell's value is its display text.
class DataGridBinding {
public:
    virtual ~DataGridBinding() = default;

    // Shows `rows` in place of what the grid showed before; the grid keeps
    // the model for as long as it shows it.
    virtual void setDataSource(std::unique_ptr<QAbstractItemModel> rows) = 0;
    // The rows shown; null before anything was bound. A source may read its
    // rows in pieces (canFetchMore/fetchMore): whoever needs all of them
    // fetches the rest.
    virtual QAbstractItemModel* dataSource() const = 0;
    // Whether the operator sees the column (hidden ones are not exported).
    virtual bool isColumnVisible(int column) const = 0;
};

} // namespace qarn

Q_DECLARE_INTERFACE(qarn::DataGridBinding, "qarn.DataGridBinding")
