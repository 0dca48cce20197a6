/*
 * Works out a percentage bar: 25 between 0 and 100 in a width of 230 gives a fill of 50 and
 * "25.0%".
 */
#include "core/controls/BarFill.h"

#include <algorithm>

namespace panlark
{

BarFill ComputeBarFill(double minimum, double maximum, double value, int clientWidth)
{
    const double range = maximum - minimum;
    const double fraction = range != 0.0 ? (value - minimum) / range : 0.0;
    BarFill bar;
    // A value below the minimum fills nothing, though its text shows a negative percentage.
    bar.fillRight = std::max(0, static_cast<int>(fraction * (clientWidth - 30)));
    bar.percentText = wxString::FromCDouble(fraction * 100.0, 1) + "%";
    return bar;
}

} // namespace panlark
