#pragma once

#include "core/recipe/Amount.h"

#include <wx/string.h>

namespace panlark
{

// An amount that opens a text and the words after it, as a yield or a food's portion is written:
// "1 - 1/2 cups", "8 -10 servings", "2 to 3 dozen", "1 cup (8 fl oz)".
struct CLeadingAmount
{
    CAmount amount; // Kind::None when the text opens with no number or range
    wxString rest;  // the text after the amount, trimmed
};

// The longest run of the text's first words (parted by blanks) that reads as one number or a range
// (CAmount::IsQuantity), read as an ingredient line's amount is ("1-1/2", "1 - 1/2", "1½", "1,5"
// are one and a half; "8 -10" is a range from 8). A number joined to the word after it is read
// apart from it, as an ingredient line's is ("6servings" is 6 and "servings"). No amount and the
// whole text, trimmed, as the rest when the text opens with none ("six", "about 4", "3-inch").
CLeadingAmount ReadLeadingAmount(const wxString& text);

} // namespace panlark
