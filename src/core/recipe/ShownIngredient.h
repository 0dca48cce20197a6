#pragma once

#include "core/recipe/IngredientCollection.h"

#include <wx/string.h>

#include <vector>

namespace panlark
{

// The settings that change how ingredient lines read wherever a recipe is shown or sent (the
// View tab, printed cards, mail, the recipe text, published pages); never what the box holds.
struct CLineDisplay
{
    bool metric = false;       // "Convert all recipes to metric": US measures shown in metric units
    bool longMeasures = false; // "Display units in long form": "c" shown as "cup" or "cups"
};

// One ingredient line as a reader sees it.
struct CShownIngredient
{
    bool heading = false;
    wxString quantity; // the scaled quantity; empty for none
    wxString measure;  // in agreement with the quantity: "1 cup", "2 cups"
    wxString name;
    wxString prepNotes;

    // The parts there are, one blank between them: "2 cups flour", "2 eggs".
    wxString Text(bool withPrepNotes) const;
    // The line of a recipe page: quantity, measure, name and note, each escaped, a blank between
    // them whether there or not.
    wxString PageHtml() const;
};

// The recipe's lines as the settings show them, scaled (ScaledAmountText); worked on copies.
std::vector<CShownIngredient> ShownIngredients(const CIngredientCollection& lines, double scale,
                                               const CLineDisplay& display);

} // namespace panlark
