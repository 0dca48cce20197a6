// The page of all marked recipes: CRecipeDB::RenderMarkedRecipes.

#include "data/recipebox/RecipeDB.h"

#include "app/AppContext.h"
#include "data/db/ADORecordset.h"
#include "data/recipe/Recipe.h"

// Joins the HTML of all marked recipes in title order. The result is empty when the query cannot
// be opened, and also when no recipe is marked.
wxString CRecipeDB::RenderMarkedRecipes(int mode, bool nutrition, int spare, CAppContext& app)
{
    static const wxString pageBreak = "<p style=page-break-after:always></p>";
    CADORecordset rs(this);
    if (!rs.Open("SELECT RecipeID FROM Recipes WHERE Marked <> 0 ORDER BY Title"))
        return wxString();
    const CApplicationSettings& settings = app.Settings();
    wxString html;
    bool first = true;
    CRecipe recipe;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        int id = 0;
        rs.GetFieldValue(0, id);
        // A recipe that does not load is skipped before first is cleared, so when the first row
        // fails, the next one still gets no break ahead of it.
        if (LoadRecipe(id, recipe) != 1)
            continue;
        recipe.RecipeID = id;
        LoadIngredientLines(id, recipe.Ingredients);
        // Breaks go between the recipes, none after the last.
        if (!first && settings.bPageBreak)
            html += pageBreak;
        first = false;
        html += recipe.ToHtml(app, mode, nutrition, spare, settings.HTMLStyle, true, wxString(), false, false,
                              false, false);
    }
    return html;
}
