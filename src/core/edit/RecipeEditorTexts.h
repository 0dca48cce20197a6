#pragma once

#include <wx/string.h>

class CRecipe;

namespace panlark
{

// The texts the recipe editor page shows for a recipe, as the record holds it.
struct CRecipeEditorTexts
{
    wxString title;
    wxString source;
    wxString yieldNumber; // a fraction of at most sixteenths: "2 1/2"
    wxString yieldUnit;
    wxString instructions;
    wxString mainIngredient;
    wxString cuisine;
    wxString scaledYield; // " = 6.0 servings"
    wxString scaleButton; // "x 1.5"
    wxString recipeId;    // "#12"
    // The metric button: whether the lines are mostly metric, and its tooltip.
    bool mostlyMetric = false;
    wxString metricTooltip;
};

CRecipeEditorTexts RecipeEditorTexts(const CRecipe& recipe);

// The instructions with the character put in at the caret (a position as the text control counts
// it, every line end one character), and the caret after it. A caret outside the text puts the
// character at the end.
struct CTextWithCaret
{
    wxString text;
    long caret = 0;
};
CTextWithCaret InsertSpecialChar(const wxString& text, long caret, wxUniChar c);

} // namespace panlark
