/*
 * Gathers the text of several recipes into one string, reusing a single record that a
 * caller-supplied loader fills row by row.
 */
#include "core/exchange/CopyRecipeText.h"

#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"

namespace panlark
{

wxString BuildCopyRecipeText(size_t rowCount, const CSelectedRecipeLoader& load, CRecipeDB& box,
                             const CRecipeSite& site)
{
    wxString text;
    CRecipe record;
    for (size_t row = 0; row < rowCount; ++row)
    {
        if (!load(row, record))
            continue;
        // Must follow load, which sets RecipeID and opens the row's box.
        box.LoadIngredientLines(record.RecipeID, record.Ingredients);
        box.LoadCategories(record.RecipeID, record.Categories);
        text << record.ToClipboardText(site) << "\r\n\r\n\r\n";
    }
    return text;
}

} // namespace panlark
