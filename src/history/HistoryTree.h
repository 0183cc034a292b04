#pragma once

#include "alarms/AlarmSettings.h"
#include "history/HistoryResult.h"

#include <QHash>
#include <QString>

#include <vector>

namespace qarn {

// The tree view of the alarm history as plain data: nodes with a key, unique
// in the tree, and a text, children in the order they were added.
class HistoryTree {
public:
    struct Node {
        QString key;
        QString text;
        int parent = -1; // -1: a root
        std::vector<int> children;
    };

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<int>& roots() const { return roots_; }
    const Node& node(int index) const { return nodes_[size_t(index)]; }
    qsizetype size() const { return qsizetype(nodes_.size()); }

    // Existe_NODO: whether a node holds the key.
    bool Existe_NODO(const QString& key) const { return index_.contains(key); }
    // The node with the key; -1 when none.
    int find(const QString& key) const { return index_.value(key, -1); }
    // Adds a node under `parent` (-1 for a root); a key already held adds
    // nothing and answers -1.
    int add(int parent, const QString& key, const QString& text);
    void clear();
    // Room for about this many nodes, so that a big tree grows without copies.
    void reserve(qsizetype nodes);

private:
    std::vector<Node> nodes_;
    std::vector<int> roots_;
    QHash<QString, int> index_;
};

// Builds the tree of a result by the grouping ("Cabecera_Por_Func_Cat_Ubi",
// "Cabecera_Por_Variables"; "Cabecera_Por_Estados" and anything else give an
// empty tree). Every row walks or makes its chain of nodes, group value,
// variable, date ("dd/MM/yy") and time ("HH:mm:ss"), each keyed by its
// parent's key, "-" and its upper-case value; a time node made by the row
// gets the row's details. A row whose time node exists already (the same
// variable in the same second) adds nothing.
HistoryTree buildHistoryTree(const HistoryResult& result, const QString& grouping,
                             const AlarmTexts& texts);

// Cargar_VALOR_RecordSet_AlNodo: the twelve detail nodes of a row under a node.
void Cargar_VALOR_RecordSet_AlNodo(HistoryTree& tree, int node, const HistoryResult& result,
                                   const QVariantList& row, const AlarmTexts& texts);

} // namespace qarn
