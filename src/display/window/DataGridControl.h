#pragma once

#include "display/DataGridBinding.h"
#include "display/window/DisplayControl.h"

#include <QSet>
#include <QString>

#include <memory>

class QAbstractItemModel;
class QLabel;
class QMenu;
class QTableView;

namespace qarn {

// A data grid of a display (`CtrlDataGrid`): an optional caption bar over a
// read-only table of the rows scripts bind to it (Func.Consultar). Binding
// again replaces the rows. The operator hides and shows columns from the
// header's context menu; hidden columns stay hidden across later binds of
// columns with the same caption, and are left out of exports.
//
// The table asks its rows for more only as the operator scrolls down, so a
// data source that reads its rows in pieces is never read to the end just to
// be shown.
class DataGridControl : public DisplayControl, public DataGridBinding {
    Q_OBJECT
    Q_INTERFACES(qarn::DataGridBinding)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int ApproxCount READ ApproxCount)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(int BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE setForeColor)
public:
    explicit DataGridControl(QWidget* parent = nullptr);
    ~DataGridControl() override;

    // The title bar over the columns; none while empty.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The rows read so far from the data source (all of them once the
    // operator has scrolled to the end, or the source read them at once).
    int ApproxCount() const;
    // The current cell, counted from 0; -1 when there is none.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int column);
    // The current cell's text; empty when there is none.
    QString Text() const;
    int BackColor() const { return backColor_; }
    void setBackColor(int bgr);
    int ForeColor() const { return foreColor_; }
    void setForeColor(int bgr);

    // The number of columns of the data source, and column i's caption.
    Q_INVOKABLE int ColumnCount() const;
    Q_INVOKABLE QString ColumnCaption(int column) const;
    // Hides or shows column i, as the operator does from the header.
    Q_INVOKABLE void SetColumnVisible(int column, bool visible);

    void setDataSource(std::unique_ptr<QAbstractItemModel> rows) override;
    QAbstractItemModel* dataSource() const override { return rows_.get(); }
    bool isColumnVisible(int column) const override;

    QTableView* table() const { return table_; }
    // The header's context menu: one checkable entry per column.
    void fillColumnMenu(QMenu& menu);

private:
    void showColumnMenu(const QPoint& at);
    void applyColors();

    QLabel* captionBar_;
    QTableView* table_;
    // Shown while nothing is bound, so an empty grid still shows its header.
    std::unique_ptr<QAbstractItemModel> blank_;
    std::unique_ptr<QAbstractItemModel> rows_;
    QString caption_;
    // Captions of the columns the operator hid.
    QSet<QString> hiddenCaptions_;
    int backColor_ = int(0x80000005); // window background
    int foreColor_ = int(0x80000008); // window text
};

} // namespace qarn
