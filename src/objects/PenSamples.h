#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace qarn {

// The samples of one pen, oldest first: times in milliseconds since the
// epoch beside their values, in two flat arrays so a day at one sample a
// second costs 1.4 MB and a walk over it stays in the cache.
class PenSamples {
public:
    size_t size() const { return times_.size(); }
    bool empty() const { return times_.empty(); }
    const std::vector<qint64>& times() const { return times_; }
    const std::vector<double>& values() const { return values_; }

    // A live sample: at the end, or in its place when the clock went back.
    void append(qint64 time, double value);
    // Rows read from the history (ascending): they go before the live samples
    // already taken, and those win where the two overlap.
    void mergeHistory(std::vector<qint64> times, std::vector<double> values);
    // Drops every sample older than `time`.
    void dropBefore(qint64 time);
    void clear();

    // Index of the first sample at or after `time` (size() when none).
    size_t firstAtOrAfter(qint64 time) const;
    // The value the pen held at `time`: its last sample at or before it.
    std::optional<double> valueAt(qint64 time) const;
    std::optional<std::pair<qint64, double>> last() const;

private:
    std::vector<qint64> times_;
    std::vector<double> values_;
};

} // namespace qarn
