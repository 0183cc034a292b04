#pragma once

#include "history/HistoryResult.h"

#include <QAbstractTableModel>

namespace qarn {

// The table view's model over the last good result: one column per result
// column under its name (the query's captions), values as the history shows
// them. Qt::UserRole gives the raw value.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setResult(HistoryResult result);
    const HistoryResult& result() const { return result_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    HistoryResult result_;
};

} // namespace qarn
