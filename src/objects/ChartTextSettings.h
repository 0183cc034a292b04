#pragma once

#include "display/DisplayObjects.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace qarn {

// What the trend chart makes of its text-valued settings and of the values
// a file leaves empty. docs/trend-chart.md gives the same rules for display
// authors; keep the two together.

// A length of time: a number with a unit ("90s", "30m", "8h", "1.5d"), parts
// that add up ("1h30m"), or a clock form ("01:30", "01:30:00"); a bare number
// is seconds. Nothing for empty or unreadable text, or a length of zero.
std::optional<qint64> durationMs(const QString& text);

// How live values become samples (GridXSampleType).
enum class SampleType {
    Value,  // "" / "Value" / "Instant": one sample every sample period
    Change, // "Change": a sample only when the value differs from the last one
};
SampleType sampleTypeOf(const QString& text);

// The chart's buttons (ButtonsEnabled), one bit each.
enum ChartButton : unsigned {
    ButtonLive = 1u << 0,
    ButtonPause = 1u << 1,
    ButtonZoomIn = 1u << 2,
    ButtonZoomOut = 1u << 3,
    ButtonBack = 1u << 4,
    ButtonForward = 1u << 5,
    ButtonRuler = 1u << 6,
    ButtonLegend = 1u << 7,
    ButtonPens = 1u << 8,
    ButtonCsv = 1u << 9,
    ButtonPng = 1u << 10,
    ButtonPrint = 1u << 11,
    AllButtons = (1u << 12) - 1,
};
// The button names, in tool bar order, as ButtonsEnabled lists them.
const char* chartButtonName(ChartButton button);
// Empty, "All", "1" or "True": every button; "None", "0" or "False": none;
// otherwise the buttons named (separated by commas, semicolons or spaces,
// any case); unknown names are passed over.
unsigned enabledButtonsOf(const QString& text);

// How a pen is drawn (PENnStile): words in any order, any case, separated by
// spaces, commas or "+".
struct PenStyle {
    enum Dash { Solid, DashLine, DotLine, DashDotLine, DashDotDotLine } dash = Solid;
    int width = 1;       // a number word: line width in pixels (1 ... 10)
    bool steps = false;  // "Step": held until the next sample, then a jump
    bool points = false; // "Points": a mark at each sample, no line
    bool hidden = false; // "None" / "Hidden": starts hidden (the legend can show it)
};
PenStyle penStyleOf(const QString& text);

// The chart's time settings as lengths and instants.
struct ChartTiming {
    qint64 spanMs = 3'600'000;   // the shown width of the time axis
    qint64 refreshMs = 1000;     // screen refresh and live reading
    qint64 sampleMs = 1000;      // one live sample per this (Value type)
    SampleType sampleType = SampleType::Value;
    // The first instant the history is read from; nothing: no history.
    std::optional<QDateTime> historyFrom;
};
ChartTiming chartTimingOf(const ChartSettings& settings, const QDateTime& now);

// The title's alignment: Qt::AlignLeft, AlignRight or AlignHCenter (the default).
int titleAlignmentOf(const QString& text);

// Decimals of a pen's values ("0.00" -> 2); 2 when the format gives none.
int decimalsOf(const QString& format);

// The time labels' pattern: GridXFormatLabel as a date-time pattern (the
// "nn" of minutes accepted too), or one chosen by the span.
QString timeLabelPatternOf(const QString& format, qint64 spanMs);

} // namespace qarn
