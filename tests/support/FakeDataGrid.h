#pragma once

#include "display/DataGridBinding.h"

#include <QObject>
#include <QSet>

#include <memory>

namespace qarn {

// A data grid as scripts' database functions see it: the bound rows, how
// often rows were bound, and which columns the operator hid.
class FakeDataGrid : public QObject, public DataGridBinding {
    Q_OBJECT
    Q_INTERFACES(qarn::DataGridBinding)
public:
    void setDataSource(std::unique_ptr<QAbstractItemModel> rows) override {
        rows_ = std::move(rows);
        ++bindings;
    }
    QAbstractItemModel* dataSource() const override { return rows_.get(); }
    bool isColumnVisible(int column) const override { return !hidden.contains(column); }

    QSet<int> hidden;
    int bindings = 0;

private:
    std::unique_ptr<QAbstractItemModel> rows_;
};

} // namespace qarn
