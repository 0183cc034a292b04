/*
 * Keeps a pen's samples sorted by time in two parallel arrays that every method changes together,
 * so index i of times and values always describes one sample. All lookups binary-search the times
 * and depend on that order.
 */
#include "objects/PenSamples.h"

#include <algorithm>

namespace qarn {

void PenSamples::append(qint64 time, double value) {
    if (times_.empty() || time >= times_.back()) {
        times_.push_back(time);
        values_.push_back(value);
        return;
    }
    // A sample that arrives out of order is inserted with upper_bound, so it goes after any
    // samples with the same time and equal times stay in arrival order.
    const size_t at = size_t(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    times_.insert(times_.begin() + qsizetype(at), time);
    values_.insert(values_.begin() + qsizetype(at), value);
}

void PenSamples::mergeHistory(std::vector<qint64> times, std::vector<double> values) {
    size_t keep = std::min(times.size(), values.size());
    if (!times_.empty())
        keep = size_t(std::lower_bound(times.begin(), times.begin() + qsizetype(keep),
                                       times_.front()) -
                      times.begin());
    times.resize(keep);
    values.resize(keep);
    times.insert(times.end(), times_.begin(), times_.end());
    values.insert(values.end(), values_.begin(), values_.end());
    times_ = std::move(times);
    values_ = std::move(values);
}

void PenSamples::dropBefore(qint64 time) {
    // Samples exactly at `time` are kept.
    const size_t n = firstAtOrAfter(time);
    times_.erase(times_.begin(), times_.begin() + qsizetype(n));
    values_.erase(values_.begin(), values_.begin() + qsizetype(n));
}

void PenSamples::clear() {
    times_.clear();
    values_.clear();
}

size_t PenSamples::firstAtOrAfter(qint64 time) const {
    return size_t(std::lower_bound(times_.begin(), times_.end(), time) - times_.begin());
}

std::optional<double> PenSamples::valueAt(qint64 time) const {
    // upper_bound counts a sample at exactly `time`: with times 10 and 20, valueAt(20) returns the
    // second value and valueAt(5) returns nothing.
    const size_t after = size_t(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    if (after == 0) return std::nullopt;
    return values_[after - 1];
}

std::optional<std::pair<qint64, double>> PenSamples::last() const {
    if (times_.empty()) return std::nullopt;
    return std::pair{times_.back(), values_.back()};
}

} // namespace qarn
