#pragma once

#include "history/HistoryResult.h"

#include <QAbstractTableModel>

#include <memory>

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
    const HistoryResult& result() const { return *result_; }
    // The rows shown, to be read elsewhere (the export's thread) for as long
    // as needed: a result is never changed once shown, only replaced.
    std::shared_ptr<const HistoryResult> sharedResult() const { return result_; }

    // The first rows of a query still running, shown at once; what was shown
    // before the query is kept aside until it answers.
    void showFirstRows(HistoryResult first);
    // The query failed: what was shown before it comes back.
    void restoreKept();
    // Only the first rows of a query still running are shown.
    bool showingFirstRows() const { return kept_ != nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const HistoryResult> result_ = std::make_shared<const HistoryResult>();
    std::shared_ptr<const HistoryResult> kept_;
};

} // namespace qarn
