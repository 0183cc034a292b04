#pragma once

#include "history/HistoryResult.h"

#include <QAbstractTableModel>

#include <optional>

namespace qarn {

// The table view's model over the last good result: one column per result
// column under its name (the query's captions), values as the history shows
// them. Qt::UserRole gives the raw value.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // `continuesFirstRows`: the result is of the query whose first rows are
    // shown, and starts with them; the rest is added under them, and the view
    // keeps its place.
    void setResult(HistoryResult result, bool continuesFirstRows = false);
    const HistoryResult& result() const { return result_; }

    // The first rows of a query still running, shown at once; what was shown
    // before the query is kept aside until it answers.
    void showFirstRows(HistoryResult first);
    // The query failed: what was shown before it comes back.
    void restoreKept();
    // Only the first rows of a query still running are shown.
    bool showingFirstRows() const { return kept_.has_value(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    HistoryResult result_;
    std::optional<HistoryResult> kept_;
};

} // namespace qarn
