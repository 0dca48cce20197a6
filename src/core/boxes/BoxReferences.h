#pragma once

#include <wx/string.h>

class CADODatabase;
class CAppContext;

// The meal-plan entries (RecipeList) and shopping-list lines (ShoppingList) of the support database
// name their recipe's box by the full path of its file. These keep them in step when boxes and
// recipes move. A row names a box only when its path is the same as the file system compares
// paths (see panlark::SamePath); paths are never matched as patterns. Each runs in one
// transaction over both tables: true when all of it was stored, false (nothing changed) otherwise.
namespace panlark
{

// The rows that name box `from` name box `to`.
bool MoveBoxReferences(CADODatabase& support, const wxString& from, const wxString& to);
// The rows that name the box are removed.
bool DeleteBoxReferences(CADODatabase& support, const wxString& box);
// The rows that name recipe fromId of box fromBox name recipe toId of box toBox.
bool MoveRecipeReferences(CADODatabase& support, const wxString& fromBox, int fromId, const wxString& toBox,
                          int toId);

// After references changed: reloads the context's shopping list from the support database (plain,
// not combined) and has the window refill the shopping-list page.
void ShowChangedShoppingList(CAppContext& context);
// After references changed: has the window show the meal calendar's selected day again.
void ShowChangedMealPlanDay(CAppContext& context);

} // namespace panlark
