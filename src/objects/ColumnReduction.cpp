/*
 * Sums up one pen's samples for drawing, one ColumnExtent per pixel column, and finds the nearest
 * numeric samples on either side of the range. It starts from PenSamples::firstAtOrAfter and walks
 * the sorted times once: backwards for the earlier sample, then forwards through the range and
 * past it. Values that are NaN are skipped in every pass.
 */
#include "objects/ColumnReduction.h"

#include <cmath>
#include <limits>

namespace qarn {

ReducedPen reduceToColumns(const PenSamples& samples, qint64 from, qint64 to, int columns) {
    ReducedPen r;
    if (columns <= 0 || to <= from) return r;
    r.columns.resize(size_t(columns));
    const std::vector<qint64>& t = samples.times();
    const std::vector<double>& v = samples.values();
    const qint64 span = to - from;
    // 128 bits only where a long span times a wide plot would overflow 64.
    const bool wide = span > std::numeric_limits<qint64>::max() / columns;
    size_t i = samples.firstAtOrAfter(from);
    // Walks back from just before the range to the newest sample that is a number.
    for (size_t b = i; b-- > 0;)
        if (!std::isnan(v[b])) {
            r.before = std::pair{t[b], v[b]};
            break;
        }
    for (; i < t.size() && t[i] <= to; ++i) {
        const double value = v[i];
        if (std::isnan(value)) continue;
        const qint64 offset = t[i] - from;
        // With from 0, to 1000 and 100 columns, t 999 maps to column 99 and t 1000 to 100, which
        // the min keeps in column 99. The 128-bit path is taken only when span times columns could
        // overflow.
        const int c = std::min(wide ? int(__int128(offset) * columns / span)
                                    : int(offset * columns / span),
                               columns - 1);
        ColumnExtent& e = r.columns[size_t(c)];
        // The first sample of a column sets all four values; later ones only widen min or max and
        // move last.
        if (e.count++ == 0) {
            e.min = e.max = e.first = value;
        } else if (value < e.min) {
            e.min = value;
        } else if (value > e.max) {
            e.max = value;
        }
        e.last = value;
    }
    for (; i < t.size(); ++i)
        if (!std::isnan(v[i])) {
            r.after = std::pair{t[i], v[i]};
            break;
        }
    return r;
}

} // namespace qarn
