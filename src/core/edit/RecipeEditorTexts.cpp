#include "core/edit/RecipeEditorTexts.h"

#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"

namespace panlark
{

CRecipeEditorTexts RecipeEditorTexts(const CRecipe& recipe)
{
    CRecipeEditorTexts texts;
    texts.title = recipe.Title;
    texts.source = recipe.Source;
    texts.yieldNumber = FormatFraction(recipe.YieldNumber, 16);
    texts.yieldUnit = recipe.YieldUnit;
    texts.instructions = recipe.Instructions;
    texts.mainIngredient = recipe.PrimaryIngredient;
    texts.cuisine = recipe.Cuisine;
    texts.scaledYield =
        " = " + FormatFixed(recipe.YieldNumber * recipe.ScaleMultiple, 1) + " " + recipe.YieldUnit;
    texts.scaleButton = "x " + FormatFixed(recipe.ScaleMultiple, 1);
    // No recipe is shown (one deleted, a find that lists none): the page says nothing of the
    // recipe before, whose scale the emptied record still holds, as it says nothing at start.
    if (recipe.RecipeID < 0)
    {
        texts.yieldNumber.clear();
        texts.yieldUnit.clear();
        texts.scaledYield = "=";
        texts.scaleButton = "x 1.0";
    }
    texts.recipeId = wxString::Format("#%d", recipe.RecipeID);
    texts.mostlyMetric = recipe.Ingredients.IsMostlyMetric();
    texts.metricTooltip =
        texts.mostlyMetric ? "Convert from Metric to Imperial (US)" : "Convert from Imperial (US) to Metric";
    return texts;
}

CTextWithCaret InsertSpecialChar(const wxString& text, long caret, wxUniChar c)
{
    const long at =
        caret < 0 || caret > static_cast<long>(text.length()) ? static_cast<long>(text.length()) : caret;
    CTextWithCaret result;
    result.text = text.Left(static_cast<size_t>(at)) + wxString(c) + text.Mid(static_cast<size_t>(at));
    result.caret = at + 1;
    return result;
}

} // namespace panlark
