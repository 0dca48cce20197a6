#pragma once

// A value with a flag, as the main window compares them: a flagged value is never smaller.
struct CAdjustedValue
{
    double value = 0.0;
    int flag = 0;
};

// TRUE when neither flag is set and a's adjusted value is smaller than b's. A value v below 0 is
// adjusted to 2 * ceil(v) - v (-2.25 becomes -1.75), a value of 0 or above is taken as it is.
bool CompareAdjustedValues(const CAdjustedValue& a, const CAdjustedValue& b);
