/*
 * Keeps the chart maker in a function-local static that setChartComponentMaker sets.
 * makeChartComponent calls it, or makes a PlaceholderControl while it is empty.
 */
#include "display/window/ChartComponent.h"

#include "display/window/PlaceholderControl.h"

namespace qarn {

namespace {

ChartComponentMaker& maker() {
    static ChartComponentMaker m;
    return m;
}

} // namespace

void setChartComponentMaker(ChartComponentMaker m) {
    maker() = std::move(m);
}

DisplayControl* makeChartComponent(QWidget* parent) {
    if (const ChartComponentMaker& m = maker()) return m(parent);
    return new PlaceholderControl(parent);
}

} // namespace qarn
