#pragma once

#include <wx/string.h>

#include <functional>

class CRecipe;

namespace panlark
{

// What the floor's page builders (the marked recipes, the meal plan's list) need to put recipes on
// a page: the renderer of one recipe, which lives above the floor (core/view), and the settings of
// the page. Built from the context by panlark::RecipePageRenderer (core/view/RecipeDisplay.h).
struct CRecipePageRenderer
{
    // One recipe's page in the given mode (0 full page, 1 and 2 the card sizes), with or without
    // the nutrition label.
    std::function<wxString(CRecipe& recipe, int mode, bool nutrition, int spare)> render;
    bool pageBreak = false; // a page break between recipes (bPageBreak)
    wxString dataFolder;    // the data folder, whose Data/htm/images the pages name
};

} // namespace panlark
