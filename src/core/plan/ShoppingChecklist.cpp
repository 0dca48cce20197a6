#include "core/plan/ShoppingChecklist.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxReferences.h"
#include "core/plan/MealPlanCommands.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/Utils.h"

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
        rows.push_back({QuantityText(line, scale), line.Measure, line.Name, line.PrepNotes,
                        line.IngredientLinesID, true});
    }
    return rows;
}

wxString CShoppingChecklist::QuantityText(const CIngredientLine& line, double scale)
{
    if (QuantityInWords(line.TextQty))
        return Trimmed(line.TextQty);
    const double value = RoundAsWritten(line.DblQty * scale, 4);
    if (line.bMetric)
    {
        const wxString tenths = FormatFixed(value, 1);
        const wxString whole = FormatFixed(value, 0);
        return ReadDecimal(tenths.utf8_string()) == ReadDecimal(whole.utf8_string()) ? whole : tenths;
    }
    wxString text = FractionOrDecimal(value, 16);
    text.Trim(true).Trim(false);
    return text == "0" ? wxString() : text;
}

void CShoppingChecklist::AddToShoppingList(const CRecipe& recipe, const std::vector<CIngredientListRow>& rows,
                                           const std::optional<CChecklistPlan>& plan)
{
    if (plan)
        CMealPlanCommands(m_context).AddRecipe(recipe, plan->day, plan->meal);

    const int ticked = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const CIngredientListRow& row) { return row.ticked; }));
    int refused = 0;
    if (ticked > 0)
    {
        refused = m_context.Support().AddCheckedLinesToShoppingList(
            recipe.Title, recipe.RecipeID, rows, recipe.RecipeBoxFile, m_context.IngredientKeywords());
        if (refused < 0)
            refused = ticked;
        if (refused < ticked)
            m_context.WindowState().m_bShoppingListChanged = true;
    }
    if (m_context.Settings().SoundsUI)
        m_context.Hooks().PlaySound("NICECHIME");
    ShowChangedShoppingList(m_context);
    if (refused > 0)
        m_context.Prompt().Error(refused == 1 ? wxString("1 item could not be added to your shopping list.")
                                              : wxString::Format("%d items could not be added to your "
                                                                 "shopping list.",
                                                                 refused));
}

} // namespace panlark
