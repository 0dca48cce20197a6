#pragma once

#include <wx/string.h>

class CAppContext;
class CRecipeDB;

namespace panlark
{

// The one way every store into the current recipe finds its box (the pages' fields, tags, notes,
// picture, lines and links, ratings, scale and conversion): the open box, when the current recipe
// is the one the recipe pages were filled from (NoteRecipeShown), was loaded from the open box (its
// RecipeBoxFile) and is still in it; or the open box when no recipe is current. Otherwise the user
// is told that nothing was stored and nullptr comes back; the pages are then filled again from what
// the program holds when they showed another recipe, and leave the recipe when the box no longer
// holds it. A store is never sent to a recipe the cook cannot see, nor to whatever recipe of the
// open box has the same id.
CRecipeDB* CurrentRecipeBox(CAppContext& context);

// Whether the current recipe is that recipe of that box (empty: the open box) and was loaded from
// the open box: loading it again would change nothing.
bool IsCurrentRecipe(CAppContext& context, int recipeId, const wxString& boxFile);

// The recipe pages were filled from the current recipe: stores from them go to it (the window calls
// this whenever it fills them).
void NoteRecipeShown(CAppContext& context);

// After the open box changed (or may have): a current recipe that is not one of the open box's is
// let go, and the pages show no recipe, as after Open; nothing of another box stays on a page for
// typing to reach. A recipe of the open box stays. True when the pages were emptied.
bool LeaveRecipeOfAnotherBox(CAppContext& context);

// A store found that the open box no longer holds the current recipe (another program deleted it):
// the user is told, and the pages leave it, showing no recipe.
void LeaveRecipeNoLongerInBox(CAppContext& context);

// A store the open box refused: the error message `text`, whose %s takes the box's own description
// of the failure.
void TellStoreFailure(CAppContext& context, const char* text);

inline constexpr const char* kNotInOpenBox =
    "Your change was not saved: the recipe it was made to belongs to the recipe box\n%s\nwhich is not "
    "the open one.";
inline constexpr const char* kNotTheShownRecipe =
    "Your change was not saved: the page it was made on shows a recipe that is no longer the current "
    "one.\n\nThe pages now show the current recipe, \"%s\".";
inline constexpr const char* kNoLongerInBox =
    "Your change was not saved: the recipe \"%s\" is no longer in the recipe box\n%s\n\nAnother copy "
    "of the program may have deleted it.";

} // namespace panlark
