#pragma once

#include "alarms/AlarmSettings.h"
#include "history/HistoryResult.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace qarn {

// The tree view of the alarm history as plain data: nodes with a key, unique
// in the tree, and a text, children in the order they were added.
//
// A node that holds a row's details (a time node) keeps the row and not its
// twelve detail nodes: those are four in five nodes of a tree and are only
// looked at when the operator opens their time node, so their keys and texts
// are made when asked for. They are nodes all the same: they have numbers,
// keys, texts and a parent, and find() and Existe_NODO() know them.
class HistoryTree {
public:
    // The detail columns, in the order of the details.
    static constexpr int kDetails = 12;
    static const std::array<const char*, kDetails> kDetailColumns;

    HistoryTree() = default;
    // A tree whose details read the result's columns and show states and
    // acknowledgements with `texts`.
    HistoryTree(const HistoryResult& result, AlarmTexts texts);

    const std::vector<int>& roots() const { return roots_; }
    // Every node, the details included.
    qsizetype size() const { return qsizetype(nodes_.size()) + detailRows_.size() * kDetails; }

    QString key(int node) const;
    QString text(int node) const;
    int parent(int node) const; // -1 for a root
    int childCount(int node) const;
    // The details among them: twelve for a node that holds a row's, else 0.
    int detailCount(int node) const;
    int child(int node, int row) const;
    // The node's place among its parent's children (or among the roots).
    int row(int node) const;

    // Existe_NODO: whether a node holds the key.
    bool Existe_NODO(const QString& key) const { return find(key) >= 0; }
    // The node with the key; -1 when none.
    int find(const QString& key) const;
    // Adds a node under `parent` (-1 for a root); a key already held adds
    // nothing and answers -1.
    int add(int parent, const QString& key, const QString& text);
    // The node with the key, or a new one under `parent` when none holds it
    // (`made` tells which), in one look: what building a tree does for every
    // node of every row. It looks among the nodes that are not details, which
    // is enough for the builder's keys: they are upper case, and a detail's
    // key ends in its column's name. -1 when the tree is full.
    int walkOrMake(int parent, const QString& key, const QString& text, bool& made);
    // Cargar_VALOR_RecordSet_AlNodo: the row's details under a node that has
    // none yet.
    void Cargar_VALOR_RecordSet_AlNodo(int node, const QVariantList& row);
    void clear();
    // Room for about this many nodes with children of their own, so that a
    // big tree grows without copies.
    void reserve(qsizetype nodes);

private:
    struct Node {
        QString key;
        QString text;
        int parent = -1;
        int details = -1; // its row in detailRows_, or -1
        std::vector<int> children;
    };

    // Detail nodes are numbered after the bit below: their time node and
    // their place under it.
    static constexpr int kDetailBit = 1 << 30;
    static bool isDetail(int node) { return node >= kDetailBit; }
    static int detailId(int owner, int row) { return kDetailBit | (owner << 4) | row; }
    static int ownerOf(int detail) { return (detail & ~kDetailBit) >> 4; }
    static int placeOf(int detail) { return detail & 15; }
    QString detailValue(const QVariantList& row, int place) const;

    std::vector<Node> nodes_;
    std::vector<int> roots_;
    QHash<QString, int> index_;
    std::vector<QVariantList> detailRows_;
    std::array<int, kDetails> detailColumns_{};
    AlarmTexts texts_;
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

} // namespace qarn
