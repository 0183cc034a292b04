#include "history/HistoryTreeModel.h"

namespace qarn {

void HistoryTreeModel::setTree(HistoryTree tree) {
    beginResetModel();
    tree_ = std::move(tree);
    endResetModel();
}

const std::vector<int>& HistoryTreeModel::childrenOf(const QModelIndex& parent) const {
    if (!parent.isValid()) return tree_.roots();
    return tree_.node(int(parent.internalId())).children;
}

QModelIndex HistoryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    const std::vector<int>& children = childrenOf(parent);
    if (size_t(row) >= children.size()) return {};
    return createIndex(row, 0, quintptr(children[size_t(row)]));
}

QModelIndex HistoryTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const int parent = tree_.node(int(child.internalId())).parent;
    if (parent < 0) return {};
    const int grandParent = tree_.node(parent).parent;
    const std::vector<int>& siblings =
        grandParent < 0 ? tree_.roots() : tree_.node(grandParent).children;
    // Nodes are numbered in the order they were added, as are siblings, so
    // the parent's row is found by a binary search.
    const auto it = std::lower_bound(siblings.begin(), siblings.end(), parent);
    return createIndex(int(it - siblings.begin()), 0, quintptr(parent));
}

int HistoryTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    return int(childrenOf(parent).size());
}

int HistoryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant HistoryTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const HistoryTree::Node& node = tree_.node(int(index.internalId()));
    if (role == Qt::DisplayRole) return node.text;
    if (role == Qt::UserRole) return node.key;
    return {};
}

} // namespace qarn
