#include "history/HistoryTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qarn {
namespace {

// A result of one column whose rows hold the given ids.
HistoryResult rowsOf(std::initializer_list<int> ids) {
    HistoryResult r;
    r.columns = {QStringLiteral("ID")};
    for (const int id : ids)
        r.rows.push_back({id});
    return r;
}

QList<int> idsShown(const HistoryTableModel& model) {
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row, 0), Qt::UserRole).toInt();
    return ids;
}

class HistoryTableModelTest : public ::testing::Test {
protected:
    void SetUp() override { model.setResult(rowsOf({7, 8, 9})); } // what was shown before

    HistoryTableModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(HistoryTableModelTest, TheRestOfAQueryGoesUnderItsFirstRowsWithoutAReset) {
    model.showFirstRows(rowsOf({1, 2}));
    EXPECT_EQ(idsShown(model), (QList<int>{1, 2}));
    EXPECT_TRUE(model.showingFirstRows());

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setResult(rowsOf({1, 2, 3, 4, 5}), true);
    EXPECT_EQ(idsShown(model), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(resets.size(), 0) << "the view would lose its place";
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.front().at(1).toInt(), 2);
    EXPECT_EQ(inserted.front().at(2).toInt(), 4);
    EXPECT_FALSE(model.showingFirstRows());

    model.restoreKept(); // nothing kept any more
    EXPECT_EQ(idsShown(model), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(HistoryTableModelTest, AQueryThatFailsAfterItsFirstRowsGivesBackWhatWasShownBefore) {
    model.showFirstRows(rowsOf({1, 2}));
    model.showFirstRows(rowsOf({4, 5})); // a newer query replaced the first
    model.restoreKept();
    EXPECT_EQ(idsShown(model), (QList<int>{7, 8, 9}));
    EXPECT_FALSE(model.showingFirstRows());
}

TEST_F(HistoryTableModelTest, AResultOfAnotherQueryReplacesTheFirstRows) {
    model.showFirstRows(rowsOf({1, 2}));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setResult(rowsOf({4, 5, 6})); // its own query had no first rows
    EXPECT_EQ(idsShown(model), (QList<int>{4, 5, 6}));
    EXPECT_EQ(resets.size(), 1);
    model.restoreKept();
    EXPECT_EQ(idsShown(model), (QList<int>{4, 5, 6}));
}

// The export reads the rows shown on a thread of its own for seconds: whatever
// the model shows next, the rows it handed out stay as they were.
TEST_F(HistoryTableModelTest, RowsHandedOutStayAsTheyWereWhateverIsShownNext) {
    const std::shared_ptr<const HistoryResult> held = model.sharedResult();
    model.showFirstRows(rowsOf({1, 2}));
    const std::shared_ptr<const HistoryResult> first = model.sharedResult();
    model.setResult(rowsOf({1, 2, 3}), true);
    model.setResult(rowsOf({4}));
    auto ids = [](const HistoryResult& r) {
        QList<int> out;
        for (const QVariantList& row : r.rows)
            out << row.at(0).toInt();
        return out;
    };
    EXPECT_EQ(ids(*held), (QList<int>{7, 8, 9}));
    EXPECT_EQ(ids(*first), (QList<int>{1, 2}));
    EXPECT_EQ(idsShown(model), (QList<int>{4}));
}

} // namespace
} // namespace qarn
