#pragma once

#include <wx/string.h>

// The program's tilde codes: stand-ins for characters that the peers reading its XML files
// handle badly ("<", "@", "&", quotes). Each coding is a list of replacements made in a fixed
// order; the orders are part of the file formats, so they are kept exactly.
namespace panlark
{

// Most texts of the recipe exchange file: "<" becomes "~~lt", then "@" "~~at;", then "&" "~~amp".
wxString EncodeRecipeTildeCodes(const wxString& text);
// Ingredient-line texts of the recipe exchange file: only "&" becomes "~~amp".
wxString EncodeAmpersandTildeCode(const wxString& text);
// Reading any text of the recipe exchange file: "~quote" becomes "'", then "~~amp" "&",
// "~doublequote" a double quote, "~~at;" "@", "~~lt" "<"; last, every "''" becomes "'".
wxString DecodeRecipeTildeCodes(const wxString& text);

// Texts of the shopping-list file: "'" becomes "~quote", then a double quote "~doublequote",
// "@" "~~at;", "<" "~~lt". (No ampersand code here.)
wxString EncodeListTildeCodes(const wxString& text);
// Reading them: "~quote" becomes "'", then "~doublequote" a double quote, "~~at;" "@", "~~lt" "<";
// last, every "''" becomes "'".
wxString DecodeListTildeCodes(const wxString& text);

} // namespace panlark
