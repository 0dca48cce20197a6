#pragma once

#include "core/recipe/IngredientLine.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace panlark
{

// Whether a written measure is one the program knows.
using MeasureLookup = std::function<bool(const wxString& measure)>;

// Reads pasted ingredient text, one ingredient a line ("1 1/2 cups flour, sifted"): the quantity,
// the measure when it is a known one, the name and the preparation note after a comma, semicolon
// or bracket. Any of CR LF, LF, CR and VT ends a line; blank lines give nothing; reading stops
// after maxLines lines. A line holding "~~", or one without a quantity ending in ":", is a heading.
// Of each line only bHeading, TextQty (at most 16 characters), DblQty, Measure (at most 20), Name
// and PrepNotes are set; the other fields keep the values of a new line.
std::vector<CIngredientLine> ParseIngredientText(const wxString& text, const MeasureLookup& isKnownMeasure,
                                                 std::size_t maxLines);

} // namespace panlark
