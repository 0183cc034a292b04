#pragma once

#include "script/RecordSet.h"

#include <QAbstractTableModel>

#include <memory>

namespace qarn {

// The rows of a record set as a table for a data grid: one column per field,
// captioned with the field's name. The display text of a cell is the value as
// scripts turn it into text (CStr; Null is empty); the edit role holds the
// value itself.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(std::shared_ptr<const RecordTable> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const RecordTable> rows_;
};

// What a value reads as in a grid cell and in an export.
QString cellText(const vbs::Variant& value);

} // namespace qarn
