#pragma once

#include <wx/string.h>

#include <vector>

// Files of several recipes: a top-level PKX element whose children are RECIPE documents. Other
// programs write them; this one reads them a recipe at a time, cutting the text at the RECIPE
// tags as they stand, so that one broken recipe does not cost the others.
namespace panlark
{

// Whether the text is such a collection (well-formed, with a top-level PKX element).
bool IsRecipeCollection(const wxString& text);

struct CRecipePiece
{
    size_t start; // where the piece begins in the collection's text
    wxString text;
};

// The pieces in text order: each from a "<RECIPE>" through the next "</RECIPE>". An opening tag
// with no closing one after it gives the opening tag alone (which the reader refuses) and is the
// last piece. Tags are matched exactly as written ("<RECIPE id=...>" is not an opening tag).
std::vector<CRecipePiece> SplitRecipeCollection(const wxString& text);

} // namespace panlark
