#pragma once

#include <wx/string.h>

class CIngredientLine;

namespace panlark
{

// What the ingredient grid's "Scaled" column shows for a line: its quantity times the recipe's
// scale (two decimals for a metric line unless whole, else a fraction of at most twelfths), each
// end of a range ("3/4-1") so, and its measure; empty when that comes to "0".
wxString ScaledColumnText(const CIngredientLine& line, double scale);
// The decimals a metric line's quantities show with at that scaled quantity: 0 when it is whole.
int MetricDecimals(double scaled);

} // namespace panlark
