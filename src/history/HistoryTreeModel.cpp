/*
 * Exposes a HistoryTree to Qt views as a one-column tree. Each index carries its node's number in
 * internalId, so index, parent, rowCount and data ask the tree directly. setTree swaps the whole
 * tree inside a model reset.
 */
#include "history/HistoryTreeModel.h"

namespace qarn {

void HistoryTreeModel::setTree(HistoryTree tree) {
    beginResetModel();
    tree_ = std::move(tree);
    endResetModel();
}

QModelIndex HistoryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    int node = -1;
    if (!parent.isValid()) {
        if (size_t(row) < tree_.roots().size()) node = tree_.roots()[size_t(row)];
    } else {
        // child() answers -1 for a row out of range, which gives an invalid index.
        node = tree_.child(int(parent.internalId()), row);
    }
    return node < 0 ? QModelIndex() : createIndex(row, 0, quintptr(node));
}

QModelIndex HistoryTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const int parent = tree_.parent(int(child.internalId()));
    if (parent < 0) return {};
    // Qt needs the parent's own row among its siblings, which row() derives, including the detail
    // offset.
    return createIndex(tree_.row(parent), 0, quintptr(parent));
}

int HistoryTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(tree_.roots().size());
    if (parent.column() != 0) return 0;
    return tree_.childCount(int(parent.internalId()));
}

int HistoryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant HistoryTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int node = int(index.internalId());
    if (role == Qt::DisplayRole) return tree_.text(node);
    if (role == Qt::UserRole) return tree_.key(node);
    return {};
}

} // namespace qarn
