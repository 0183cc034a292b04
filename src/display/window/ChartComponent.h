#pragma once

#include "display/window/DisplayControl.h"

#include <functional>

namespace qarn {

// The trend chart component the board shows charts with. It stands above this
// floor (it reads the history database and the variable table), so the shell
// names it once at start-up; until then, and in tools that never name one,
// a chart is a placeholder of its size.
//
// What the board and the display's scripts rely on, all reached by name
// through Qt's meta-object system:
//  - every chart property (ChartProperties.h) as a dynamic property of the
//    control, present from its construction on;
//  - `Apply()`, which takes the properties set so far into account;
//  - the `Running` property and `Start(bool)`: true starts plotting and data
//    retrieval, false stops it; answers false when it cannot start;
//  - the signal `StartFailed(QString)`, raised once per start when what was
//    started fails later (its data source or table), with the reason.
using ChartComponentMaker = std::function<DisplayControl*(QWidget* parent)>;

void setChartComponentMaker(ChartComponentMaker maker);
// A new chart control: the named component's, or a placeholder.
DisplayControl* makeChartComponent(QWidget* parent);

} // namespace qarn
