/*
 * Shows the listed variables of a DotFields table as rows, appended in the order they are first
 * listed. ids_ maps each list row to a variable id, and rowOfId_ maps ids back to rows. The table
 * calls the observer methods, which turn into row inserts, dataChanged signals or a full reset.
 */
#include "link/VariableListModel.h"

namespace qarn {

using namespace VariableFields;

VariableListModel::VariableListModel(DotFields& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), headers_(columnHeaders()) {
    // Variables already listed before the model exists get rows here. Later ones arrive through
    // variableListed once the model observes the table.
    for (qint64 id = 0; id < table_.rowCount(); ++id)
        if (table_.row(id)->listed) variableListed(id);
    table_.setObserver(this);
}

VariableListModel::~VariableListModel() {
    // Detaches the model so the table stops calling into a destroyed object.
    table_.setObserver(nullptr);
}

int VariableListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

int VariableListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

qint64 VariableListModel::idAt(int row) const {
    return row >= 0 && size_t(row) < ids_.size() ? ids_[size_t(row)] : -1;
}

int VariableListModel::rowOf(qint64 id) const {
    return id >= 0 && size_t(id) < rowOfId_.size() ? rowOfId_[size_t(id)] : -1;
}

QVariant VariableListModel::data(const QModelIndex& index, int role) const {
    // A row with no variable, where idAt gives -1 and no record is found, shows nothing.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
    const qint64 id = idAt(index.row());
    const VariableRecord* r = table_.row(id);
    if (!r) return {};
    const int column = index.column();
    if (column == kIdColumn) return QString::number(id);
    if (column == kNameColumn) return r->listName;
    // The status column shows the code with its text, for example "(5) OK", instead of the raw
    // field.
    if (column == kStatusColumn) return descripcion_StatusDeVariables(r->fields[kStatus]);
    if (column == kTrailingColumn) return r->trailing;
    // Other columns show slot column - 2. Column 33 is taken by the trailing text first, and
    // column 34 gives slot 32, which is out of range, so it shows an empty string.
    const int slot = column - 2;
    if (slot >= 0 && slot < kSlotCount) return r->fields[size_t(slot)];
    return QString();
}

QVariant VariableListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_[section];
}

// Already-listed ids are ignored, so a row is never duplicated. The id-to-row map grows on demand
// with -1 for unlisted ids. For example, listing id 7 first resizes the map to 8 entries and sets
// entry 7 to row 0.
void VariableListModel::variableListed(qint64 id) {
    if (rowOf(id) >= 0) return;
    const int row = int(ids_.size());
    beginInsertRows({}, row, row);
    ids_.push_back(id);
    if (size_t(id) >= rowOfId_.size()) rowOfId_.resize(size_t(id) + 1, -1);
    rowOfId_[size_t(id)] = row;
    endInsertRows();
}

void VariableListModel::cellChanged(qint64 id, int column) {
    const int row = rowOf(id);
    if (row < 0) return;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void VariableListModel::rowChanged(qint64 id) {
    const int row = rowOf(id);
    if (row >= 0) emit dataChanged(index(row, 0), index(row, kColumnCount - 1), {Qt::DisplayRole});
}

// Both maps are cleared inside the reset, so views never see rows that point at ids from the old
// table.
void VariableListModel::tableReset() {
    beginResetModel();
    ids_.clear();
    rowOfId_.clear();
    endResetModel();
}

} // namespace qarn
