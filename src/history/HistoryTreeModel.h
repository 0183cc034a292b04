#pragma once

#include "history/HistoryTree.h"

#include <QAbstractItemModel>

namespace qarn {

// The tree view's model over a built history tree; Qt::UserRole gives a
// node's key. A row's details get their texts only when they are shown.
class HistoryTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    void setTree(HistoryTree tree);
    const HistoryTree& tree() const { return tree_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    HistoryTree tree_;
};

} // namespace qarn
