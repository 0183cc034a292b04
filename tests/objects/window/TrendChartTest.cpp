// The chart component at work: started and stopped with its display, its
// history from a trend table, live values, a failing source told once per
// start, what it draws and what it exports.
#include "objects/window/TrendChart.h"

#include "HistoryWriter.h"
#include "support/OdbcTestDatabases.h"
#include "support/WaitFor.h"
#include "display/window/BgrColor.h"
#include "display/window/ChartComponent.h"
#include "script/window/ScriptFixture.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using scriptfixture::OpenDisplay;
using testsupport::waitFor;

// Every test chart gets a name, fixed corners and a RefreshTime of 100, followed by the test's own
// pairs.
fixtures::Pairs chartPairs(const QString& name, const fixtures::Pairs& more) {
    fixtures::Pairs pairs{{"Nombre", name}, {"Px1", "0"},     {"Py1", "0"},
                          {"Px2", "9000"},  {"Py2", "4500"},  {"RefreshTime", "100"}};
    pairs.insert(pairs.end(), more.begin(), more.end());
    return pairs;
}

// Counts rows of the error list that mention "Control Grafica" in any column. The break counts a
// row once even if several columns match, and a missing list counts as 0.
int chartErrors() {
    const auto* list = FrmErrores::reporting().findChild<QTreeWidget*>();
    int n = 0;
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->topLevelItem(i)->text(c).contains("Control Grafica")) {
                ++n;
                break;
            }
    return n;
}

// Charts read live values through a lookup that answers only LT101, in any case, with the
// fixture's `level`. Captured through `this`, the lookup returns whatever `level` holds at the
// time.
class ChartStartTest : public scriptfixture::ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        useTrendCharts([this](const QString& variable) -> std::optional<double> {
            if (variable.compare("LT101", Qt::CaseInsensitive) == 0) return level;
            return std::nullopt;
        });
    }
    void TearDown() override { setChartComponentMaker(nullptr); }
    // Null if the board's entry is not a trend chart.
    TrendChart* chart(OpenDisplay& d, int i) {
        return qobject_cast<TrendChart*>(d.board().GraficaBD.at(i));
    }
    double level = 42.5;
};

// Two charts read LT101; one is named G and one has no name.
TEST_F(ChartStartTest, OpenStartsNamedChartsWithLiveValuesAndCloseStopsThem) {
    fixtures::Version2 file;
    file.objects = {fixtures::tagged("ObjetoGrafica", chartPairs("G", {{"PEN1Variable", "LT101"}})),
                    fixtures::tagged("ObjetoGrafica", chartPairs("", {{"PEN1Variable", "LT101"}}))};
    OpenDisplay& d = open(file);
    TrendChart* named = chart(d, 1);
    TrendChart* unnamed = chart(d, 2);
    ASSERT_TRUE(named && unnamed);
    EXPECT_EQ(d.eval("G.PEN1Variable"), "LT101") << "declared to scripts under its name";
    // Only the named chart starts when the display's open action runs.
    d.script->AutoOpenAction();
    EXPECT_TRUE(named->Running());
    EXPECT_FALSE(unnamed->Running()) << "a chart without a name is never started";
    // At least two samples show that refreshes keep reading.
    ASSERT_TRUE(waitFor([&] { return named->view().pens()[0].samples.size() >= 2; }));
    EXPECT_EQ(named->view().pens()[0].current, 42.5);
    EXPECT_TRUE(unnamed->view().pens()[0].samples.empty());
    d.script->AutoCloseAction();
    EXPECT_FALSE(named->Running());
    const size_t kept = named->view().pens()[0].samples.size();
    // After the close action stops the chart, 350 ms pass without any new sample.
    QTest::qWait(350);
    EXPECT_EQ(named->view().pens()[0].samples.size(), kept) << "stopped, it reads nothing";
    EXPECT_EQ(chartErrors(), 0);
}

// The history comes from a data source that does not exist, while live values still come from the
// lookup.
TEST_F(ChartStartTest, AFailingHistoryIsToldOncePerStartAndTriedAgainOnTheNext) {
    fixtures::Version2 file;
    file.objects = {fixtures::tagged(
        "ObjetoGrafica", chartPairs("G", {{"PEN1Variable", "LT101"},
                                          {"ConfigDSN_GlobalDB", "NoSuchDataSource"},
                                          {"PEN1DB_Table", "Tendencias"},
                                          {"PEN1DB_Column_X", "Fecha"},
                                          {"PEN1DB_Column_Y", "LT101"}}))};
    OpenDisplay& d = open(file);
    TrendChart* g = chart(d, 1);
    ASSERT_NE(g, nullptr);
    QSignalSpy failed(g, &TrendChart::StartFailed);
    // The error list is shared, so the count is taken before the start and compared against it.
    const int before = chartErrors();
    d.script->AutoOpenAction();
    ASSERT_TRUE(waitFor([&] { return g->historyLoaded(); }));
    // Waiting through refreshes shows the failure is not reported again while running.
    QTest::qWait(300); // refreshes go on
    EXPECT_EQ(chartErrors(), before + 1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.front().front().toString().contains("NoSuchDataSource"));
    EXPECT_FALSE(g->view().pens()[0].samples.empty()) << "live values are still drawn";
    EXPECT_FALSE(g->isHidden()) << "the chart stays on the display";
    d.script->AutoCloseAction();
    // Reopening starts the chart again. It retries the history and signals again, while the error
    // list adds no second entry for the same error.
    d.script->AutoOpenAction();
    ASSERT_TRUE(waitFor([&] { return g->historyLoaded(); }));
    QTest::qWait(100);
    EXPECT_EQ(failed.count(), 2) << "the next start tries again";
    EXPECT_EQ(chartErrors(), before + 1) << "the error list keeps one entry of a repeated error";
}

// Uses only SQLite; an empty data source name means the backend could not be set up, and its
// failure text is shown.
class ChartHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pen 1 reads LT101 and pen 2 reads TT201 from the same table over a ten-minute span. Only
        // pen 1 gets an alias and a unit.
        dsn = testdb::dataSource(testdb::Backend::Sqlite);
        ASSERT_FALSE(dsn.isEmpty()) << testdb::failure(testdb::Backend::Sqlite).toStdString();
        ASSERT_EQ(writer.open(dsn), "");
        writer.dropTable("Tendencias");
        ASSERT_EQ(writer.createTrendTable("Tendencias", {"LT101", "TT201"}), "");
    }
    void configure(TrendChart& chart) {
        chart.resize(600, 300);
        chart.setProperty("ConfigDSN_GlobalDB", dsn);
        for (int pen : {1, 2}) {
            const QByteArray p = "PEN" + QByteArray::number(pen);
            chart.setProperty(p + "DB_Table", "Tendencias");
            chart.setProperty(p + "DB_Column_X", "Fecha");
            chart.setProperty(p + "DB_Column_Y", pen == 1 ? "LT101" : "TT201");
            // Colours are BGR numbers: 255 is red and 16711680 is blue.
            chart.setProperty(p + "Color", pen == 1 ? 255.0 : 16711680.0); // red, blue
        }
        chart.setProperty("PEN1Alias", "Nivel");
        chart.setProperty("PEN1VariableUnit", "%");
        chart.setProperty("Title", "Tanques");
        chart.setProperty("VerLeyenda", true);
        chart.setProperty("GridXTimeSpan", "10m");
        chart.Apply();
    }

    QString dsn;
    plantsim::HistoryWriter writer;
};

// One row every 10 s from 590 s ago to now (60 rows): LT101 = s%100, so the level varies, and
// TT201 stays at 20.
TEST_F(ChartHistoryTest, TheHistoryOfTheSpanIsDrawnThenExported) {
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 590; s >= 0; s -= 10)
        ASSERT_EQ(writer.writeSample("Tendencias", {"LT101", "TT201"}, now.addSecs(-s),
                                     {double(s % 100), 20.0}),
                  "");
    TrendChart chart;
    configure(chart);
    QSignalSpy failed(&chart, &TrendChart::StartFailed);
    ASSERT_TRUE(chart.Start(true));
    ASSERT_TRUE(waitFor([&] { return chart.historyLoaded(); }));
    EXPECT_EQ(failed.count(), 0);
    // At least 59 are required, since time passes between writing and reading and the oldest row
    // may leave the window.
    EXPECT_GE(chart.view().pens()[0].samples.size(), 59u);
    EXPECT_GE(chart.view().pens()[1].samples.size(), 59u);

    // Only pixels of exactly the pens' colours are counted.
    const QImage picture = chart.grab().toImage();
    int red = 0, blue = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            red += c == qRgb(255, 0, 0);
            blue += c == qRgb(0, 0, 255);
        }
    EXPECT_GT(red, 200) << "the level's pen is drawn";
    EXPECT_GT(blue, 100) << "the temperature's pen is drawn";

    QTemporaryDir dir;
    // The header starts with the time column, uses pen 1's alias, and names pen 2 "Pen 2" since it
    // has none.
    ASSERT_TRUE(chart.ExportCsv(dir.filePath("datos.csv")));
    QFile csv(dir.filePath("datos.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    EXPECT_EQ(lines.front().trimmed(), QByteArray("Fecha;Nivel;Pen 2"));
    EXPECT_GE(lines.size(), 59);
    // Hiding pen 2 removes it from the next export.
    chart.ShowPen(2, false);
    ASSERT_TRUE(chart.ExportCsv(dir.filePath("datos.csv")));
    csv.close();
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readLine().trimmed(), QByteArray("Fecha;Nivel")) << "only the pens shown";
    ASSERT_TRUE(chart.ExportPng(dir.filePath("grafica.png")));
    EXPECT_EQ(QImage(dir.filePath("grafica.png")).size(), QSize(600, 300));
    // Export into a folder that does not exist reports false.
    EXPECT_FALSE(chart.ExportCsv(dir.filePath("no/such/folder/datos.csv")));
}

// The chart is shown and exposed first so that mouse events reach a laid-out widget.
TEST_F(ChartHistoryTest, TheMouseZoomsPansAndGoesBackToLive) {
    TrendChart chart;
    configure(chart);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.Start(true);
    const qint64 span = chart.view().span();
    const QPoint middle(300, 120);
    // One wheel notch upward (delta 120) at the middle zooms in and leaves live.
    QWheelEvent in(middle, chart.mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&chart, &in);
    EXPECT_FALSE(chart.view().live());
    EXPECT_LT(chart.view().span(), span);
    const qint64 to = chart.view().to();
    // A press, a 100-pixel move to the right with the left button held, and a release drag the
    // window earlier.
    QTest::mousePress(&chart, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(100, 0)),
                     QPointF(chart.mapToGlobal(middle + QPoint(100, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, middle + QPoint(100, 0));
    EXPECT_LT(chart.view().to(), to) << "dragging right goes back in time";
    // A double-click returns to live with the span it had before the zoom.
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(chart.view().live());
    EXPECT_EQ(chart.view().span(), span);
    chart.Pause();
    EXPECT_TRUE(chart.Paused());
    chart.GoLive();
    EXPECT_FALSE(chart.Paused());
}

// A chart never started, with no data, still paints its background, plot, grid, title and legend.
TEST(ChartPicture, AChartNeverStartedShowsItsFrameTitleGridAndLegend) {
    TrendChart chart;
    chart.resize(400, 250);
    chart.setProperty("Title", "Temperaturas");
    chart.setProperty("VerLeyenda", true);
    chart.setProperty("PEN1Variable", "TT201");
    chart.setProperty("PEN1Color", 32768.0); // green
    // The BGR number 12632256 is grey 0xC0C0C0; 65535 is yellow and 16777215 is white.
    chart.setProperty("ControlBackground", 12632256.0);  // grey
    chart.setProperty("GraphicBackground", 0.0);         // black plot
    chart.setProperty("GridXColorMajorLines", 65535.0);  // yellow
    chart.setProperty("TitleFontColor", 16777215.0);     // white
    chart.Apply();
    const QImage picture = chart.grab().toImage();
    // Counts exact matches in an area. QRect's bottom and right are inclusive, hence <=. The title
    // is sought in the top 30 rows and the legend swatch in rows 200 to 249.
    const auto count = [&](QRgb colour, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += picture.pixel(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(qRgb(0xC0, 0xC0, 0xC0), picture.rect()), 1000) << "the control's background";
    EXPECT_GT(count(qRgb(0, 0, 0), picture.rect()), 20000) << "the plot";
    EXPECT_GT(count(qRgb(255, 255, 0), picture.rect()), 300) << "the time grid";
    EXPECT_GT(count(qRgb(255, 255, 255), QRect(0, 0, 400, 30)), 10) << "the title";
    EXPECT_GT(count(qRgb(0, 128, 0), QRect(0, 200, 400, 50)), 50) << "the legend's swatch";
}

} // namespace

} // namespace qarn
