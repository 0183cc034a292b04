#pragma once

#include "link/DotFields.h"
#include "link/VariableTableObserver.h"

#include <QAbstractTableModel>

#include <vector>

namespace qarn {

// The variable list listVariables as a model: one row per listed variable in
// the order the variables were first listed, the columns of the list. It reads
// the table itself, so an update record changes one cell and never rebuilds
// rows.
class VariableListModel : public QAbstractTableModel, public VariableTableObserver {
    Q_OBJECT
public:
    // The model observes the table from here on.
    explicit VariableListModel(DotFields& table, QObject* parent = nullptr);
    ~VariableListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The variable shown in a list row, or -1.
    qint64 idAt(int row) const;
    int rowOf(qint64 id) const;

    void variableListed(qint64 id) override;
    void cellChanged(qint64 id, int column) override;
    void rowChanged(qint64 id) override;
    void tableReset() override;

private:
    DotFields& table_;
    QStringList headers_;
    std::vector<qint64> ids_;  // list row -> id
    std::vector<int> rowOfId_; // id -> list row, -1 when not listed
};

} // namespace qarn
