/*
 * Presents a RecordTable to Qt item views, either a finished table shared by the caller or one
 * filled bit by bit from a QueryReader. The reader constructor reads the first kPiece rows into a
 * table it owns and keeps filling_ pointing at that same table. It drops the reader once the
 * reader reports its end, after which canFetchMore answers false. fetchMore reads the next piece
 * into a side table and appends it between beginInsertRows and endInsertRows, so views see rows_
 * grow only while they are notified.
 */
#include "script/RecordSetModel.h"

#include "script/QueryReader.h"
#include "script/VariantConversion.h"

#include <iterator>

namespace qarn {

RecordSetModel::RecordSetModel(std::shared_ptr<const RecordTable> rows, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows ? std::move(rows) : std::make_shared<const RecordTable>()) {}

RecordSetModel::RecordSetModel(std::unique_ptr<QueryReader> reader, QObject* parent)
    : QAbstractTableModel(parent), reader_(std::move(reader)) {
    auto table = std::make_shared<RecordTable>();
    if (reader_) {
        table->names = reader_->names();
        // rows_ holds the table as const, so filling_ is the only way fetchMore can append to it.
        filling_ = table.get();
        reader_->read(*table, kPiece);
    }
    rows_ = std::move(table);
    // When the first read already reached the end, the reader goes here and canFetchMore is false
    // from the start.
    if (reader_ && reader_->atEnd()) reader_.reset();
}

RecordSetModel::~RecordSetModel() = default;

bool RecordSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && reader_ != nullptr;
}

void RecordSetModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Read aside first: the view must hear of the rows before it can ask for them.
    RecordTable piece;
    piece.names = filling_->names;
    const size_t count = reader_->read(piece, kPiece);
    if (reader_->atEnd()) reader_.reset(); // lets the connection go at once
    // An empty last piece needs no insert; with count 0 the range would end before it starts.
    if (count == 0) return;
    const int first = rowCount();
    // With 1000 rows shown and 1000 more read, the insert covers rows 1000 to 1999.
    beginInsertRows({}, first, first + int(count) - 1);
    // The values move in after the insert begins, so the table and the view agree once
    // endInsertRows runs.
    std::move(piece.values.begin(), piece.values.end(), std::back_inserter(filling_->values));
    endInsertRows();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->rowCount());
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->columnCount());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes of other models or out of range before they become size_t for the table
    // lookup.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const vbs::Variant& value =
        rows_->value(static_cast<size_t>(index.row()), static_cast<size_t>(index.column()));
    if (role == Qt::DisplayRole) return cellText(value);
    if (role == Qt::EditRole) return toQVariant(value);
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1, so section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromStdString(rows_->names[static_cast<size_t>(section)]);
}

QString cellText(const vbs::Variant& value) {
    // Null, objects and arrays have no cell text; other values use the script's string conversion,
    // and a conversion that throws a script runtime error also gives empty text.
    if (value.isNull() || value.isObject() || value.isArray()) return {};
    try {
        return QString::fromStdString(vbs::ToString(value));
    } catch (const vbs::RuntimeError&) {
        return {};
    }
}

} // namespace qarn
