#pragma once

#include <wx/string.h>

class CADODatabase;

// The meal-plan entries (RecipeList) and shopping-list lines (ShoppingList) of the support database
// name their recipe by its box file's full path and its RecipeID. These keep them in step when boxes
// and recipes move or go: an entry whose recipe is gone must go too, for a new recipe of that box
// may take the id. A row names a box only when its path is the same as the file system compares
// paths (see panlark::SamePath); paths are never matched as patterns. Each runs in one transaction
// over both tables: true when all of it was stored, false (nothing changed) otherwise.
namespace panlark
{

// The rows that name box `from` name box `to`.
bool MoveBoxReferences(CADODatabase& support, const wxString& from, const wxString& to);
// The rows that name the box are removed.
bool DeleteBoxReferences(CADODatabase& support, const wxString& box);
// The rows that name recipe fromId of box fromBox name recipe toId of box toBox.
bool MoveRecipeReferences(CADODatabase& support, const wxString& fromBox, int fromId, const wxString& toBox,
                          int toId);
// The rows that name recipe recipeId of the box carry its new title (RecipeList.Title and
// ShoppingList.RecipeTitle, which the calendar and the list of recipes on the shopping list show).
bool RenameRecipeReferences(CADODatabase& support, const wxString& box, int recipeId, const wxString& title);
// The rows that name recipe recipeId of the box are removed.
bool DeleteRecipeReferences(CADODatabase& support, const wxString& box, int recipeId);

} // namespace panlark
