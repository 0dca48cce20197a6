#pragma once

#include <wx/string.h>

// Numbers as the recordset's text getter writes them, in the "C" locale whatever the user's is.
wxString IntToText(int value);
wxString LongToText(long value);
wxString ULongToText(unsigned long value);
// General format with at most `digits` significant digits; trailing zeros after the point are
// dropped but a whole number keeps its point: DoubleToText(3.0, 20) is "3.".
wxString DoubleToText(double value, int digits);
// DoubleToText with 10 significant digits.
wxString FloatToText(float value);
