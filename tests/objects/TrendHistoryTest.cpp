// A chart's history read from trend tables that the plant's history keeper
// writes, in SQLite and PostgreSQL through ODBC.
#include "objects/TrendHistory.h"

#include "support/OdbcTestDatabases.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qarn {

namespace {

// Each test runs once per database backend. SetUp recreates the trend table with columns LT101 and
// TT201, so every test starts from an empty table.
class TrendHistoryTest : public testdb::BothDatabases {
protected:
    void SetUp() override {
        BothDatabases::SetUp();
        // The writer reports success as an empty message.
        ASSERT_TRUE(writer.open(dsn()).isEmpty());
        // The drop's result is not checked; only the following create must succeed.
        writer.dropTable("Tendencias");
        ASSERT_EQ(writer.createTrendTable("Tendencias", {"LT101", "TT201"}), "");
    }

    // Builds a source for pen n from the fixture's data source, the given table, the time column
    // "Fecha" and the value column.
    PenHistorySource pen(int n, const QString& column, const QString& table = "Tendencias") {
        return {n, dsn(), table, "Fecha", column};
    }

    plantsim::HistoryWriter writer;
    const QDateTime start{QDate(2026, 3, 10), QTime(8, 0)};
};

// 120 rows one second apart hold LT101=i and TT201=100+i. The window from second 10 to 69, both
// ends included, selects 60 rows, so the first level is 10 and the last temperature 100+69=169.
TEST_P(TrendHistoryTest, ReadsThePensOfOneTableInOnePassBetweenTheTimesAsked) {
    for (int i = 0; i < 120; ++i)
        ASSERT_EQ(writer.writeSample("Tendencias", {"LT101", "TT201"}, start.addSecs(i),
                                     {double(i), 100.0 + i}),
                  "");
    const TrendHistoryResult r =
        readTrendHistory({pen(0, "LT101"), pen(3, "TT201")}, start.addSecs(10), start.addSecs(69));
    ASSERT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
    ASSERT_EQ(r.pens.size(), 2u);
    // The result's pen order is not relied on, so each pen is found by its number.
    const PenHistory& level = r.pens[0].pen == 0 ? r.pens[0] : r.pens[1];
    const PenHistory& temperature = r.pens[0].pen == 3 ? r.pens[0] : r.pens[1];
    ASSERT_EQ(level.times.size(), 60u);
    EXPECT_EQ(level.times.front(), start.addSecs(10).toMSecsSinceEpoch());
    EXPECT_EQ(level.times.back(), start.addSecs(69).toMSecsSinceEpoch());
    EXPECT_EQ(level.values.front(), 10);
    EXPECT_EQ(temperature.values.back(), 169);
}

// The first source is valid; the others name a missing table, an unknown data source, and a table
// name carrying SQL text. Only the first pen may yield history, and the one row at `start` lies
// inside the ±5 s window.
TEST_P(TrendHistoryTest, AMissingTableOrDataSourceIsAFailureTheOtherPensSurvive) {
    ASSERT_EQ(writer.writeSample("Tendencias", {"LT101", "TT201"}, start, {1.0, 2.0}), "");
    std::vector<PenHistorySource> sources{pen(0, "LT101"), pen(1, "LT101", "NoSuchTable")};
    sources.push_back({2, "NoSuchDataSource", "Tendencias", "Fecha", "LT101"});
    sources.push_back({3, dsn(), "Tendencias; DROP TABLE Tendencias", "Fecha", "LT101"});
    const TrendHistoryResult r = readTrendHistory(sources, start.addSecs(-5), start.addSecs(5));
    ASSERT_EQ(r.failures.size(), 3) << r.failures.join('\n').toStdString();
    EXPECT_TRUE(r.failures.filter("NoSuchTable").size() == 1);
    EXPECT_TRUE(r.failures.filter("NoSuchDataSource").size() == 1);
    // The third failure's wording shows the name check refused the table name rather than a query
    // failing.
    EXPECT_TRUE(r.failures.filter("not a plain").size() == 1);
    ASSERT_EQ(r.pens.size(), 1u);
    EXPECT_EQ(r.pens[0].values, std::vector<double>{1});
    // Creating the table again reports no error here, which the test takes as the table still
    // being present after the refused name.
    EXPECT_TRUE(writer.createTrendTable("Tendencias", {"LT101"}).isEmpty())
        << "the table is still there";
}

INSTANTIATE_FOR_BOTH_DATABASES(TrendHistoryTest);

// The expected time is built by keeping the first 19 characters, turning '/' and 'T' into '-' and
// ' ', and adding 250 ms when the text ends in ".250".
TEST(HistoryTimes, TextIsReadAsTheDateTimeItNames) {
    HistoryTimeReader read;
    for (const char* text : {"2026-03-10 08:15:30", "2026/03/10 08:15:30", "2026-03-10T08:15:30",
                             "2026-07-01 23:59:59", "2026-03-10 08:15:30.250"}) {
        QDateTime want = QDateTime::fromString(QString::fromLatin1(text).left(19).replace('/', '-')
                                                   .replace('T', ' '),
                                               "yyyy-MM-dd HH:mm:ss");
        if (QString::fromLatin1(text).endsWith(".250")) want = want.addMSecs(250);
        EXPECT_EQ(read(QString::fromLatin1(text)), want.toMSecsSinceEpoch()) << text;
    }
    const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
    // A QDateTime variant is taken as is, while unreadable text and a null variant give no time.
    EXPECT_EQ(read(QVariant(t)), t.toMSecsSinceEpoch());
    EXPECT_FALSE(read(QVariant(QStringLiteral("yesterday"))));
    EXPECT_FALSE(read(QVariant()));
}

// Dotted names with letters, digits and underscores pass. A leading digit, a space, a semicolon
// and an empty name are refused.
TEST(HistoryNames, OnlyPlainNamesGoIntoTheQuery) {
    EXPECT_TRUE(isPlainSqlName("Tendencias"));
    EXPECT_TRUE(isPlainSqlName("public.Tendencias_2"));
    EXPECT_FALSE(isPlainSqlName("2x"));
    EXPECT_FALSE(isPlainSqlName("a b"));
    EXPECT_FALSE(isPlainSqlName("t;drop"));
    EXPECT_FALSE(isPlainSqlName(""));
}

// Pen 0 falls back to the chart's global data source and pen 1 uses its own. Pen 2 lacks a value
// column and is dropped, as are the untouched pens, leaving two sources in pen order.
TEST(HistorySources, PensWithoutAWholeSourceHaveNoHistory) {
    ChartSettings s;
    s.configDsnGlobalDb = "Global";
    s.pens[0] = ChartPen{};
    s.pens[0].dbTable = "T";
    s.pens[0].dbColumnX = "Fecha";
    s.pens[0].dbColumnY = "A";
    s.pens[1] = s.pens[0];
    s.pens[1].dbDsn = "Own";
    s.pens[2] = s.pens[0];
    s.pens[2].dbColumnY = "";
    const std::vector<PenHistorySource> sources = penHistorySources(s);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].dataSource, "Global");
    EXPECT_EQ(sources[1].dataSource, "Own");
}

} // namespace

} // namespace qarn
