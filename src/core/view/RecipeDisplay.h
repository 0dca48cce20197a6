#pragma once

#include "core/recipe/RecipePageRenderer.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

class CAppContext;
class CRecipe;

// What the main window shows of the current recipe beside the rendered page, without a window.
namespace panlark
{

// The warning shown over the recipe editor when an ingredient line has no name.
extern const wchar_t* const kNamelessLineWarning;

// True at the first row whose text in the column is empty after trimming (column 0 is the row's
// text, column c its sub-item c - 1; a row without that sub-item has an empty cell); false for
// none, also for no rows.
bool ListHasEmptyCell(const CFillRows& rows, int column);

// The nutrition page's weight line, "%.0fg, or %.0fg for each %s": the grams of the linked lines,
// the grams of one serving and the yield unit without its final "s" (kept when the unit is
// blank). A yield of 0 or less counts as one serving, so the line never divides by zero.
wxString NutritionWeightLine(const CRecipe& recipe);

// The yield line of a recipe page: blanks, "Yields: ", the yield (the yield number times the scale,
// as a fraction of at most twelfths) and the escaped unit, then the tail (HTML) and "<BR>". A recipe
// without a yield (a number that comes to 0) has none ("Yields: 0" would be untrue): the tail alone,
// or "" without one.
wxString YieldLineHtml(const CRecipe& recipe, const wxString& tail = wxString());

// The text of recipe theme "recipetheme<theme>.htm" of the themes folder, kept in the context's
// template cache and read again only when another theme is asked for. A theme that cannot be
// read is reported once, and the text read before serves until the theme changes.
const wxString& RecipeThemeTemplate(CAppContext& app, int theme);

// The nutrition placeholders of a recipe page, the totals computed again on the open box first:
// the facts label and the escaped log, or no label and "(No nutrition information defined for
// this recipe.)" when no line is linked: the log is the hint to link the ingredients (it begins
// with "Get"), or, for a recipe loaded without a log (for mail or print), the box links none of
// its lines.
void RecipeNutritionHtml(CAppContext& app, CRecipe& recipe, wxString& facts, wxString& log);

// The renderer the floor's page builders are given: each recipe as the themed page of the
// settings' theme (HTMLStyle) with the application links, page breaks as bPageBreak says, pictures
// from the settings' data folder, as the settings are when it is made.
CRecipePageRenderer RecipePageRenderer(CAppContext& app);

} // namespace panlark
