/*
 * Turns a TrendView into pixels in three steps that run in order. trendLookOf makes colours and
 * fonts from the settings, and layTrendOut splits an area into title, legend, label margins and
 * plot. drawTrend then paints grid, labels, pens, ruler box, notice, frame, title and legend into
 * that layout. Each pen is first reduced to the plot's pixel columns, so drawing cost follows the
 * plot's width, not the sample count. xOfTime and timeOfX map between time and x over the plot.
 */
#include "objects/window/TrendDrawing.h"

#include "display/window/BgrColor.h"
#include "objects/ColumnReduction.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qarn {

namespace {

// Colour settings are held as doubles; each is truncated to an integer for colorFromBgr.
QColor bgr(double value) {
    return colorFromBgr(qint32(qint64(value)));
}

QFont fontOf(const QString& name, qint16 size, bool bold, bool italic, bool underline,
             int fallbackSize) {
    QFont f;
    // An empty name keeps the default family, and a size of zero or less takes the fallback.
    if (!name.trimmed().isEmpty()) f.setFamily(name.trimmed());
    f.setPointSizeF(size > 0 ? size : fallbackSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// Used for pen n when its configured colour equals the plot's background, which would leave its
// line invisible.
const QColor kPalette[TrendView::kPens] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
    QColor(0xff, 0x7f, 0x0e), QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f), QColor(0xbc, 0xbd, 0x22),
    QColor(0x17, 0xbe, 0xcf)};

// A count of zero or less takes the fallback, and counts above 100 are cut to 100.
int majorCount(qint16 n, int fallback) {
    return n > 0 ? std::min<int>(n, 100) : fallback;
}

Qt::PenStyle dashOf(PenStyle::Dash d) {
    switch (d) {
    case PenStyle::DashLine:
        return Qt::DashLine;
    case PenStyle::DotLine:
        return Qt::DotLine;
    case PenStyle::DashDotLine:
        return Qt::DashDotLine;
    case PenStyle::DashDotDotLine:
        return Qt::DashDotDotLine;
    case PenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

// The first two shown pens give the left and right scales.
std::pair<int, int> scalePens(const TrendView& view) {
    // With one shown pen, both scales use it; with none, both are 0, which the labels read as a
    // range of 0 ... 100.
    int first = 0, second = 0;
    for (const TrendPen& pen : view.pens()) {
        if (!pen.inUse || !pen.shown) continue;
        if (!first) first = pen.number;
        else if (!second) second = pen.number;
    }
    return {first, second ? second : first};
}

QString valueLabel(double v, double step) {
    // There are enough decimals to tell neighbouring labels apart. A step of 0.25 gives ceil(0.60)
    // = 1 decimal, a step of 0.01 gives two, and steps of 1 or more give none, with at most six.
    const int decimals = step >= 1 ? 0 : std::min(6, int(std::ceil(-std::log10(step))));
    return QLocale::c().toString(v, 'f', decimals);
}

void drawPen(QPainter& p, const TrendView& view, const TrendPen& pen, const QColor& colour,
             const QRect& plot) {
    const int columns = plot.width();
    const ReducedPen reduced = reduceToColumns(pen.samples, view.from(), view.to(), columns);
    const auto [low, high] = view.valueRange(pen.number);
    // scale maps the value range onto the plot's height, and yOf puts low at bottom() + 1 and high
    // at top(). Example: with top 0 and height 100, low lands at y 100, high at y 0 and the middle
    // value at y 50.
    const double scale = high > low ? plot.height() / (high - low) : 0;
    const auto yOf = [&](double v) { return plot.bottom() + 1 - (v - low) * scale; };
    QPen line(colour, pen.style.width, dashOf(pen.style.dash));
    line.setCapStyle(Qt::FlatCap);
    p.setPen(line);
    const bool steps = pen.style.steps;
    // In points mode, each column with samples gets a vertical line from min to max and a dot at
    // its last value, with radius 1.5 plus the pen width. There is no line between columns.
    if (pen.style.points) {
        p.setBrush(colour);
        for (int c = 0; c < columns; ++c) {
            const ColumnExtent& e = reduced.columns[size_t(c)];
            if (e.count == 0) continue;
            const double x = plot.left() + c + 0.5;
            p.drawLine(QPointF(x, yOf(e.min)), QPointF(x, yOf(e.max)));
            p.drawEllipse(QPointF(x, yOf(e.last)), 1.5 + pen.style.width, 1.5 + pen.style.width);
        }
        return;
    }
    // One path through the columns: into each at its first value, down and up
    // its extent, out at its last. At most four points a pixel column.
    QPainterPath path;
    bool started = false;
    double lastY = 0;
    // to() moves to the first point and draws lines from there on. In step mode it first runs
    // level at the previous y, so a value holds until the next sample.
    const auto to = [&](double x, double y) {
        if (!started) {
            path.moveTo(x, y);
            started = true;
        } else {
            if (steps) path.lineTo(x, lastY);
            path.lineTo(x, y);
        }
        lastY = y;
    };
    // The sample just before the window is placed where it falls, left of the plot, so the line
    // enters at the edge; the clip set by drawTrend cuts off the part outside.
    if (reduced.before) to(xOfTime(view, plot, reduced.before->first), yOf(reduced.before->second));
    for (int c = 0; c < columns; ++c) {
        const ColumnExtent& e = reduced.columns[size_t(c)];
        if (e.count == 0) continue;
        const double x = plot.left() + c + 0.5;
        to(x, yOf(e.first));
        // A column with one sample adds one point. With more, the path goes on to min, max and
        // last, and lastY follows last for the next step.
        if (e.count > 1) {
            path.lineTo(x, yOf(e.min));
            path.lineTo(x, yOf(e.max));
            path.lineTo(x, yOf(e.last));
            lastY = yOf(e.last);
        }
    }
    if (reduced.after) to(xOfTime(view, plot, reduced.after->first), yOf(reduced.after->second));
    else if (started && view.live() && steps) path.lineTo(plot.right() + 1, lastY);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

TrendLook trendLookOf(const ChartSettings& s) {
    TrendLook look;
    // All seven checked colours at zero count as unset, and a light grey look with black text is
    // used. The minor grid colours are not part of this check.
    const bool noColours = s.controlBackground == 0 && s.graphicBackground == 0 &&
                           s.titleFontColor == 0 && s.gridXFontColor == 0 &&
                           s.gridYFontColor == 0 && s.gridXColorMajorLines == 0 &&
                           s.gridYColorMajorLines == 0;
    if (noColours) {
        look.control = QColor(0xF0, 0xF0, 0xF0);
        look.plot = Qt::white;
        look.xMajor = look.yMajor = QColor(0xC0, 0xC0, 0xC0);
        look.xMinor = look.yMinor = QColor(0xE6, 0xE6, 0xE6);
        look.title = look.xText = look.yText = Qt::black;
    } else {
        look.control = bgr(s.controlBackground);
        look.plot = bgr(s.graphicBackground);
        look.xMajor = bgr(s.gridXColorMajorLines);
        look.xMinor = bgr(s.gridXColorMinorLines);
        look.yMajor = bgr(s.gridYColorMajorLines);
        look.yMinor = bgr(s.gridYColorMinorLines);
        look.title = bgr(s.titleFontColor);
        look.xText = bgr(s.gridXFontColor);
        look.yText = bgr(s.gridYFontColor);
    }
    look.titleFont = fontOf(s.titleFontName, s.titleFontSize, s.titleFontBold, s.titleFontItalic,
                            s.titleFontUnderline, 10);
    look.xFont = fontOf(s.gridXFontName, s.gridXFontSize, s.gridXFontBold, s.gridXFontItalic,
                        s.gridXFontUnderline, 8);
    look.yFont = fontOf(s.gridYFontName, s.gridYFontSize, s.gridYFontBold, s.gridYFontItalic,
                        s.gridYFontUnderline, 8);
    look.titleAlignment = titleAlignmentOf(s.titleAlig);
    for (int n = 0; n < TrendView::kPens; ++n) {
        const QColor c = bgr(s.pens[size_t(n)].color);
        // A pen whose colour equals the plot background takes its palette colour instead.
        look.pens[size_t(n)] = c == look.plot ? kPalette[n] : c;
    }
    return look;
}

TrendLayout layTrendOut(const TrendView& view, const TrendLook& look, const QRect& area) {
    TrendLayout l;
    const ChartSettings& s = view.settings();
    // The label flags are taken only when at least one is set; with all of them off, the layout
    // keeps TrendLayout's own values.
    if (s.gridYLeftLabels || s.gridYRightLabels || s.gridXTopLabels || s.gridXBottomLabels) {
        l.leftLabels = s.gridYLeftLabels;
        l.rightLabels = s.gridYRightLabels;
        l.topLabels = s.gridXTopLabels;
        l.bottomLabels = s.gridXBottomLabels;
    }
    QRect rest = area.adjusted(4, 4, -4, -4);
    if (!s.title.trimmed().isEmpty()) {
        const int h = QFontMetrics(look.titleFont).height() + 4;
        l.title = QRect(rest.left(), rest.top(), rest.width(), h);
        rest.setTop(rest.top() + h);
    }
    if (s.verLeyenda) {
        // Entries flow in rows under the plot.
        const QFontMetrics fm(look.yFont);
        const int entryHeight = fm.height() + 4;
        std::vector<std::pair<int, int>> entries; // pen, width
        // Each entry is measured with a wide sample value, -88888.88, so that live values do not
        // outgrow it. Another 24 px covers the swatch and the gap, since drawTrend puts the swatch
        // at 2 and the text at 20.
        for (const TrendPen& pen : view.pens())
            if (pen.inUse)
                entries.emplace_back(pen.number,
                                     fm.horizontalAdvance(pen.caption() + QStringLiteral(": ") +
                                                          penValueText(pen, -88888.88)) +
                                         24);
        // Rows are counted first to size the legend band at the bottom, then entries are placed
        // with the same wrapping. An entry that starts a row is always placed, even if it is wider
        // than the area. Example: a width of 300 and entries of 120 px fit two per row, so five
        // pens in use take three rows.
        int rows = entries.empty() ? 0 : 1, x = 0;
        for (const auto& [pen, w] : entries) {
            if (x > 0 && x + w > rest.width()) {
                ++rows;
                x = 0;
            }
            x += w;
        }
        const int h = rows * entryHeight;
        l.legend = QRect(rest.left(), rest.bottom() + 1 - h, rest.width(), h);
        // A 4 px gap separates the legend from the plot, but only when there is a legend.
        rest.setBottom(rest.bottom() - h - (h ? 4 : 0));
        int row = 0;
        x = 0;
        for (const auto& [pen, w] : entries) {
            if (x > 0 && x + w > rest.width()) {
                ++row;
                x = 0;
            }
            l.legendEntries.push_back(
                {QRect(l.legend.left() + x, l.legend.top() + row * entryHeight, w, entryHeight),
                 pen});
            x += w;
        }
    }
    const QFontMetrics yfm(look.yFont), xfm(look.xFont);
    // Each side with value labels reserves the width of "-00000.00" plus 6 px.
    const int yLabelWidth = yfm.horizontalAdvance(QStringLiteral("-00000.00")) + 6;
    const int xLabelHeight = xfm.height() + 4;
    if (l.leftLabels) rest.setLeft(rest.left() + yLabelWidth);
    if (l.rightLabels) rest.setRight(rest.right() - yLabelWidth);
    if (l.topLabels) rest.setTop(rest.top() + xLabelHeight);
    if (l.bottomLabels) rest.setBottom(rest.bottom() - xLabelHeight);
    // Half a label of room at the ends of the time axis.
    const int half = xfm.horizontalAdvance(QStringLiteral("00:00:00")) / 2;
    // A side without value labels gets half a time label's width, so the end time labels stay
    // inside the area. Without top labels, half a line of room keeps the top value label from
    // being cut.
    if (!l.leftLabels) rest.setLeft(rest.left() + half);
    if (!l.rightLabels) rest.setRight(rest.right() - half);
    if (!l.topLabels) rest.setTop(rest.top() + yfm.height() / 2);
    // The plot is at least one pixel each way, so the mappings to and from time never divide by
    // zero.
    if (rest.width() < 1) rest.setWidth(1);
    if (rest.height() < 1) rest.setHeight(1);
    l.plot = rest;
    return l;
}

double xOfTime(const TrendView& view, const QRect& plot, qint64 timeMs) {
    // The map is linear over the window, with from() at left() and to() at left() + width().
    // Example: with left 10, width 600 and an hour's span, the half hour falls at x 310.
    return plot.left() + double(timeMs - view.from()) * plot.width() / double(view.span());
}

qint64 timeOfX(const TrendView& view, const QRect& plot, double x) {
    // This is the inverse of xOfTime, rounded to the nearest millisecond.
    return view.from() + qint64(std::llround((x - plot.left()) * double(view.span()) / plot.width()));
}

QString penValueText(const TrendPen& pen, std::optional<double> value) {
    // No value, or a non-finite one, shows "---"; the unit, when set, follows after a space.
    QString text = value && std::isfinite(*value)
                       ? QLocale::c().toString(*value, 'f', decimalsOf(pen.settings.formatLabel))
                       : QStringLiteral("---");
    if (!pen.settings.variableUnit.trimmed().isEmpty())
        text += u' ' + pen.settings.variableUnit.trimmed();
    return text;
}

void drawTrend(QPainter& p, const TrendView& view, const TrendLook& look,
               const TrendLayout& l, std::optional<qint64> rulerAt, const QString& notice) {
    const ChartSettings& s = view.settings();
    const QRect plot = l.plot;
    p.fillRect(plot, look.plot);

    // Time grid: major lines with labels, minor lines between.
    const int xMajor = majorCount(s.gridXNumberMajorLines, 6);
    const int xMinor = std::max<int>(0, std::min<int>(s.gridXNumberMinorLines, 20));
    const int yMajor = majorCount(s.gridYNumberMajorLines, 5);
    const int yMinor = std::max<int>(0, std::min<int>(s.gridYNumberMinorLines, 20));
    // Minor lines fall between the major ones. With 6 major divisions and 1 minor line, there is
    // one line in the middle of each division.
    for (int i = 0; i < xMajor; ++i)
        for (int k = 1; k <= xMinor; ++k) {
            const double x = plot.left() + plot.width() * (i + double(k) / (xMinor + 1)) / xMajor;
            p.setPen(look.xMinor);
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
    for (int i = 0; i < yMajor; ++i)
        for (int k = 1; k <= yMinor; ++k) {
            const double y = plot.top() + plot.height() * (i + double(k) / (yMinor + 1)) / yMajor;
            p.setPen(look.yMinor);
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    const QString pattern = timeLabelPatternOf(s.gridXFormatLabel, view.span());
    p.setFont(look.xFont);
    const QFontMetrics xfm(look.xFont);
    // xMajor divisions have xMajor + 1 lines, both plot edges included; each line is labelled with
    // its time, centred on it.
    for (int i = 0; i <= xMajor; ++i) {
        const double x = plot.left() + double(plot.width()) * i / xMajor;
        p.setPen(look.xMajor);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString label =
            QDateTime::fromMSecsSinceEpoch(view.from() + view.span() * i / xMajor).toString(pattern);
        const int w = xfm.horizontalAdvance(label);
        p.setPen(look.xText);
        if (l.bottomLabels)
            p.drawText(QPointF(x - w / 2.0, plot.bottom() + 2 + xfm.ascent()), label);
        if (l.topLabels) p.drawText(QPointF(x - w / 2.0, plot.top() - 3 - xfm.descent()), label);
    }
    const auto [leftPen, rightPen] = scalePens(view);
    p.setFont(look.yFont);
    const QFontMetrics yfm(look.yFont);
    // Lines run from the bottom up, and each label comes from the range of its own scale's pen.
    for (int i = 0; i <= yMajor; ++i) {
        const double y = plot.bottom() + 1 - double(plot.height()) * i / yMajor;
        p.setPen(look.yMajor);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const auto label = [&](int pen) {
            const auto [low, high] = pen ? view.valueRange(pen) : std::pair{0.0, 100.0};
            return valueLabel(low + (high - low) * i / yMajor, (high - low) / yMajor);
        };
        // The baseline puts the label's text centred on its grid line.
        const double baseline = y + yfm.ascent() / 2.0 - 1;
        if (l.leftLabels) {
            // The left scale takes its pen's colour unless both scales share one pen; in that case
            // both use the plain text colour.
            p.setPen(leftPen ? look.pens[size_t(leftPen - 1)] : look.yText);
            if (!leftPen || rightPen == leftPen) p.setPen(look.yText);
            const QString text = label(leftPen);
            p.drawText(QPointF(plot.left() - 4 - yfm.horizontalAdvance(text), baseline), text);
        }
        if (l.rightLabels) {
            p.setPen(rightPen && rightPen != leftPen ? look.pens[size_t(rightPen - 1)]
                                                     : look.yText);
            p.drawText(QPointF(plot.right() + 5, baseline), label(rightPen));
        }
    }

    p.save();
    // Pens, ruler and notice are clipped to the plot and drawn without antialiasing.
    p.setClipRect(plot);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TrendPen& pen : view.pens())
        if (pen.inUse && pen.shown) drawPen(p, view, pen, look.pens[size_t(pen.number - 1)], plot);
    // The ruler is drawn only when its time lies within the window.
    if (rulerAt && *rulerAt >= view.from() && *rulerAt <= view.to()) {
        const double x = xOfTime(view, plot, *rulerAt);
        p.setPen(QPen(look.xText, 1, Qt::DashLine));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        // The reading of every shown pen at the ruler, in a box beside it.
        QStringList lines{QDateTime::fromMSecsSinceEpoch(*rulerAt).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
        // pensListed keeps the pen behind each line after the first, so each line can take that
        // pen's colour.
        std::vector<int> pensListed;
        for (const TrendPen& pen : view.pens())
            if (pen.inUse && pen.shown) {
                lines << pen.caption() + QStringLiteral(": ") +
                             penValueText(pen, pen.samples.valueAt(*rulerAt));
                pensListed.push_back(pen.number);
            }
        p.setFont(look.yFont);
        int w = 0;
        for (const QString& line : lines)
            w = std::max(w, yfm.horizontalAdvance(line));
        const int lineHeight = yfm.height();
        QRect box(int(x) + 6, plot.top() + 4, w + 8, lineHeight * int(lines.size()) + 4);
        // The box flips to the left of the ruler when it would run past the plot's right edge.
        if (box.right() > plot.right()) box.moveRight(int(x) - 6);
        p.fillRect(box, QColor(255, 255, 225, 230));
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        for (int i = 0; i < lines.size(); ++i) {
            // The date line stays black; each pen line takes a darker shade of that pen's colour.
            if (i > 0) p.setPen(look.pens[size_t(pensListed[size_t(i - 1)] - 1)].darker(120));
            p.drawText(QPointF(box.left() + 4, box.top() + 2 + yfm.ascent() + i * lineHeight),
                       lines[i]);
        }
    }
    if (!notice.isEmpty()) {
        p.setFont(look.yFont);
        p.setPen(QColor(0xC0, 0x00, 0x00));
        // The notice sits at the plot's bottom left, wrapped to the plot's width.
        p.drawText(plot.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                   notice);
    }
    // restore ends the clip before the frame, the title and the legend, which lie outside the
    // plot.
    p.restore();
    p.setPen(look.xText);
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot.adjusted(0, 0, -1, -1));

    if (!l.title.isEmpty()) {
        p.setFont(look.titleFont);
        p.setPen(look.title);
        p.drawText(l.title, look.titleAlignment | Qt::AlignVCenter, s.title);
    }
    if (!l.legendEntries.empty()) {
        p.setFont(look.yFont);
        for (const auto& [box, number] : l.legendEntries) {
            const TrendPen& pen = view.pens()[size_t(number - 1)];
            const QColor colour = look.pens[size_t(number - 1)];
            const QRect swatch(box.left() + 2, box.center().y() - 5, 14, 10);
            // A hidden pen keeps its swatch outline, unfilled, and its text turns grey.
            if (pen.shown) p.fillRect(swatch, colour);
            p.setPen(colour);
            p.drawRect(swatch);
            p.setPen(pen.shown ? look.yText : QColor(0x90, 0x90, 0x90));
            p.drawText(box.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       pen.caption() + QStringLiteral(": ") + penValueText(pen, pen.current));
        }
    }
}

} // namespace qarn
