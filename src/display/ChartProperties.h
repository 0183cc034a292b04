#pragma once

#include "display/DisplayObjects.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>

#include <vector>

namespace qarn {

// Every property of a trend chart under the name the chart component takes
// it by, which is its version 2 file key ("Title", "VerLeyenda", "PEN3Color"),
// in file order: the chart fields, then pen 1's to pen 10's. The apply step
// writes them by these names and scripts set them by the same names, so a
// chart set from a file and one set from code are alike.
const std::vector<QByteArray>& chartPropertyNames();

// The property's value in `settings` (a double, bool, qint16 or text, as the
// field is typed); an invalid QVariant for a name that is not a property.
QVariant chartProperty(const ChartSettings& settings, QByteArrayView name);

// Stores `value`, converted to the property's type. False, leaving the
// settings as they were, for an unknown name or a value that does not convert
// (text that is no number, a number beyond a 16-bit integer).
bool setChartProperty(ChartSettings& settings, QByteArrayView name, const QVariant& value);

} // namespace qarn
