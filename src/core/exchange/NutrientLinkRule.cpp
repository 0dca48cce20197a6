/*
 * Decides link by link whether an imported recipe's line keeps its food. Both Apply overloads put
 * each link to Keeps, which checks the number's range, then asks the nutrient table once per
 * number and remembers the answer.
 */
#include "core/exchange/NutrientLinkRule.h"

#include "core/db/ADODatabase.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/StoredRecipe.h"
#include "core/support/SupportDB.h"

namespace panlark
{

bool CNutrientLinkRule::Keeps(long long nutrientId)
{
    if (!m_nutrients || nutrientId <= 0 || nutrientId > kLargestShippedNutrientId)
        return false;
    // Refusals are remembered too, so a food added to the table after its first lookup stays
    // refused for the life of this object.
    const auto known = m_held.find(nutrientId);
    if (known != m_held.end())
        return known->second;
    // A table that cannot be asked holds nothing the import may link to.
    const bool held =
        m_nutrients->QueryInteger("SELECT count(*) FROM Nutrients WHERE NutrientID = ?", {nutrientId}, 0) > 0;
    m_held.emplace(nutrientId, held);
    return held;
}

int CNutrientLinkRule::Apply(CRecipe& recipe)
{
    int unlinked = 0;
    for (int i = 0; i < recipe.Ingredients.GetCount(); ++i)
    {
        CIngredientLine& line = recipe.Ingredients[i];
        // A line that had no link passes uncounted, so the result tells only of links lost here.
        if (line.NutrientID <= 0 || Keeps(line.NutrientID))
            continue;
        // The gram weight goes with the link, so an unlinked line does not carry the weight of a
        // food it no longer names.
        line.NutrientID = -1;
        line.BaseRecipeGramWeight = 0.0;
        ++unlinked;
    }
    return unlinked;
}

int CNutrientLinkRule::Apply(CStoredRecipe& recipe)
{
    return recipe.KeepLinks([this](long long nutrientId) { return Keeps(nutrientId); });
}

wxString UnlinkedLinesText(int lines)
{
    if (lines <= 0)
        return wxString();
    return lines == 1
               ? wxString("1 ingredient line arrived without its nutrient link: the food it named is "
                          "a custom food of another data folder, or one this data folder's nutrient "
                          "table does not hold.")
               : wxString::Format("%d ingredient lines arrived without their nutrient links: the foods "
                                  "they named are custom foods of another data folder, or ones this "
                                  "data folder's nutrient table does not hold.",
                                  lines);
}

} // namespace panlark
