#pragma once

#include <wx/string.h>

namespace panlark
{

// One ingredient line's quantity after converting it between US and metric units.
struct ConvertedQuantity
{
    wxString Measure; // the new measure, or the old one trimmed
    double DblQty = 0.0;
    wxString TextQty; // one decimal towards metric, a fraction of at most tenths towards US; empty for 0
    bool converted = false; // whether the measure was one of the units converted in this direction
};

// Converts a quantity of a measure towards metric (cups, pints, tablespoons and teaspoons to ml;
// ounces and pounds to g) or towards US (l to cups; g to ounces, or to pounds above 200 g; kg to
// pounds; ml or cc to teaspoons below 13, tablespoons below 30, else cups). Quarts, gallons and
// measures that are no unit keep their quantity and measure, though their text is written anew.
ConvertedQuantity ConvertLineUnits(const wxString& measure, double quantity, bool toMetric);

} // namespace panlark
