#pragma once

#include "display/DisplayObjects.h"

#include <span>
#include <variant>

namespace qarn {

// The trend chart's properties as data: one entry per file key, shared by the
// readers of both layouts and by the report, so the key list lives in one place.
// "VerLeyenda" and "RutaLogoReporte" have rules of their own and are not listed.
struct ChartField {
    const char16_t* key;
    bool version1; // version 1 files carry it too, under the same key
    std::variant<double ChartSettings::*, bool ChartSettings::*, qint16 ChartSettings::*,
                 QString ChartSettings::*>
        member;
};

// Pen keys are "PEN" + n + suffix in version 2 and "PEN" + n + "." + suffix in
// version 1 (n = 1 ... 10).
struct ChartPenField {
    const char16_t* suffix;
    int version1Pens; // how many pens carry it in version 1 files (0: none)
    std::variant<double ChartPen::*, QString ChartPen::*> member;
};

std::span<const ChartField> chartFields();
std::span<const ChartPenField> chartPenFields();

} // namespace qarn
