/*
 * Checks that HistoryWorkbook::write turns the grid of a HistoryTableModel into an xlsx report,
 * and that defaultPath names that file by date. Each test fills a model through modelOf, wraps it
 * in a ModelGrid and writes into a temporary folder. It then reads the file back with
 * WorkbookSheet to inspect cells, fonts, the footer and column widths. The layout is a stamp in
 * row 1 over the grid's last column, the report title in row 3, bold captions in row 5 and values
 * from row 6.
 */
#include "history/HistoryWorkbook.h"

#include "WorkbookSheet.h"
#include "history/HistoryTableModel.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {
namespace {

// The model stays owned by holder and a reference is returned, since an item model is a QObject
// and cannot be copied.
HistoryTableModel& modelOf(std::unique_ptr<HistoryTableModel>& holder, QStringList columns,
                           std::vector<QVariantList> rows) {
    holder = std::make_unique<HistoryTableModel>();
    HistoryResult r;
    r.columns = std::move(columns);
    r.rows = std::move(rows);
    holder->setResult(std::move(r));
    return *holder;
}

// Day count from 1899-12-30 plus the fraction of the day; for example, 10:20:30 adds 37230000 /
// 86400000, about 0.4309.
double excelSerial(const QDateTime& t) {
    return double(QDate(1899, 12, 30).daysTo(t.date())) +
           t.time().msecsSinceStartOfDay() / 86400000.0;
}

class HistoryWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.filePath(QStringLiteral("report.xlsx")); }

private:
    QTemporaryDir dir_;
};

// Hidden columns are left out and the rest packed to the left; the stamp
// still stands over the last of all the grid's columns.
TEST_F(HistoryWorkbookTest, TheSheetHasTheReportLayoutAndTheValues) {
    std::unique_ptr<HistoryTableModel> holder;
    const QDateTime at(QDate(2026, 12, 4), QTime(10, 20, 30));
    HistoryTableModel& model =
        modelOf(holder,
                {QStringLiteral("ID"), QStringLiteral("Fecha"), QStringLiteral("Variable_Nombre"),
                 QStringLiteral("Valor"), QStringLiteral("Descripcion_de_Variable")},
                {{1, at, QStringLiteral("TK1"), QStringLiteral("12.5"), QStringLiteral("alto")},
                 {2, QVariant(), QStringLiteral("V2"), QStringLiteral("abc"), QString()}});
    // The predicate hides column 2, Variable_Nombre, so ID, Fecha, Valor and the description are
    // written, packed into A to D.
    const ModelGrid grid(model, [](int column) { return column == 2; });

    ASSERT_EQ(HistoryWorkbook::write(path(), grid, QStringLiteral("04/12/26 - 10:21:00")),
              QString());
    const WorkbookSheet sheet = WorkbookSheet::load(path());
    ASSERT_TRUE(sheet.read);

    // Five grid columns put the stamp in E1, although only four columns are written.
    EXPECT_EQ(sheet.text(QStringLiteral("E1")), QStringLiteral("04/12/26 - 10:21:00"));
    EXPECT_EQ(sheet.font(QStringLiteral("E1")).size, 8);
    for (const char* ref : {"A3", "B3"}) {
        EXPECT_TRUE(sheet.font(QLatin1String(ref)).bold) << ref;
        EXPECT_EQ(sheet.font(QLatin1String(ref)).size, 14) << ref;
    }
    EXPECT_EQ(sheet.text(QStringLiteral("A3")), QStringLiteral("Reporte: "));
    EXPECT_EQ(sheet.text(QStringLiteral("B3")), QStringLiteral("ALARMAS"));

    // Integers, date-times as serials and numeric text such as 12.5 are written as numbers, while
    // "abc", empty text and a null date are not.
    const struct {
        const char* ref;
        QString text;
        bool number;
    } expected[] = {
        {"A5", QStringLiteral("ID"), false},
        {"B5", QStringLiteral("Fecha"), false},
        {"C5", QStringLiteral("Valor"), false},
        {"D5", QStringLiteral("Descripcion_de_Variable"), false},
        {"A6", QStringLiteral("1"), true},
        {"B6", QString::number(excelSerial(at), 'g', 15), true},
        {"C6", QStringLiteral("12.5"), true},
        {"D6", QStringLiteral("alto"), false},
        {"A7", QStringLiteral("2"), true},
        {"B7", QString(), false},
        {"C7", QStringLiteral("abc"), false},
        {"D7", QString(), false},
        {"E5", QString(), false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        const QString ref = QLatin1String(e.ref);
        // Numbers are compared by value, since their stored text can differ from these strings.
        if (e.number)
            EXPECT_DOUBLE_EQ(sheet.text(ref).toDouble(), e.text.toDouble());
        else
            EXPECT_EQ(sheet.text(ref), e.text);
        EXPECT_EQ(sheet.cells.value(ref).isNumber, e.number);
        // Only the non-empty caption cells of row 5 are checked for bold.
        if (ref.endsWith(u'5') && !e.text.isEmpty()) {
            EXPECT_TRUE(sheet.font(ref).bold);
        }
    }
    EXPECT_EQ(sheet.footer, QStringLiteral("&R&11&Z&F"));
    // Columns are as wide as their widest text: the description's caption
    // is wider than "ID".
    ASSERT_TRUE(sheet.widths.contains(1) && sheet.widths.contains(4));
    EXPECT_GT(sheet.widths.value(4), sheet.widths.value(1));
    EXPECT_GE(sheet.widths.value(4), QStringLiteral("Descripcion_de_Variable").size());
}

TEST_F(HistoryWorkbookTest, NoRowsWritesNothingAndSaysSo) {
    std::unique_ptr<HistoryTableModel> holder;
    HistoryTableModel& model = modelOf(holder, {QStringLiteral("ID")}, {});
    EXPECT_EQ(HistoryWorkbook::write(path(), ModelGrid(model), QStringLiteral("x")),
              QStringLiteral("No hay datos para exportar a excel"));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(HistoryWorkbookTest, ColumnsBeyondZAreWrittenButNotFitted) {
    QStringList columns;
    QVariantList values;
    // Thirty columns run past Z to AD.
    for (int c = 0; c < 30; ++c) {
        columns << QStringLiteral("Column_number_%1").arg(c);
        values << c;
    }
    std::unique_ptr<HistoryTableModel> holder;
    HistoryTableModel& model = modelOf(holder, columns, {values});
    ASSERT_EQ(HistoryWorkbook::write(path(), ModelGrid(model), QStringLiteral("x")), QString());
    const WorkbookSheet sheet = WorkbookSheet::load(path());
    EXPECT_EQ(sheet.text(QStringLiteral("AD5")), QStringLiteral("Column_number_29"));
    EXPECT_EQ(sheet.text(QStringLiteral("AD6")), QStringLiteral("29"));
    EXPECT_EQ(sheet.text(QStringLiteral("AD1")), QStringLiteral("x"));
    // Widths are fitted only up to the 26th column, Z; AA gets none.
    EXPECT_TRUE(sheet.widths.contains(26));
    EXPECT_FALSE(sheet.widths.contains(27));
}

TEST(HistoryWorkbookPathTest, TheProposedFileIsNamedByTheDate) {
    // The file is "Alarmas", the ISO date and the xlsx extension, inside the given folder.
    EXPECT_EQ(
        HistoryWorkbook::defaultPath(QStringLiteral("/home/op/Documentos"), QDate(2026, 12, 4)),
        QStringLiteral("/home/op/Documentos/Alarmas 2026-12-04.xlsx"));
}

} // namespace
} // namespace qarn
