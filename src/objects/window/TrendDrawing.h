#pragma once

#include "objects/TrendView.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace qarn {

// The colours and fonts a chart draws with, from its settings: colours are
// 0x00BBGGRR; a chart that leaves every colour black (none set) gets light
// defaults, and a pen the colour of the plot gets one of a fixed palette.
struct TrendLook {
    QColor control, plot, xMajor, xMinor, yMajor, yMinor, title, xText, yText;
    QFont titleFont, xFont, yFont;
    int titleAlignment = 0;
    std::array<QColor, TrendView::kPens> pens;
};
TrendLook trendLookOf(const ChartSettings& settings);

// Where each part of the chart goes inside the area given.
struct TrendLayout {
    QRect title, plot, legend;
    bool leftLabels = true, rightLabels = false, topLabels = false, bottomLabels = true;
    // One box per legend entry, with its pen (1 ... 10).
    std::vector<std::pair<QRect, int>> legendEntries;
};
TrendLayout layTrendOut(const TrendView& view, const TrendLook& look, const QRect& area);

// The x of a time in the plot, and back.
double xOfTime(const TrendView& view, const QRect& plot, qint64 timeMs);
qint64 timeOfX(const TrendView& view, const QRect& plot, double x);

// Draws the chart: backgrounds, grid and labels, pens reduced to the plot's
// pixel columns, title, legend, the ruler at `rulerAt` when given, and a
// notice (why there is no history) in the plot's corner.
void drawTrend(QPainter& p, const TrendView& view, const TrendLook& look,
               const TrendLayout& layout, std::optional<qint64> rulerAt,
               const QString& notice);

// A pen's value as the legend and the ruler write it: its decimals, its unit.
QString penValueText(const TrendPen& pen, std::optional<double> value);

} // namespace qarn
