/*
 * Builds the texts shown with the current recipe, such as its yield and weight lines, and the
 * renderer that page builders call for each recipe. The functions work on copies of the texts they
 * trim or shorten, so rows and recipe keep theirs.
 */
#include "core/view/RecipeDisplay.h"

#include "core/app/AppContext.h"
#include "core/exchange/TextLayout.h"
#include "core/files/HtmlText.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"

#include <algorithm>

namespace panlark
{

const wchar_t* const kNamelessLineWarning =
    L"One or more of the ingredient lines\nin this recipe has an empty\ningredient name.\n\nTo ensure your "
    L"shopping list is\ndisplayed properly, please review the\ningredients in this recipe and "
    L"correct.\n\n(to "
    L"disable this warning, see Tools/Options)";

bool ListHasEmptyCell(const CFillRows& rows, int column)
{
    return std::any_of(rows.begin(), rows.end(),
                       [column](const CFillRow& row)
                       {
                           // Stays empty when the row lacks the sub-item or the column is
                           // negative, so such a row counts as a hit. Column 2 reads subItems[1].
                           wxString cell;
                           if (column == 0)
                               cell = row.text;
                           else if (column > 0 && static_cast<size_t>(column) <= row.subItems.size())
                               cell = row.subItems[column - 1];
                           return cell.Trim(true).Trim(false).empty();
                       });
}

wxString YieldLineHtml(const CRecipe& recipe, const wxString& tail)
{
    const wxString yield = FormatFraction(recipe.YieldNumber * recipe.ScaleMultiple, 12);
    // The formatted text is tested, not the number, so a yield that is shown as "0" drops the line
    // as well.
    if (yield.empty() || yield == "0")
        return tail.empty() ? wxString() : tail + "<BR>";
    return PadText(true, "Yields: ", 20) + yield + " " + EscapeHtml(recipe.YieldUnit) + tail + "<BR>";
}

wxString NutritionWeightLine(const CRecipe& recipe)
{
    wxString unit = recipe.YieldUnit;
    wxString trimmed = recipe.YieldUnit;
    // Trim changes its string in place, hence the second copy: it only answers whether the unit is
    // blank, while the unit shown keeps its own blanks.
    if (!trimmed.Trim(true).Trim(false).empty() && unit.EndsWith("s"))
        unit.RemoveLast();
    const double grams = recipe.Nutrition.TotalGramWeight;
    const double servings = recipe.YieldNumber > 0.0 ? recipe.YieldNumber : 1.0;
    // 1000 grams and a yield of 4 "servings" give "1000g, or 250g for each serving".
    return FormatFixed(grams, 0) + "g, or " + FormatFixed(grams / servings, 0) + "g for each " + unit;
}

CRecipePageRenderer RecipePageRenderer(CAppContext& app)
{
    CRecipePageRenderer pages;
    // The context is held by reference, so it must outlive the renderer. The theme is looked up at
    // each rendering, whereas the page break and data folder below are fixed when the renderer is
    // made.
    pages.render = [&app](CRecipe& recipe, int mode, bool nutrition, int spare)
    {
        return recipe.ToHtml(app, mode, nutrition, spare, app.Settings().HTMLStyle, true, wxString(), false,
                             false, false, false);
    };
    pages.pageBreak = app.Settings().bPageBreak;
    pages.dataFolder = app.Settings().GetDataFolder();
    return pages;
}

} // namespace panlark
