#pragma once

#include "core/support/SupportDB.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>
#include <vector>

class CAppContext;
class CRecipe;

namespace panlark
{

// The day and meal a recipe is planned for along with its shopping.
struct CChecklistPlan
{
    wxDateTime day;
    int meal = 0;
};

// The Add to Shopping List dialog's work on the context: the current recipe's lines as a list to
// tick, and what its OK stores. The dialog only shows the rows and collects the ticks.
class CShoppingChecklist
{
public:
    static constexpr const char* kCaption = "Add to Shopping List";

    explicit CShoppingChecklist(CAppContext& context) : m_context(context) {}

    // One ticked row per line of the recipe that is no heading, in order: its amount at the scale
    // as every view shows it, and the number it is bought as (CShoppingList::RecipeLineQuantity).
    static std::vector<CIngredientListRow> FillChecklist(const CRecipe& recipe, double scale);

    // OK for the recipe whose lines were listed (its box open): with a plan, the recipe is planned
    // for that meal of that day first; then each ticked row becomes one shopping-list item of the
    // recipe, of its own box, the chime sounds and the
    // shopping-list page shows the list again. Rows the table refuses are reported. A list that
    // received items counts as changed.
    void AddToShoppingList(const CRecipe& recipe, const std::vector<CIngredientListRow>& rows,
                           const std::optional<CChecklistPlan>& plan);

private:
    CAppContext& m_context;
};

} // namespace panlark
