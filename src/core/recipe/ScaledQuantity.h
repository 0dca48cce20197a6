#pragma once

#include <wx/string.h>

#include <optional>

class CIngredientLine;

namespace panlark
{

// What the ingredient grid's "Scaled" column shows for a line: its quantity times the recipe's
// scale (two decimals for a metric line unless whole, else a fraction of at most twelfths), each
// end of a range ("3/4-1") so, and its measure; empty when that comes to "0".
wxString ScaledColumnText(const CIngredientLine& line, double scale);
// The line's quantity text where the cook sees it as the box keeps it: words no number says ("a
// pinch"), at every scale; at the scale of 1, a quantity of a line that is not metric when it
// stands for the line's number ("15/16", which twelfths would show as "1"). None otherwise: the
// number, scaled, is shown.
std::optional<wxString> QuantityAsWritten(const CIngredientLine& line, double scale);
// The decimals a metric line's quantities show with at that scaled quantity: 0 when it is whole.
int MetricDecimals(double scaled);

} // namespace panlark
