#pragma once

#include "script/RecordSet.h"

#include <QAbstractTableModel>

#include <memory>

namespace qarn {

class QueryReader;

// The rows of a record set as a table for a data grid: one column per field,
// captioned with the field's name. The display text of a cell is the value as
// scripts turn it into text (CStr; Null is empty); the edit role holds the
// value itself.
//
// Made over an open query, it reads the rows as a view wants them: a first
// piece at once, then a piece each time the view asks for more (it scrolled
// to the end of what is read), so a query of a million rows is shown without
// reading them all.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(std::shared_ptr<const RecordTable> rows, QObject* parent = nullptr);
    explicit RecordSetModel(std::unique_ptr<QueryReader> reader, QObject* parent = nullptr);
    ~RecordSetModel() override;

    // The rows read at once, and then at each fetchMore.
    static constexpr size_t kPiece = 1000;

    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const RecordTable> rows_;
    // While the query has rows left: where they go (rows_ itself).
    RecordTable* filling_ = nullptr;
    std::unique_ptr<QueryReader> reader_;
};

// What a value reads as in a grid cell and in an export.
QString cellText(const vbs::Variant& value);

} // namespace qarn
