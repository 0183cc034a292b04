// The data grid of a display: placed from either layout, bound and re-bound
// by scripts, columns hidden by the operator, and a view that reads only the
// rows it shows.
#include "display/window/DataGridControl.h"

#include "BoardFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>

namespace qarn {

namespace {

using boardfixture::BoardTest;
using fixtures::tagged;

struct LayoutCase {
    std::string name;
    QByteArray file;
};

// A grid at (10, 20), 200 × 100 pixels (in twips), its designer's Visible
// flag off, with a tool tip; both layouts say the same.
std::vector<LayoutCase> layoutCases() {
    fixtures::Version1 v1;
    v1.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"}})
        .section("Config_Obj", {{"Num_Obj", "0"}})
        .section("0", {{"TipoObj", "ObjetoDataGrid"},
                       {"Id", "1"},
                       {"Nombre", "Grilla"},
                       {"Visible", "0"},
                       {"Habilitado", "1"},
                       {"ToolTipText", "Alarmas de hoy"},
                       {"X1", "150"},
                       {"Y1", "300"},
                       {"X2", "3000"},
                       {"Y2", "1500"}});
    fixtures::Version2 v2;
    v2.objects = {tagged("ObjetoDataGrid", {{"Nombre", "Grilla"},
                                            {"VisibleUser", "0"},
                                            {"Habilitado", "1"},
                                            {"TextoToolTipText", "Alarmas de hoy"},
                                            {"Px1", "150"},
                                            {"Py1", "300"},
                                            {"Px2", "3000"},
                                            {"Py2", "1500"}})};
    return {{"Version1", v1.bytes()}, {"Version2", v2.bytes()}};
}

class DataGridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DataGridLayoutTest, BoxToolTipAndVisibilityComeFromTheFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Prueba.dis";
    testfiles::write(path, GetParam().file);
    FrmPizarra window;
    ASSERT_EQ(window.Abrir_Formulario(path), QString());
    DataGridControl* grid = window.board()->CtrlDataGrid.at(1);
    ASSERT_NE(grid, nullptr);
    // Display code reads the same values back under its own names.
    EXPECT_EQ(grid->property("Left").toDouble(), 10);
    EXPECT_EQ(grid->property("Top").toDouble(), 20);
    EXPECT_EQ(grid->property("Width").toDouble(), 200);
    EXPECT_EQ(grid->property("Height").toDouble(), 100);
    EXPECT_EQ(grid->property("ToolTipText").toString(), "Alarmas de hoy");
    // Only a withdrawn grid is hidden; the designer's flag does not hide it.
    EXPECT_EQ(grid->property("Visible"), QVariant(true));
    EXPECT_EQ(grid->geometry(), QRect(10, 20, 200, 100));
    // Nothing of the file reaches the columns or the rows.
    EXPECT_EQ(grid->dataSource(), nullptr);
    EXPECT_EQ(grid->property("ApproxCount").toInt(), 0);
    EXPECT_EQ(grid->property("Caption").toString(), "");

    // Scaled with the display, box only.
    window.board()->Apli_factores(1.5, 2);
    EXPECT_EQ(grid->geometry(), QRect(15, 40, 300, 200));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataGridLayoutTest, ::testing::ValuesIn(layoutCases()),
                         [](const auto& info) { return info.param.name; });

std::unique_ptr<QStandardItemModel> rowsOf(const QStringList& captions, int rows) {
    auto model = std::make_unique<QStandardItemModel>(rows, int(captions.size()));
    model->setHorizontalHeaderLabels(captions);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < captions.size(); ++c)
            model->setItem(r, c, new QStandardItem(captions[c] + QString::number(r)));
    }
    return model;
}

QAction* menuEntry(QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
        if (action->text() == caption) return action;
    }
    return nullptr;
}

TEST(DataGridControlTest, ASecondBindReplacesTheRowsAndKeepsWhatTheOperatorHid) {
    DataGridControl grid;
    grid.resize(300, 200);
    auto first = rowsOf({"Hora", "Variable", "Estado"}, 3);
    QPointer<QStandardItemModel> firstRows = first.get();
    grid.setDataSource(std::move(first));
    EXPECT_EQ(grid.property("ApproxCount").toInt(), 3);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.ColumnCaption(1), "Variable");
    EXPECT_FALSE(grid.isColumnVisible(3));

    // The operator hides "Variable" from the header's menu.
    {
        QMenu menu;
        grid.fillColumnMenu(menu);
        ASSERT_EQ(menu.actions().size(), 3);
        QAction* variable = menuEntry(menu, "Variable");
        ASSERT_NE(variable, nullptr);
        EXPECT_TRUE(variable->isChecked());
        variable->trigger();
    }
    EXPECT_FALSE(grid.isColumnVisible(1));
    EXPECT_TRUE(grid.table()->isColumnHidden(1));

    grid.setDataSource(rowsOf({"Estado", "Variable"}, 5));
    EXPECT_TRUE(firstRows.isNull()) << "the rows shown before are let go";
    EXPECT_EQ(grid.property("ApproxCount").toInt(), 5);
    EXPECT_TRUE(grid.isColumnVisible(0));
    EXPECT_FALSE(grid.isColumnVisible(1)) << "hidden by caption, wherever it is now";

    // The last column shown cannot go: the header and its menu would go with it.
    {
        QMenu menu;
        grid.fillColumnMenu(menu);
        EXPECT_FALSE(menuEntry(menu, "Estado")->isEnabled());
        QAction* variable = menuEntry(menu, "Variable");
        EXPECT_TRUE(variable->isEnabled());
        variable->trigger(); // shown again
    }
    EXPECT_TRUE(grid.isColumnVisible(1));
}

// A display refreshing its query every few seconds must not throw the
// operator back to the first row each time.
TEST(DataGridControlTest, ARefreshOfTheSameColumnsKeepsTheOperatorsPlace) {
    DataGridControl grid;
    grid.resize(300, 200);
    grid.show();
    grid.setDataSource(rowsOf({"Hora", "Variable"}, 200));
    grid.table()->setColumnWidth(0, 140);
    grid.setProperty("Row", 55);
    grid.setProperty("Col", 1);
    grid.table()->scrollTo(grid.dataSource()->index(50, 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(grid.table()->rowAt(0), 50);

    grid.setDataSource(rowsOf({"Hora", "Variable"}, 200));
    EXPECT_EQ(grid.table()->rowAt(0), 50);
    EXPECT_EQ(grid.property("Row").toInt(), 55);
    EXPECT_EQ(grid.property("Col").toInt(), 1);
    EXPECT_EQ(grid.table()->columnWidth(0), 140);

    // Other columns are another query: from the top.
    grid.setDataSource(rowsOf({"Hora", "Valor"}, 200));
    EXPECT_EQ(grid.table()->rowAt(0), 0);
    EXPECT_EQ(grid.property("Row").toInt(), -1);
}

TEST(DataGridControlTest, CurrentCellAndCaptionAsScriptsReachThem) {
    DataGridControl grid;
    EXPECT_EQ(grid.property("Row").toInt(), -1);
    grid.setDataSource(rowsOf({"A", "B"}, 4));
    grid.setProperty("Row", 2);
    grid.setProperty("Col", 1);
    EXPECT_EQ(grid.property("Row").toInt(), 2);
    EXPECT_EQ(grid.property("Text").toString(), "B2");
    grid.setProperty("Row", 99); // out of range: stays
    EXPECT_EQ(grid.property("Row").toInt(), 2);
    grid.SetColumnVisible(0, false);
    EXPECT_FALSE(grid.isColumnVisible(0));

    grid.setCaption("Alarmas");
    grid.resize(200, 150);
    grid.show();
    const QImage titled = grid.grab().toImage();
    grid.setCaption("");
    EXPECT_NE(grid.grab().toImage(), titled);
}

// A source of a million rows that hands them out a piece at a time, as a
// query's rows come.
class PiecewiseRows : public QAbstractTableModel {
public:
    static constexpr int kTotal = 1'000'000;
    static constexpr int kPiece = 500;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : read;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (index.row() >= read) ADD_FAILURE() << "a row not read yet was asked for";
        return QString::number(index.row() * 10 + index.column());
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && read < kTotal;
    }
    void fetchMore(const QModelIndex&) override {
        beginInsertRows({}, read, read + kPiece - 1);
        read += kPiece;
        endInsertRows();
    }

    int read = kPiece;
};

TEST(DataGridControlTest, TheViewReadsOnlyTheRowsItShows) {
    DataGridControl grid;
    grid.resize(400, 300);
    grid.show();
    auto rows = std::make_unique<PiecewiseRows>();
    PiecewiseRows* source = rows.get();
    grid.setDataSource(std::move(rows));
    grid.grab();
    EXPECT_LE(source->read, 2 * PiecewiseRows::kPiece) << "binding read more than a screen";
    EXPECT_EQ(grid.property("ApproxCount").toInt(), source->read);

    // Scrolling to the end of what is read asks for the next piece only.
    const int before = source->read;
    QScrollBar* bar = grid.table()->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_GT(source->read, before);
    EXPECT_LE(source->read, before + 2 * PiecewiseRows::kPiece);
}

} // namespace

} // namespace qarn
