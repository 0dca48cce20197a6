#pragma once

#include <wx/string.h>

namespace panlark
{

// What a percentage bar paints: a fill from the left edge to fillRight, and the percentage.
struct BarFill
{
    int fillRight = 0;
    wxString percentText; // one decimal place and a percent sign: "25.0%"
};

// The bar for a value between minimum and maximum in a client area clientWidth wide: the fill
// takes that fraction of the width less 30 pixels (the room of the text), truncated. A bar whose
// minimum equals its maximum has no range and shows 0.0%.
BarFill ComputeBarFill(double minimum, double maximum, double value, int clientWidth);

} // namespace panlark
