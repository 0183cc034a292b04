#include "script/RecordSetModel.h"

#include "script/VariantConversion.h"

namespace qarn {

RecordSetModel::RecordSetModel(std::shared_ptr<const RecordTable> rows, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows ? std::move(rows) : std::make_shared<const RecordTable>()) {}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->rowCount());
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->columnCount());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const vbs::Variant& value =
        rows_->value(static_cast<size_t>(index.row()), static_cast<size_t>(index.column()));
    if (role == Qt::DisplayRole) return cellText(value);
    if (role == Qt::EditRole) return toQVariant(value);
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromStdString(rows_->names[static_cast<size_t>(section)]);
}

QString cellText(const vbs::Variant& value) {
    if (value.isNull() || value.isObject() || value.isArray()) return {};
    try {
        return QString::fromStdString(vbs::ToString(value));
    } catch (const vbs::RuntimeError&) {
        return {};
    }
}

} // namespace qarn
