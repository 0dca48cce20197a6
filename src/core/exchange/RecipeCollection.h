#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

class CRecipe;

// Files of several recipes: a top-level PKX element whose children are RECIPE documents. Other
// programs write them; this one reads them a recipe at a time, cutting the text at the RECIPE
// tags as they stand, so that one broken recipe does not cost the others, and a file cut off
// part-way still gives the recipes before the cut.
namespace panlark
{

// Whether the text is such a collection: its first element is PKX, whether or not the document
// is whole.
bool IsRecipeCollection(const wxString& text);

struct CRecipePiece
{
    size_t start;  // where the piece begins in the collection's text
    wxString text; // from its RECIPE start tag through its end tag, or to the end of the text
    bool complete; // false for a recipe that the text ends in
};

// The pieces in text order: each from a RECIPE start tag ("<RECIPE>", or with attributes)
// through the next "</RECIPE>". A start tag with no end tag after it gives the rest of the text,
// marked incomplete, and is the last piece.
std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text);

// Reads every recipe of a collection's text in order, each handed to onRecipe with how far through
// the text the reader is (0 to 100). What cannot be kept is named through onMessage and reading
// goes on: a piece that is no document, one longer than maxRecipeBytes; a piece the text ends in
// is named and ends the reading.
void ReadRecipeCollection(const wxString& text, std::size_t maxRecipeBytes,
                          const std::function<void(CRecipe& recipe, int percent)>& onRecipe,
                          const std::function<void(const wxString& text)>& onMessage);

// The words of the first TITLE element in the text (a piece's, even one cut off); "" when there is
// none.
wxString FirstTitle(const wxString& text);
// The same for the recipe from `start` (of `length` characters) as a message names it: looked for
// in its first few thousand characters alone, for a recipe refused for its length may be as long
// as the file, and quoted as MessageValue quotes it.
wxString RecipeTitleForMessage(const wxString& text, size_t start = 0, size_t length = wxString::npos);

} // namespace panlark
