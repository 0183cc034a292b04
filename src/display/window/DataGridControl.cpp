/*
 * Shows rows from an item model in a read-only table view, with an optional caption bar above it,
 * for the display's scripts to read and move through. The view holds either the model given to
 * setDataSource or an owned blank one. rows_ is null while the blank one is shown, and the
 * accessors test it to answer -1, 0 or empty. Hidden columns are remembered by caption so they
 * carry over to a new model, and a model with the same captions counts as a refresh that keeps the
 * scroll place, the current cell and the column widths.
 */
#include "display/window/DataGridControl.h"

#include "display/window/BgrColor.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace qarn {

namespace {

// An unbound grid looks as it does in the designer: two blank columns over
// one empty row.
std::unique_ptr<QAbstractItemModel> blankRows() {
    // One row and two columns, with every header label empty.
    auto blank = std::make_unique<QStandardItemModel>(1, 2);
    blank->setHorizontalHeaderLabels({QString(), QString()});
    blank->setVerticalHeaderLabels({QString()});
    return blank;
}

// The header text of each column in order. Two models with equal lists are treated as the same
// query.
QStringList captionsOf(const QAbstractItemModel& rows) {
    QStringList captions;
    for (int c = 0; c < rows.columnCount(); ++c)
        captions.append(rows.headerData(c, Qt::Horizontal).toString());
    return captions;
}

// The grid keeps the system's colours whatever the board behind it is
// painted with: every role is set, so nothing comes down from the board.
QPalette ownPalette() {
    // Copies every brush of every group and role from the application palette, so no role is left
    // to be inherited from the parent board.
    const QPalette system = QApplication::palette();
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            own.setBrush(g, r, system.brush(g, r));
        }
    }
    return own;
}

} // namespace

DataGridControl::DataGridControl(QWidget* parent)
    : DisplayControl(parent), captionBar_(new QLabel(this)), table_(new QTableView(this)),
      blank_(blankRows()) {
    // Set first, so the caption bar and the table start from the system colours. applyColors then
    // overrides only Base and Text on the table.
    setPalette(ownPalette());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    captionBar_->setAlignment(Qt::AlignCenter);
    captionBar_->setAutoFillBackground(true);
    captionBar_->setFrameShape(QFrame::Box);
    captionBar_->setBackgroundRole(QPalette::Button);
    // Stays hidden until setCaption is given non-empty text.
    captionBar_->hide();
    layout->addWidget(captionBar_);
    layout->addWidget(table_);

    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->setTabKeyNavigation(false);
    // Fixed row heights: the view never measures rows it does not show.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus six pixels, and this height is fixed.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            &DataGridControl::showColumnMenu);
    // Puts the blank model into the view, so the grid always has a model.
    setDataSource(nullptr);
    applyColors();
}

// Clearing the model here is needed because the unique_ptr members that hold the rows are
// destroyed before QWidget deletes the child view, which would otherwise still point at them.
DataGridControl::~DataGridControl() {
    // The view lets go of the rows before they go.
    table_->setModel(nullptr);
}

void DataGridControl::setCaption(const QString& caption) {
    caption_ = caption;
    captionBar_->setText(caption);
    captionBar_->setVisible(!caption.isEmpty());
}

int DataGridControl::ApproxCount() const {
    return rows_ ? rows_->rowCount() : 0;
}

int DataGridControl::Row() const {
    return rows_ ? table_->currentIndex().row() : -1;
}

// A row out of range is ignored. The column stays as it is, or is 0 when there is no current cell.
void DataGridControl::setRow(int row) {
    if (!rows_ || row < 0 || row >= rows_->rowCount()) return;
    table_->setCurrentIndex(rows_->index(row, qMax(0, table_->currentIndex().column())));
}

int DataGridControl::Col() const {
    return rows_ ? table_->currentIndex().column() : -1;
}

void DataGridControl::setCol(int column) {
    if (!rows_ || column < 0 || column >= rows_->columnCount()) return;
    table_->setCurrentIndex(rows_->index(qMax(0, table_->currentIndex().row()), column));
}

QString DataGridControl::Text() const {
    return rows_ ? table_->currentIndex().data().toString() : QString();
}

void DataGridControl::setBackColor(int bgr) {
    backColor_ = bgr;
    applyColors();
}

void DataGridControl::setForeColor(int bgr) {
    foreColor_ = bgr;
    applyColors();
}

void DataGridControl::applyColors() {
    QPalette palette = table_->palette();
    palette.setColor(QPalette::Base, colorFromBgr(backColor_));
    palette.setColor(QPalette::Text, colorFromBgr(foreColor_));
    table_->setPalette(palette);
}

int DataGridControl::ColumnCount() const {
    return rows_ ? rows_->columnCount() : 0;
}

QString DataGridControl::ColumnCaption(int column) const {
    return rows_ ? rows_->headerData(column, Qt::Horizontal).toString() : QString();
}

void DataGridControl::SetColumnVisible(int column, bool visible) {
    if (!rows_ || column < 0 || column >= rows_->columnCount()) return;
    table_->setColumnHidden(column, !visible);
    // Remembers the caption rather than the column number, so setDataSource hides the same column
    // in a later model even if it has moved.
    if (visible)
        hiddenCaptions_.remove(ColumnCaption(column));
    else
        hiddenCaptions_.insert(ColumnCaption(column));
}

bool DataGridControl::isColumnVisible(int column) const {
    return rows_ && column >= 0 && column < rows_->columnCount() && !table_->isColumnHidden(column);
}

void DataGridControl::setDataSource(std::unique_ptr<QAbstractItemModel> rows) {
    // The same columns again is a display reading its query anew: the
    // operator keeps his place, the current cell and the column widths.
    const bool refresh = rows_ && rows && captionsOf(*rows_) == captionsOf(*rows);
    // rowAt(0) is the row at the view's top edge, or -1 if the view shows no rows.
    const int topRow = refresh ? table_->rowAt(0) : -1;
    const QModelIndex current = refresh ? table_->currentIndex() : QModelIndex();
    QList<int> widths;
    for (int c = 0; refresh && c < rows_->columnCount(); ++c)
        widths.append(table_->columnWidth(c));

    QAbstractItemModel* shown = rows ? rows.get() : blank_.get();
    table_->setModel(shown);
    rows_ = std::move(rows); // the rows shown before go only once the view has let them go
    // This runs for the blank model as well as for real rows, and columns are matched by header
    // text.
    for (int c = 0; c < shown->columnCount(); ++c) {
        if (hiddenCaptions_.contains(shown->headerData(c, Qt::Horizontal).toString()))
            table_->setColumnHidden(c, true);
    }
    if (!refresh) {
        table_->scrollToTop();
        // Measures only the rows on screen, never the whole source.
        table_->resizeColumnsToContents();
        return;
    }
    for (int c = 0; c < widths.size(); ++c)
        table_->setColumnWidth(c, widths[c]);
    // Rows up to the place, and no further.
    const int needed = qMax(topRow, current.row());
    // Fetches only until the saved top row and current row exist. For example, with a top row of
    // 120 and 100 rows fetched, it fetches until rowCount passes 120 or the source has no more
    // rows.
    while (shown->rowCount() <= needed && shown->canFetchMore({}))
        shown->fetchMore({});
    // Lays the rows out now, so the setCurrentIndex and scrollTo below work on the rows just
    // fetched.
    table_->doItemsLayout();
    // A saved cell beyond the new row count is not restored.
    if (current.isValid() && current.row() < shown->rowCount())
        table_->setCurrentIndex(shown->index(current.row(), current.column()));
    if (topRow >= 0 && topRow < shown->rowCount())
        table_->scrollTo(shown->index(topRow, 0), QAbstractItemView::PositionAtTop);
}

// Does nothing for the blank grid. The menu runs modally at the header point and is destroyed when
// exec returns.
void DataGridControl::showColumnMenu(const QPoint& at) {
    if (!rows_) return;
    QMenu menu(this);
    fillColumnMenu(menu);
    menu.exec(table_->horizontalHeader()->mapToGlobal(at));
}

void DataGridControl::fillColumnMenu(QMenu& menu) {
    if (!rows_) return;
    int visibleColumns = 0;
    for (int c = 0; c < rows_->columnCount(); ++c)
        visibleColumns += table_->isColumnHidden(c) ? 0 : 1;
    for (int c = 0; c < rows_->columnCount(); ++c) {
        QAction* action = menu.addAction(ColumnCaption(c));
        action->setCheckable(true);
        action->setChecked(!table_->isColumnHidden(c));
        // The last column shown stays: without it the header, and this menu, would be gone.
        action->setEnabled(table_->isColumnHidden(c) || visibleColumns > 1);
        // Each toggle goes through SetColumnVisible, so the caption is also remembered for later
        // models.
        connect(action, &QAction::toggled, this,
                [this, c](bool checked) { SetColumnVisible(c, checked); });
    }
}

} // namespace qarn
