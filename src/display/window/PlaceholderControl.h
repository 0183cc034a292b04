#pragma once

#include "display/DataGridBinding.h"
#include "display/window/DisplayControl.h"

#include <memory>

namespace qarn {

// Trend charts and data grids stand here with their geometry until their own
// components take the place.
class PlaceholderControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption_)
public:
    explicit PlaceholderControl(QWidget* parent = nullptr);
    void setCaption(const QString& c) {
        caption_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

// A data grid until the grid component takes its place: it takes the rows
// scripts bind to it (Func.Consultar) and shows the first of them as plain
// text, every column visible, so the export and the display can be tried.
class DataGridPlaceholder : public PlaceholderControl, public DataGridBinding {
    Q_OBJECT
    Q_INTERFACES(qarn::DataGridBinding)
public:
    explicit DataGridPlaceholder(QWidget* parent = nullptr);
    ~DataGridPlaceholder() override;

    void setDataSource(std::unique_ptr<QAbstractItemModel> rows) override;
    const QAbstractItemModel* dataSource() const override { return rows_.get(); }
    bool isColumnVisible(int column) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::unique_ptr<QAbstractItemModel> rows_;
};

} // namespace qarn
