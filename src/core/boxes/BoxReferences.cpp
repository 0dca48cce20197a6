/*
 * Passes changed references on to the window through the context's hooks; the shopping list is
 * reloaded before its hook runs.
 */
#include "core/boxes/BoxReferences.h"

#include "core/app/AppContext.h"

namespace panlark
{

void ShowChangedShoppingList(CAppContext& context)
{
    context.Support().LoadShoppingList(context.ShoppingList());
    context.Hooks().ReloadShoppingList();
}

void ShowChangedMealPlanDay(CAppContext& context)
{
    context.Hooks().ShowSelectedMealPlanDay();
}

} // namespace panlark
