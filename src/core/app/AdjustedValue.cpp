/*
 * Orders two values after mirroring a negative one's fraction within its whole-number step, so
 * -2.75 (taken as -1.25) ranks above -2.25 (taken as -1.75).
 */
#include "core/app/AdjustedValue.h"

#include <cmath>

namespace
{

double Adjusted(double v)
{
    return v < 0 ? 2 * std::ceil(v) - v : v;
}

} // namespace

bool CompareAdjustedValues(const CAdjustedValue& a, const CAdjustedValue& b)
{
    if (a.flag != 0 || b.flag != 0)
        return false;
    return Adjusted(a.value) < Adjusted(b.value);
}
