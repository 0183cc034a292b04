#pragma once

#include "objects/PenSamples.h"

#include <optional>
#include <utility>
#include <vector>

namespace qarn {

// What one pixel column of the plot shows of a pen: every sample that falls
// in it summed up by its lowest and highest value and by its first and last
// (which join the column to its neighbours). Drawing these instead of the
// samples gives the same picture at the pixels' resolution, whatever the
// number of samples.
struct ColumnExtent {
    int count = 0; // samples in the column; 0: the column is empty
    double min = 0, max = 0, first = 0, last = 0;
};

struct ReducedPen {
    std::vector<ColumnExtent> columns;
    // The nearest samples outside the time range, so the line enters and
    // leaves the plot where it should.
    std::optional<std::pair<qint64, double>> before, after;
};

// Column c of `columns` holds the samples at times t with
// c <= (t - from) * columns / (to - from) < c + 1; a sample at `to` itself
// goes to the last column. Samples that are not numbers are left out.
ReducedPen reduceToColumns(const PenSamples& samples, qint64 from, qint64 to, int columns);

} // namespace qarn
