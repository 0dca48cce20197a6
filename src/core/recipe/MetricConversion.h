#pragma once

#include "core/recipe/Amount.h"

#include <wx/string.h>

namespace panlark
{

// One ingredient line's amount after converting it between US and metric units.
struct ConvertedQuantity
{
    wxString Measure;    // the new measure, or the old one trimmed
    double DblQty = 0.0; // the new amount's number: what its text says
    // The amount with each of its numbers converted and written as the program writes them
    // (AmountNumberText): one decimal towards metric, the simplest cook's amount within 2% towards
    // US; a range end by end, the numbers within words too ("about 118.3"); empty for 0. Towards US
    // a second round trip changes nothing: a cook's amount that converts to exactly the metric
    // amount is taken first, and two decimals are the nearest within 2% that come back as themselves.
    wxString TextQty;
    bool converted = false; // whether the measure was one of the units converted in this direction
};

// Converts an amount of a measure towards metric (cups, pints, fluid ounces, tablespoons and
// teaspoons to ml; ounces and pounds to g) or towards US (l to cups; g to ounces, or to pounds above
// 200 g; kg to pounds; ml or cc to teaspoons below 13, tablespoons below 30, else cups). The amount's
// first number chooses the unit, and every number of it is converted into that unit. Quarts,
// gallons, measures that are no unit and amounts in words without a number keep their amount and
// measure.
ConvertedQuantity ConvertLineUnits(const wxString& measure, const CAmount& amount, bool toMetric);

} // namespace panlark
