#include "core/plan/ShoppingListFromPlan.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/support/DateText.h"

namespace panlark
{

CFillRows CShoppingListFromPlan::FillPlanList(const wxDateTime& from, const wxDateTime& to)
{
    CFillRows rows;
    // Days are stored without a time: the range ends before the day after the last one.
    m_context.Support().FillMealPlanList(
        "SELECT RecipeListID, Title, Color, Marked, ScaleToMake, ScaleToMakeText, RecipeDate FROM RecipeList "
        "WHERE RecipeDate >= ? AND RecipeDate < ? AND MealNumber <> 9 ORDER BY RecipeDate, MealNumber, Title",
        {CDbValue::Date(from.GetDateOnly()), CDbValue::Date(NextDay(to.GetDateOnly()))}, 0, rows, true);
    return rows;
}

void CShoppingListFromPlan::AddEntries(const std::vector<long>& entryIds, bool prompt,
                                       const Checklist& checklist)
{
    CSupportDB& support = m_context.Support();
    const CRecipe& current = m_context.CurrentRecipe();
    const int recipeBefore = current.RecipeID;
    const wxString boxBefore =
        recipeBefore > 0 ? current.RecipeBoxFile : m_context.RecipeBox().GetDatabasePath();
    CRecipeBoxCommands boxes(m_context);
    // Each planned recipe is read into a record of its own for its check list: the pages go on
    // showing the current recipe, which is the one what is typed goes to.
    CRecipe planned;
    for (const long entry : entryIds)
    {
        const wxString box =
            support.GetStringValue("SELECT CookbookFile FROM RecipeList WHERE RecipeListID = ?", {entry});
        const int recipe = static_cast<int>(
            support.GetLongValue("SELECT RecipeID FROM RecipeList WHERE RecipeListID = ?", {entry}));
        double scale = CRecipeDB::GetScalarDouble(
            support, "SELECT ScaleToMake FROM RecipeList WHERE RecipeListID = ?", {entry});
        if (scale == 0.0)
            scale = 1.0;
        if (prompt)
        {
            // A recipe that cannot be read gets no check list: it would list another recipe.
            if (boxes.LoadRecipeInto(recipe, box, false, planned) != 0)
                continue;
            checklist(planned, scale);
        }
        else if (const int added =
                     support.AddRecipeToShoppingList(recipe, box, scale, m_context.IngredientKeywords());
                 added == 0)
            m_context.WindowState().m_bShoppingListChanged = true;
        else if (added == -1)
            m_context.Prompt().Error(
                "\"" +
                support.GetStringValue("SELECT Title FROM RecipeList WHERE RecipeListID = ?", {entry}) +
                "\" could not be read from its recipe box; its ingredients were not added.");
        else
        {
            // The list refused them: its cause, not the recipe's box, is what the cook is told.
            const wxString cause = FailureCauseSuffix(support);
            m_context.Prompt().Error(
                "The ingredients of \"" +
                support.GetStringValue("SELECT Title FROM RecipeList WHERE RecipeListID = ?", {entry}) +
                "\" could not all be added to your shopping list" + cause + ".");
        }
    }
    ShowChangedShoppingList(m_context);
    if (planned.RecipeID <= 0)
        return;
    // The box of the recipe current before is open again. With no recipe current before, the last
    // one planned becomes the current recipe, shown.
    if (recipeBefore > 0)
    {
        if (!SamePath(m_context.RecipeBox().GetDatabasePath(), boxBefore))
        {
            boxes.OpenRecipeBox(boxBefore);
            boxes.UpdateRecipeCount();
        }
        return;
    }
    if (boxes.LoadRecipe(planned.RecipeID, planned.RecipeBoxFile, false) == 0)
        m_context.Hooks().ShowRecipe();
}

} // namespace panlark
