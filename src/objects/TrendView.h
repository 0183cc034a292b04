#pragma once

#include "display/DisplayObjects.h"
#include "objects/ChartTextSettings.h"
#include "objects/PenSamples.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace qarn {

// One pen as the chart holds it while it runs.
struct TrendPen {
    int number = 1; // 1 ... 10
    ChartPen settings;
    PenStyle style;
    bool inUse = false; // a variable or a history to show
    bool shown = true;  // the operator can hide a pen
    PenSamples samples;
    std::optional<double> current; // the last live reading
    // The name the legend and the exports give it: alias, else variable, else "Pen n".
    QString caption() const;
};

// What a trend chart shows, without a widget: its pens and their samples, the
// time window and whether it follows the present (live) or stays where the
// operator put it (paused, zoomed or panned). Times are milliseconds since
// the epoch.
class TrendView {
public:
    static constexpr int kPens = 10;

    // Takes the settings in (the apply operation): pens, styles, timing. The
    // samples of pens that keep their variable and history stay.
    void configure(const ChartSettings& settings, qint64 nowMs);
    const ChartSettings& settings() const { return settings_; }
    const ChartTiming& timing() const { return timing_; }
    std::array<TrendPen, kPens>& pens() { return pens_; }
    const std::array<TrendPen, kPens>& pens() const { return pens_; }

    qint64 from() const { return to_ - span_; }
    qint64 to() const { return to_; }
    qint64 span() const { return span_; }
    bool live() const { return live_; }

    // Live: the window ends at `nowMs`. Otherwise nothing moves.
    void followNow(qint64 nowMs);
    // Back to the present with the configured span.
    void goLive(qint64 nowMs);
    // Stops following the present; the window stays.
    void pause();
    // The span times `factor` about `aroundMs`, which keeps its place; leaves live.
    void zoom(double factor, qint64 aroundMs);
    // Moves the window by `deltaMs` (later when positive); leaves live.
    void pan(qint64 deltaMs);

    // A live reading of pen n (1 ... 10) at `timeMs`: kept as the current
    // value, and as a sample when the sample type and period ask for one.
    void addReading(int pen, qint64 timeMs, double value);
    // Drops samples no window can want any more: older than the history's
    // start or the span before now, whichever is earlier.
    void dropOld(qint64 nowMs);
    // Every sample of every pen goes; the window stays.
    void clearSamples();

    // The value range a pen is drawn in: its ValueOnButton ... ValueOnTop, or
    // when those are equal the range of its samples in the window (padded,
    // never empty).
    std::pair<double, double> valueRange(int pen) const;

    // The shown pens' samples in the window as separated text: a header
    // "Fecha" and the pens' captions, then one line per time with each pen's
    // sample at that time (empty where it has none), ';' between fields,
    // times "yyyy-MM-dd HH:mm:ss.zzz", numbers in the invariant form.
    QString shownDataCsv() const;

private:
    ChartSettings settings_;
    ChartTiming timing_;
    std::array<TrendPen, kPens> pens_;
    qint64 to_ = 0;
    qint64 span_ = 3'600'000;
    bool live_ = true;
    qint64 earliest_ = 0; // the history's start
};

} // namespace qarn
