/*
 * Shows one HistoryResult as a flat Qt table, held by a shared pointer that is replaced and never
 * edited. showFirstRows parks the previous result in kept_. setResult later drops kept_ and either
 * appends to the rows already shown or resets the view, while restoreKept brings the parked result
 * back.
 */
#include "history/HistoryTableModel.h"

namespace qarn {

void HistoryTableModel::setResult(HistoryResult result, bool continuesFirstRows) {
    const qsizetype shown = result_->rowCount();
    // Appending needs the same columns and no fewer rows than are shown. For example, with 50
    // first rows shown and 500 arriving, rows 50..499 are inserted.
    if (continuesFirstRows && kept_ && result.columns == result_->columns &&
        result.rowCount() >= shown) {
        kept_.reset();
        // With the same count the view has nothing new to learn, so no signal is sent.
        if (result.rowCount() == shown) {
            result_ = std::make_shared<const HistoryResult>(std::move(result));
            return;
        }
        beginInsertRows({}, int(shown), int(result.rowCount() - 1));
        result_ = std::make_shared<const HistoryResult>(std::move(result));
        endInsertRows();
        return;
    }
    beginResetModel();
    kept_.reset();
    result_ = std::make_shared<const HistoryResult>(std::move(result));
    endResetModel();
}

void HistoryTableModel::showFirstRows(HistoryResult first) {
    beginResetModel();
    // A query that replaced another still running keeps what was shown
    // before either.
    if (!kept_) kept_ = std::move(result_);
    result_ = std::make_shared<const HistoryResult>(std::move(first));
    endResetModel();
}

void HistoryTableModel::restoreKept() {
    if (!kept_) return;
    beginResetModel();
    result_ = std::move(kept_);
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(result_->rowCount());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(result_->columns.size());
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantList& row = result_->rows[size_t(index.row())];
    // A row shorter than the columns gives an empty cell instead of reading past its end.
    if (index.column() >= row.size()) return {};
    if (role == Qt::DisplayRole) return historyValueText(row.at(index.column()));
    if (role == Qt::UserRole) return row.at(index.column());
    return {};
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < result_->columns.size() ? result_->columns.at(section)
                                                                 : QVariant();
    // The vertical header numbers rows from 1.
    return section + 1;
}

} // namespace qarn
