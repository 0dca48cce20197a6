#pragma once

#include "core/recipe/Recipe.h"

#include <wx/string.h>

namespace panlark::test
{

// The small recipe of tests/fixtures/pkx/tea-and-toast.pkx: a heading, two lines, an "@" tag.
inline CRecipe TeaAndToast()
{
    CRecipe recipe;
    recipe.Title = "Tea & Toast";
    recipe.YieldNumber = 2.0;
    recipe.Instructions = "Toast the bread.\r\nPour the tea <hot> & serve @ 4.";
    recipe.Cuisine = "English";
    recipe.PrimaryIngredient = "Bread";
    recipe.YieldText = "2 Servings";
    recipe.YieldUnit = "Servings";
    recipe.Notes = wxString::FromUTF8("Mom's café, ⅓ less sugar");
    recipe.TasteRating = 3.6;
    recipe.EffortRating = 2.0;
    recipe.AppearanceRating = 2.5;
    recipe.AffordableRating = 0.0;
    recipe.Ingredients.AddLine(true, "", "", "For the toast", "", 0.0, -1, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "slices", "bread", "toasted & buttered", 2.0, -1, 12.5, 18069,
                               false);
    recipe.Ingredients.AddLine(false, "", "cups", "tea <strong>", "", 1.5, -1, 0.0, -1, false);
    recipe.ActiveMinutes = 5;
    recipe.TotalMinutes = 10;
    recipe.Categories.Add("Breakfast");
    recipe.Categories.Add("@Favorite");
    recipe.Categories.Add("Tea & Coffee");
    recipe.UniqueID = 12345;
    return recipe;
}

// The same recipe as tests/fixtures/text/tea-and-toast.*.txt show it: scaled by 1.5, with a
// source, a sub-heading to trim, a metric line and a line without quantity.
inline CRecipe TeaAndToastForText()
{
    CRecipe recipe = TeaAndToast();
    recipe.Source = "Aunt May";
    recipe.SubHead = "  A quick one  ";
    recipe.ScaleMultiple = 1.5;
    recipe.Instructions =
        "Toast the bread until golden and butter it while it is still hot.\r\nPour the tea.";
    recipe.Ingredients.AddLine(false, "", "g", "sugar", "", 250.4, -1, 0.0, -1, true);
    recipe.Ingredients.AddLine(false, "", "pinch", "salt", "", 0.0, -1, 0.0, -1, false);
    return recipe;
}

} // namespace panlark::test
