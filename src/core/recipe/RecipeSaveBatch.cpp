#include "core/recipe/RecipeSaveBatch.h"

#include "core/db/DbTransaction.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/SupportDB.h"

int CRecipeSaveBatch::SaveNew(CRecipe& recipe, const CRecipe::ProgressLine& progressLine)
{
    CDbTransaction transaction(m_box);
    if (!transaction.IsActive())
        return -1;
    if (m_lastRecipeId < 0 || m_lastLineId < 0)
    {
        m_lastRecipeId = CSupportDB::GetMaxId(m_box, "Recipes", "RecipeID");
        m_lastLineId = CSupportDB::GetMaxId(m_box, "IngredientLines", "IngredientLinesID");
        // Lines whose recipe is gone may name ids above every recipe's (a box an older program
        // left so): the recipes given those ids must not take them over.
        m_lastOrphanRecipeId = CSupportDB::GetMaxId(m_box, "IngredientLines", "RecipeID");
        if (m_lastRecipeId < 0 || m_lastLineId < 0 || m_lastOrphanRecipeId < 0)
        {
            Restart();
            return -1;
        }
    }

    const int duplicates = recipe.CountDuplicates(m_box);
    if (duplicates != 0)
    {
        if (duplicates > 0 && progressLine)
            progressLine(wxString::Format("Duplicate found: %s.  Not added.", recipe.Title));
        return -1;
    }

    const int newId = static_cast<int>(m_lastRecipeId + 1);
    if (m_box.Execute(CRecipe::InsertStatement(), recipe.RowValues(newId)) != 1)
        return -1;
    // A new record has no lines or links to remove but those left behind under its id.
    static const wxString deleteLinks = "DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                                        "(SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = ?)";
    static const wxString deleteLines = "DELETE FROM IngredientLines WHERE RecipeID = ?";
    if (newId <= m_lastOrphanRecipeId &&
        (m_box.Execute(deleteLinks, {newId}) != 1 || m_box.Execute(deleteLines, {newId}) != 1))
        return -1;
    long lineId = m_lastLineId;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
        if (m_box.Execute(CIngredientCollection::InsertLineStatement(),
                          CIngredientCollection::LineValues(line, ++lineId, newId)) != 1)
            return -1;
    if (!transaction.Commit())
        return -1;
    m_lastRecipeId = newId;
    m_lastLineId = lineId;
    recipe.RecipeID = newId;
    return 0;
}
