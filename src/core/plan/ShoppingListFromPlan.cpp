#include "core/plan/ShoppingListFromPlan.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/boxes/RecipeBoxCommands.h"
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
    CRecipe& current = m_context.CurrentRecipe();
    const int recipeBefore = current.RecipeID;
    const wxString boxBefore = m_context.RecipeBox().GetDatabasePath();
    CRecipeBoxCommands boxes(m_context);
    bool loaded = false;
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
            loaded = true;
            // A recipe that cannot be read gets no check list: it would list the recipe still current.
            if (boxes.LoadRecipe(recipe, box, false) != 0)
                continue;
            checklist(current, scale);
        }
        else if (support.AddRecipeToShoppingList(recipe, box, scale, m_context.IngredientKeywords()) == 0)
            m_context.WindowState().m_bShoppingListChanged = true;
        else
            m_context.Prompt().Message(
                "\"" +
                    support.GetStringValue("SELECT Title FROM RecipeList WHERE RecipeListID = ?", {entry}) +
                    "\" could not be read from its recipe box; its ingredients were not added.",
                CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, CUserPrompt::Icon::Error);
    }
    ShowChangedShoppingList(m_context);
    if (!loaded)
        return;
    // With no recipe current before, the last one planned stays loaded.
    if (recipeBefore > 0)
        boxes.LoadRecipe(recipeBefore, boxBefore, false);
    m_context.Hooks().ShowRecipe();
}

} // namespace panlark
