#pragma once

#include "vbscript/Variant.h"

#include <QVariant>

namespace qarn {

// Values crossing between scripts and Qt. Text is UTF-8 on the script side.
// Numbers keep their width where Qt has one (bool, int, qint64, double),
// dates become QDateTime, arrays QVariantList, objects made by wrapQObject
// their QObject*; Empty is an invalid QVariant and Null a null one.
QVariant toQVariant(const vbs::Variant& value);
vbs::Variant fromQVariant(const QVariant& value);

} // namespace qarn
