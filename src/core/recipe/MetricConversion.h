#pragma once

#include <wx/string.h>

#include <optional>

namespace panlark
{

// One ingredient line's quantity after converting it between US and metric units.
struct ConvertedQuantity
{
    wxString Measure; // the new measure, or the old one trimmed
    double DblQty = 0.0;
    // One decimal towards metric; towards US a fraction of at most 16ths that reads back within
    // 0.005 of the number rounded to two decimals, else that number (ConvertedUsText); a range
    // ("354.9-473.2") end by end; empty for 0.
    wxString TextQty;
    bool converted = false; // whether the measure was one of the units converted in this direction
};

// Converts a quantity of a measure towards metric (cups, pints, tablespoons and teaspoons to ml;
// ounces and pounds to g) or towards US (l to cups; g to ounces, or to pounds above 200 g; kg to
// pounds; ml or cc to teaspoons below 13, tablespoons below 30, else cups). Quarts, gallons and
// measures that are no unit keep their quantity and measure, though their text is written anew.
// With an upper end the quantity is a range's first end: both are converted in the unit the first
// chose, and the text shows both; DblQty is the first end's.
ConvertedQuantity ConvertLineUnits(const wxString& measure, double quantity, bool toMetric,
                                   std::optional<double> upperEnd = std::nullopt);

} // namespace panlark
