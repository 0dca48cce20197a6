#pragma once

#include "core/recipe/Amount.h"

#include <wx/string.h>

class CIngredientLine;

namespace panlark
{

// The amount a line holds: its quantity text as kept where that says the line's number (to the
// four decimals a file keeps it to) or is in words; otherwise its number as the program writes one.
CAmount LineAmount(const CIngredientLine& line);
// Whether that amount is the quantity text as written, not the number written by the program.
bool ShowsWrittenAmount(const CIngredientLine& line);

// How the program writes the line's numbers: metric as the line is, thirds as its measure allows.
CNumberStyle LineNumberStyle(const CIngredientLine& line);

// The line's amount at the scale as every grid, page, list and text shows it: as written at the
// scale of 1; otherwise each of its numbers times the scale, a range end by end, the numbers within
// words too (AmountNumberText). Words without a number read as written. Empty for none.
wxString ScaledAmountText(const CIngredientLine& line, double scale);
// That amount as its text reads (the text "0" where it comes to nothing): a view that shows the
// text and agrees its measure with the numbers reads the line once.
CAmount ScaledAmount(const CIngredientLine& line, double scale);

// What the ingredient grid's "Scaled" column shows: the scaled amount and the measure; empty when
// both are.
wxString ScaledColumnText(const CIngredientLine& line, double scale);

} // namespace panlark
