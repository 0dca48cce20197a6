#pragma once

#include "core/support/RecipeReferences.h"

class CAppContext;

// What the window shows of the meal-plan entries and shopping-list lines once their references
// changed (see RecipeReferences.h).
namespace panlark
{

// After references changed: reloads the context's shopping list from the support database (plain,
// not combined) and has the window refill the shopping-list page.
void ShowChangedShoppingList(CAppContext& context);
// After references changed: has the window show the meal calendar's selected day again.
void ShowChangedMealPlanDay(CAppContext& context);

} // namespace panlark
