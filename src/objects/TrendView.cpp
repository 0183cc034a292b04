/*
 * Keeps a trend chart's state apart from any widget. configure turns chart settings into ten pens
 * and a timing, and opens a live window of the configured span that ends now. Live readings arrive
 * through addReading, which applies the sample type and the sample period. dropOld trims samples
 * that no window can reach, and valueRange and shownDataCsv read only the samples inside from()
 * ... to(). zoom and pan move the window and leave live mode; goLive and followNow bring its end
 * back to the present.
 */
#include "objects/TrendView.h"

#include "objects/TrendHistory.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace qarn {

// The trimmed alias comes first, then the trimmed variable; pen 3 with neither is "Pen 3".
QString TrendPen::caption() const {
    if (!settings.alias.trimmed().isEmpty()) return settings.alias.trimmed();
    if (!settings.variable.trimmed().isEmpty()) return settings.variable.trimmed();
    return QStringLiteral("Pen %1").arg(number);
}

void TrendView::configure(const ChartSettings& settings, qint64 nowMs) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
    settings_ = settings;
    timing_ = chartTimingOf(settings, now);
    std::vector<bool> hasHistory(kPens, false);
    for (const PenHistorySource& s : penHistorySources(settings))
        hasHistory[size_t(s.pen)] = true;
    for (int n = 0; n < kPens; ++n) {
        TrendPen& pen = pens_[size_t(n)];
        const ChartPen& next = settings.pens[size_t(n)];
        // This compares against the pen's old settings before they are overwritten below. A pen
        // whose variable or any database field changed loses its samples and current value,
        // because they came from another source.
        const bool sameSource = pen.settings.variable == next.variable &&
                                pen.settings.dbDsn == next.dbDsn &&
                                pen.settings.dbTable == next.dbTable &&
                                pen.settings.dbColumnX == next.dbColumnX &&
                                pen.settings.dbColumnY == next.dbColumnY;
        if (!sameSource) {
            pen.samples.clear();
            pen.current.reset();
        }
        pen.number = n + 1;
        pen.settings = next;
        pen.style = penStyleOf(next.stile);
        // A pen is in use with a live variable or a history source; a pen with neither stays out
        // of the legend, the drawing and the export.
        pen.inUse = !next.variable.trimmed().isEmpty() || hasHistory[size_t(n)];
        pen.shown = !pen.style.hidden;
    }
    // Without a history start the earliest kept time is now, so dropOld falls back to the span
    // before now.
    earliest_ = timing_.historyFrom ? timing_.historyFrom->toMSecsSinceEpoch() : nowMs;
    goLive(nowMs);
}

void TrendView::followNow(qint64 nowMs) {
    if (live_) to_ = nowMs;
}

void TrendView::goLive(qint64 nowMs) {
    live_ = true;
    span_ = timing_.spanMs;
    to_ = nowMs;
}

void TrendView::pause() {
    live_ = false;
}

void TrendView::zoom(double factor, qint64 aroundMs) {
    if (!(factor > 0)) return;
    // The new span is held between one second and 366 days.
    const double span = std::clamp(double(span_) * factor, 1000.0, 366.0 * 86'400'000);
    // share is where aroundMs sits in the old window: 0 at its start, 1 at its end. Keeping that
    // share in the new span keeps aroundMs in its place. Example: window 0 ... 3 600 000, aroundMs
    // 1 800 000, factor 0.5 gives share 0.5 and span 1 800 000, so the new window is 900 000 ... 2
    // 700 000.
    const double share = span_ > 0 ? double(aroundMs - from()) / double(span_) : 1.0;
    live_ = false;
    const qint64 newFrom = aroundMs - qint64(std::llround(share * span));
    span_ = qint64(std::llround(span));
    to_ = newFrom + span_;
}

void TrendView::pan(qint64 deltaMs) {
    live_ = false;
    to_ += deltaMs;
}

void TrendView::addReading(int n, qint64 timeMs, double value) {
    // A pen number outside 1 ... 10, or a NaN or infinite value, is dropped entirely and not even
    // kept as the current value.
    if (n < 1 || n > kPens || !std::isfinite(value)) return;
    TrendPen& pen = pens_[size_t(n - 1)];
    pen.current = value;
    const std::optional<std::pair<qint64, double>> last = pen.samples.last();
    bool take = !last;
    // Change keeps a sample only when the value differs from the last kept one. Value keeps one
    // only when the period has passed since the last sample.
    if (last && timing_.sampleType == SampleType::Change) take = last->second != value;
    // A reading a little early still counts: refresh ticks wobble.
    if (last && timing_.sampleType == SampleType::Value)
        take = timeMs - last->first >= timing_.sampleMs - std::min<qint64>(50, timing_.sampleMs / 10);
    // The first reading of a pen is always kept. Example of the Value tolerance: a 1000 ms period
    // accepts a reading 950 ms after the last sample, and a 200 ms period accepts one after 180
    // ms.
    if (take) pen.samples.append(timeMs, value);
}

void TrendView::dropOld(qint64 nowMs) {
    // keepFrom is the earliest of the history's start, the span before now and the window's start,
    // so a window panned into the past keeps its samples.
    const qint64 keepFrom = std::min({earliest_, nowMs - timing_.spanMs, from()});
    for (TrendPen& pen : pens_)
        if (!pen.samples.empty() && pen.samples.times().front() < keepFrom)
            pen.samples.dropBefore(keepFrom);
}

void TrendView::clearSamples() {
    for (TrendPen& pen : pens_) {
        pen.samples.clear();
        pen.current.reset();
    }
}

std::pair<double, double> TrendView::valueRange(int n) const {
    const TrendPen& pen = pens_[size_t(n - 1)];
    double low = pen.settings.valueOnButton, high = pen.settings.valueOnTop;
    // The configured range wins when both ends are finite and differ; reversed ends are put in
    // order.
    if (low != high && std::isfinite(low) && std::isfinite(high))
        return {std::min(low, high), std::max(low, high)};
    const std::vector<qint64>& t = pen.samples.times();
    const std::vector<double>& v = pen.samples.values();
    bool any = false;
    // Only samples inside the window count, and NaN samples are skipped.
    for (size_t i = pen.samples.firstAtOrAfter(from()); i < t.size() && t[i] <= to(); ++i) {
        if (std::isnan(v[i])) continue;
        if (!any) low = high = v[i];
        low = std::min(low, v[i]);
        high = std::max(high, v[i]);
        any = true;
    }
    // Without samples in the window, the current value gives a flat range; with neither, the range
    // is 0 ... 100.
    if (!any && pen.current) low = high = *pen.current;
    if (!any && !pen.current) return {0, 100};
    // The pad is five percent of the range on each side. For a flat range it is five percent of
    // the value, but at least 1. Samples all at 10 give 9 ... 11, and a range of 0 ... 100 gives
    // -5 ... 105.
    const double pad = high > low ? (high - low) * 0.05 : std::max(1.0, std::fabs(high) * 0.05);
    return {low - pad, high + pad};
}

QString TrendView::shownDataCsv() const {
    std::vector<const TrendPen*> shown;
    for (const TrendPen& pen : pens_)
        if (pen.inUse && pen.shown) shown.push_back(&pen);
    // A field holding ';', a quote or a line break is put in quotes with its quotes doubled, so
    // a"b becomes "a""b".
    const auto field = [](QString text) {
        if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n'))
            text = u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
        return text;
    };
    QString csv = QStringLiteral("Fecha");
    for (const TrendPen* pen : shown)
        csv += u';' + field(pen->caption());
    csv += QStringLiteral("\r\n");
    // Walk every pen at once, time by time.
    std::vector<size_t> at;
    // at holds, for each shown pen, the index of its next unwritten sample, starting at the
    // window's start.
    for (const TrendPen* pen : shown)
        at.push_back(pen->samples.firstAtOrAfter(from()));
    const QLocale c = QLocale::c();
    for (;;) {
        qint64 next = 0;
        bool any = false;
        for (size_t p = 0; p < shown.size(); ++p) {
            const std::vector<qint64>& t = shown[p]->samples.times();
            // Each line's time is the earliest unwritten sample time among the pens that still
            // lies within the window; the loop ends when no pen has one.
            if (at[p] < t.size() && t[at[p]] <= to() && (!any || t[at[p]] < next)) {
                next = t[at[p]];
                any = true;
            }
        }
        if (!any) break;
        csv += QDateTime::fromMSecsSinceEpoch(next).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        for (size_t p = 0; p < shown.size(); ++p) {
            csv += u';';
            const std::vector<qint64>& t = shown[p]->samples.times();
            // Only pens with a sample at exactly this time fill the field and advance; the others
            // leave it empty, and so does a NaN sample. The C locale keeps '.' as the decimal
            // point, with 15 significant digits.
            if (at[p] < t.size() && t[at[p]] == next) {
                const double v = shown[p]->samples.values()[at[p]];
                if (!std::isnan(v)) csv += c.toString(v, 'g', 15);
                ++at[p];
            }
        }
        csv += QStringLiteral("\r\n");
    }
    return csv;
}

} // namespace qarn
