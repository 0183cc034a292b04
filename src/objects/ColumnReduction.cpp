#include "objects/ColumnReduction.h"

#include <cmath>

namespace qarn {

ReducedPen reduceToColumns(const PenSamples& samples, qint64 from, qint64 to, int columns) {
    ReducedPen r;
    if (columns <= 0 || to <= from) return r;
    r.columns.resize(size_t(columns));
    const std::vector<qint64>& t = samples.times();
    const std::vector<double>& v = samples.values();
    const qint64 span = to - from;
    size_t i = samples.firstAtOrAfter(from);
    for (size_t b = i; b-- > 0;)
        if (!std::isnan(v[b])) {
            r.before = std::pair{t[b], v[b]};
            break;
        }
    for (; i < t.size() && t[i] <= to; ++i) {
        const double value = v[i];
        if (std::isnan(value)) continue;
        // 128 bits: a long span times a wide plot must not overflow.
        const int c =
            int(std::min<__int128>(__int128(t[i] - from) * columns / span, __int128(columns - 1)));
        ColumnExtent& e = r.columns[size_t(c)];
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
