/*
 * Turns a recipe's ingredient lines into tickable rows and stores the ticked ones as shopping
 * items. FillChecklist builds the rows without a context; AddToShoppingList takes rows of that
 * shape back and writes them through the support database. The meal plan entry and the items are
 * separate writes, so the outcome of one does not undo the other.
 */
#include "core/plan/ShoppingChecklist.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/plan/MealPlanCommands.h"
#include "core/recipe/Recipe.h"
#include "core/support/ShoppingList.h"

#include <algorithm>

namespace panlark
{

std::vector<CIngredientListRow> CShoppingChecklist::FillChecklist(const CRecipe& recipe, double scale)
{
    std::vector<CIngredientListRow> rows;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
    {
        if (line.bHeading)
            continue;
        const auto [number, text] = CShoppingList::RecipeLineQuantity(line, scale);
        rows.push_back({text, line.Measure, line.Name, line.PrepNotes, line.IngredientLinesID, true, number});
    }
    return rows;
}

void CShoppingChecklist::AddToShoppingList(const CRecipe& recipe, const std::vector<CIngredientListRow>& rows,
                                           const std::optional<CChecklistPlan>& plan)
{
    if (plan)
        CMealPlanCommands(m_context).AddRecipe(recipe, plan->day, plan->meal);

    // Counted before the write, because the number of refusals is judged against it below.
    const int ticked = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const CIngredientListRow& row) { return row.ticked; }));
    int refused = 0;
    if (ticked > 0)
    {
        refused = m_context.Support().AddCheckedLinesToShoppingList(
            recipe.Title, recipe.RecipeID, rows, recipe.RecipeBoxFile, m_context.IngredientKeywords());
        // A negative answer counts as a refusal of the whole batch: with 4 ticked, -1 becomes 4,
        // so the list is not flagged as changed and the message speaks of 4 items.
        if (refused < 0)
            refused = ticked;
        if (refused < ticked)
            m_context.WindowState().m_bShoppingListChanged = true;
    }
    if (m_context.Settings().SoundsUI)
        m_context.Hooks().PlaySound("NICECHIME");
    ShowChangedShoppingList(m_context);
    // With why, where the support database gave a cause the cook can act on (a full disk, a damaged
    // file).
    if (refused > 0)
        m_context.Prompt().Error(
            (refused == 1 ? wxString("1 item could not be added to your shopping list")
                          : wxString::Format("%d items could not be added to your shopping list", refused)) +
            FailureCauseSuffix(m_context.Support()) + ".");
}

} // namespace panlark
