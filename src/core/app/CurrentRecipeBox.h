#pragma once

class CAppContext;
class CRecipeDB;

namespace panlark
{

// The one way every store into the current recipe finds its box (the pages' fields, tags, notes,
// picture, lines and links, ratings, scale and conversion): the open box, when the current recipe
// was loaded from it (its RecipeBoxFile), or when no recipe is shown. When it came from another box
// the user is told that nothing was stored, and nullptr comes back: a store is never sent to
// whatever recipe of the open box has the same id.
CRecipeDB* CurrentRecipeBox(CAppContext& context);

inline constexpr const char* kNotInOpenBox =
    "Your change was not saved: the recipe it was made to belongs to the recipe box\n%s\nwhich is not "
    "the open one.";

} // namespace panlark
