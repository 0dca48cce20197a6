#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>

class CRecipe;
class CRecipeDB;

namespace panlark
{

struct CRecipeSite;

// Loads the recipe of one selected row of the result list into the record, as the main window's
// LoadRecipeInto does without announcing a change of box: it opens the row's box when that is not
// the open one, sets the record's RecipeID and reports its own failures. False when the recipe
// could not be loaded.
using CSelectedRecipeLoader = std::function<bool(size_t row, CRecipe& record)>;

// The text the Copy recipe text command puts on the clipboard: for each of the selected rows in
// list order, the recipe loaded into one record, its lines and categories read again from the
// open box, then its text block (naming the site) followed by "\r\n\r\n\r\n". A recipe that could not be
// loaded is left out, so that no other recipe's text stands in its place. Empty for no rows.
wxString BuildCopyRecipeText(size_t rowCount, const CSelectedRecipeLoader& load, CRecipeDB& box,
                             const CRecipeSite& site);

} // namespace panlark
