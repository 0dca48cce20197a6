/*
 * Creates a recipe from the texts the user typed and opens it for editing. Run leads through the
 * window's steps and calls Insert for the database work, going on only with a valid id. Since
 * Insert commits before anything is loaded, the window reads the new recipe back from the box.
 */
#include "core/edit/NewRecipeCommand.h"

#include "core/app/AppContext.h"
#include "core/app/CurrentRecipeBox.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/LeadingAmount.h"
#include "core/recipe/Utils.h"

namespace panlark
{

int CNewRecipeCommand::Run()
{
    m_window.SelectRecipesView();
    const std::optional<CNewRecipeTexts> texts = m_window.AskForNewRecipe();
    if (!texts)
        return -1;
    const int recipeId = Insert(*texts);
    if (recipeId < 0)
        return -1;

    CRecipe& recipe = m_app.CurrentRecipe();
    recipe.Reset();
    recipe.RecipeID = recipeId;
    // The row is already committed at this point, so a failed load returns -1 with the recipe in
    // the box.
    if (m_window.LoadRecipe(recipeId) != 0)
        return -1;
    m_window.ShowAloneInResults(recipeId);
    m_window.ShowOnEditTab();
    return recipeId;
}

int CNewRecipeCommand::Insert(const CNewRecipeTexts& texts)
{
    CRecipeDB& box = m_app.RecipeBox();
    bool stored = false;
    long recipeId = -1;
    {
        // The inner block ends the transaction's lifetime before the user is told of a failure.
        CDbTransaction transaction(box);
        if (transaction.IsActive())
        {
            recipeId = CSupportDB::GetMaxId(box, "Recipes", "RecipeID");
            // The yield read as an ingredient line's amount is (a range by its first end), written
            // as it has always been: six decimals.
            const double yieldNumber = RoundAsWritten(ReadLeadingAmount(texts.yield).amount.Value(), 6);
            // The && chain fixes the order and skips the commit once a step fails. If the largest
            // id is 41, the insert raises it to 42, and both deletes then use 42. The nutrient
            // links go first, because they are found through the ingredient lines.
            stored = recipeId >= 0 &&
                     box.Execute(
                         "INSERT INTO Recipes (RecipeID, Title, YieldText, SubHead, YieldNumber, YieldUnit) "
                         "VALUES (?, ?, ?, ?, ?, ?)",
                         {++recipeId, Trimmed(texts.name), texts.yield + " " + texts.yieldUnit,
                          texts.description, yieldNumber, texts.yieldUnit}) == 1 &&
                     // Lines left under the id by a recipe deleted long ago are no part of the new one.
                     box.Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID IN "
                                 "(SELECT IngredientLinesID FROM IngredientLines WHERE RecipeID = ?)",
                                 {recipeId}) == 1 &&
                     box.Execute("DELETE FROM IngredientLines WHERE RecipeID = ?", {recipeId}) == 1 &&
                     transaction.Commit();
        }
    }
    if (!stored)
    {
        TellStoreFailure(m_app, kInsertFailed);
        return -1;
    }
    return static_cast<int>(recipeId);
}

} // namespace panlark
