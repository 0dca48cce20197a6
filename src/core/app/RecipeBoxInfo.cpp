/*
 * Gathers a box's figures from two SQL counts and the size of the caller's keyword list.
 */
#include "core/app/RecipeBoxInfo.h"

#include "core/recipebox/RecipeDB.h"

namespace panlark
{

CRecipeBoxInfo ReadRecipeBoxInfo(CRecipeDB& box, const CFillRows& keywords)
{
    CRecipeBoxInfo info;
    info.filePath = box.GetDatabasePath();
    info.recipes = box.GetScalarInt("SELECT count(RecipeID) FROM Recipes");
    info.categories = static_cast<int>(keywords.size());
    // A recipe with several ratings counts once, and a NULL rating does not satisfy its test.
    info.ratedRecipes =
        box.GetScalarInt("SELECT count(RecipeID) FROM Recipes WHERE (TasteRating > 0) OR "
                         "(AppearanceRating > 0) OR (AffordableRating > 0) OR (EffortRating > 0)");
    return info;
}

} // namespace panlark
