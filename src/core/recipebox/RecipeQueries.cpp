/*
 * Builds result lists, edits single recipes and ingredient lines, and renders the marked recipes,
 * all through statements on the box's own connection. Values go into the statements as bound
 * parameters; a column name cannot be bound, so it is joined into the SQL only after it is found
 * among the columns of Recipes. The list filler and the single-recipe lookup share one image rule,
 * so a refreshed row shows the same card as a refilled one. Execute tells whether a statement ran,
 * not how many rows it touched, so an update or delete that matches no row still counts as done.
 */
#include "core/recipebox/RecipeDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/RecipePageRenderer.h"
#include "core/support/MealPlanWindow.h"
#include "core/support/RecipeReferences.h"

#include <utility>

using panlark::CDbName;
using panlark::CFillRows;

namespace
{

// The card image of a recipe in the result lists: its colour, and the checked card of that colour
// when it is marked.
int ListImage(int color, int marked)
{
    // Any marked value other than 0 counts as marked. With an offset of 7, colour 3 gives image 3
    // unmarked and 10 marked.
    return marked != 0 ? color + panlark::kMarkedImageOffset : color;
}

// Guards the two methods that join a column name into their SQL. The table definitions must keep
// an entry named Recipes, since the pointer found is used directly.
bool IsRecipesColumn(CDbName column)
{
    const panlark::CTableDef* recipes = panlark::FindTable(panlark::kRecipeBoxTables, "Recipes");
    for (const panlark::CColumnDef& known : recipes->columns)
        if (known.name == column.Get())
            return true;
    return false;
}

} // namespace

int CRecipeDB::FillRecipeList(const wxString& sql, const CDbParams& params, int idColumn, CFillRows& rows)
{
    CADORecordset rs(this);
    if (!rs.Open(sql, params))
        return -1;
    // The columns are looked up once; a missing one leaves its value at 0.
    const int title = rs.GetFieldIndex("Title");
    const int color = rs.GetFieldIndex("Color");
    const int marked = rs.GetFieldIndex("Marked");
    const int rating = rs.GetFieldIndex("TasteRating");
    const long count = rs.GetRecordCount();
    // The rows already in the list are counted in, because the new ones are added behind them.
    rows.reserve(rows.size() + static_cast<size_t>(count));
    for (; !rs.IsEof(); rs.MoveNext())
    {
        // The reference holds only until the next emplace_back, so the row is completed within
        // this pass.
        panlark::CFillRow& row = rows.emplace_back();
        rs.GetFieldValue(title, row.text);
        rs.GetFieldValue(idColumn, row.id);
        // Declared inside the loop so that each record starts from zeros and takes nothing over
        // from the one before.
        int colorValue = 0, markedValue = 0;
        double ratingValue = 0.0;
        if (color >= 0)
            rs.GetFieldValue(color, colorValue);
        if (marked >= 0)
            rs.GetFieldValue(marked, markedValue);
        if (rating >= 0)
            rs.GetFieldValue(rating, ratingValue);
        row.image = ListImage(colorValue, markedValue);
        // No decimals: a rating of 4.0 becomes "4".
        row.subItems.push_back(panlark::FormatFixed(ratingValue, 0));
    }
    return static_cast<int>(count);
}

int CRecipeDB::GetRecipeColorMarked(int recipeId)
{
    // Asked before the query, because a closed box must give 0 and not the -1 of a failed query.
    if (!IsOpen())
        return 0;
    CADORecordset rs(this);
    if (!rs.Open("SELECT RecipeID, Color, Marked FROM Recipes WHERE RecipeID = ?", {recipeId}))
        return -1;
    int color = 0, marked = 0;
    // Without a row both values stay 0, which gives image 0. Field 0 is RecipeID, so the two
    // values are read from fields 1 and 2.
    if (!rs.IsEof())
    {
        rs.GetFieldValue(1, color);
        rs.GetFieldValue(2, marked);
    }
    return ListImage(color, marked);
}

int CRecipeDB::DeleteRecipe(int recipeId, CADODatabase& support)
{
    // The box and the support database share no transaction, so the recipe goes first: if that
    // fails, nothing that refers to it has been lost.
    if (DeleteRecipeRows(recipeId) != 0)
        return -1;
    // Another box may hold a recipe with the same id: only this box's entries go. Left behind, they
    // would open the next new recipe, which may take the id.
    panlark::DeleteRecipeReferences(support, GetDatabasePath(), recipeId);
    return 0;
}

int CRecipeDB::LoadNutrientKeywords(std::vector<wxString>& keywords)
{
    keywords.clear();
    CADORecordset rs(this);
    // The text as second sort key gives keywords of equal length a fixed order. When the query
    // cannot be opened, the list stays as cleared above.
    if (rs.Open("SELECT ID, KeywordText FROM NutrientKeyword ORDER BY length(KeywordText) DESC, KeywordText"))
        for (; !rs.IsEof(); rs.MoveNext())
            rs.GetFieldValue(1, keywords.emplace_back());
    return 0;
}

int CRecipeDB::UpdateIngredientLine(int lineId, const wxString& textQty, const wxString& measure,
                                    const wxString& name, bool heading, double quantity,
                                    const wxString& prepNotes)
{
    // The parameters follow the order of the question marks, not that of the arguments: the
    // heading flag comes first and the line id last.
    return Execute("UPDATE IngredientLines SET bHeading = ?, TextQty = ?, Measure = ?, Name = ?, DblQty = ?, "
                   "PrepNotes = ? WHERE IngredientLinesID = ?",
                   {heading, textQty, measure, name, panlark::RoundAsWritten(quantity, 6), prepNotes,
                    lineId}) == 1
               ? 0
               : -1;
}

int CRecipeDB::SetFieldOfSelectedRecipes(CDbName column, const wxString& value,
                                         const std::vector<long>& selectedIds)
{
    if (!IsRecipesColumn(column))
        return 0;
    // Each early return below leaves without Commit, so the changes already made to earlier
    // recipes are dropped with the transaction.
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    const wxString sql = "UPDATE Recipes SET " + column.Text() + " = ? WHERE RecipeID = ?";
    for (long id : selectedIds)
        if (Execute(sql, {value, id}) != 1)
            return -1;
    return transaction.Commit() ? 0 : -1;
}

int CRecipeDB::GetDistinctValues(CDbName column, std::vector<wxString>& values)
{
    if (!IsRecipesColumn(column))
        return 0;
    CADORecordset rs(this);
    if (!rs.Open("SELECT " + column.Text() + " FROM Recipes GROUP BY " + column.Text()))
        return 0;
    // Recipes without a value hold null or the empty text: both are the one empty value.
    int appended = 0;
    bool emptyTaken = false;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        wxString value;
        rs.GetFieldValue(0, value);
        // The flag is touched only for an empty value: the first exchange returns false and the
        // value is kept, later ones return true and are skipped. Null, "" and "Soup" thus append
        // "" and "Soup", and 2 is returned.
        if (value.empty() && std::exchange(emptyTaken, true))
            continue;
        values.push_back(value);
        ++appended;
    }
    return appended;
}

int CRecipeDB::SetMarked(bool marked, int recipeId, const wxString& boxPath, panlark::IMealPlanWindow& window)
{
    static const wxString mark = "UPDATE Recipes SET Marked = ? WHERE RecipeID = ?";
    if (boxPath == GetDatabasePath())
    {
        Execute(mark, {marked, recipeId});
        return 0;
    }
    // A copy, not a reference: this object may itself be the main window's box, whose path changes
    // when the other file is opened.
    const wxString previous = GetDatabasePath();
    CRecipeDB& mainBox = window.RecipeBox();
    // When the other box cannot be opened, the recipe with that id in whatever box is open now is
    // another recipe: it is left alone.
    if (window.OpenRecipeBox(boxPath) && mainBox.IsOpen() && mainBox.GetDatabasePath() == boxPath)
        mainBox.Execute(mark, {marked, recipeId});
    // Also covers a failed switch that left the main box closed, even if its path still reads as
    // before.
    if (mainBox.GetDatabasePath() != previous || !mainBox.IsOpen())
        window.OpenRecipeBox(previous);
    return 0;
}

int CRecipeDB::DeleteLineNutrients(int lineId)
{
    return Execute("DELETE FROM IngredientLinesNutrients WHERE IngredientLinesID = ?", {lineId}) == 1 ? 0
                                                                                                      : -1;
}

wxString CRecipeDB::RenderMarkedRecipes(int mode, bool nutrition, int spare,
                                        const panlark::CRecipePageRenderer& pages)
{
    static const wxString pageBreak = "<p style=page-break-after:always></p>";
    CADORecordset rs(this);
    if (!rs.Open("SELECT RecipeID FROM Recipes WHERE Marked <> 0 ORDER BY TitleKey"))
        return wxString();
    wxString html;
    bool first = true;
    // Kept outside the loop, so what a load does not reset carries over to the next recipe.
    CRecipe recipe;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        int id = 0;
        rs.GetFieldValue(0, id);
        // Skipped before the first flag changes, so an unreadable recipe leaves no stray page
        // break: of three marked recipes with the second unreadable, the output is page, break,
        // page.
        if (LoadRecipe(id, recipe) != 1)
            continue;
        recipe.RecipeID = id;
        LoadIngredientLines(id, recipe.Ingredients);
        // Breaks go between the recipes, none after the last.
        if (!first && pages.pageBreak)
            html += pageBreak;
        first = false;
        html += pages.render(recipe, mode, nutrition, spare);
    }
    return html;
}

int CRecipeDB::GetRecipeBrief(int recipeId, wxString& title, wxString& instructions, wxString& yieldText)
{
    CADORecordset rs(this);
    // The end is tested only once the query has opened, and before any text is assigned.
    if (!rs.Open("SELECT Title, Instructions, YieldText FROM Recipes WHERE RecipeID = ?", {recipeId}) ||
        rs.IsEof())
        return -1;
    rs.GetFieldValue(0, title);
    rs.GetFieldValue(1, instructions);
    rs.GetFieldValue(2, yieldText);
    return 1;
}

int CRecipeDB::GetIngredientLinesBrief(int recipeId, std::vector<wxString>& lines)
{
    lines.clear();
    CADORecordset rs(this);
    // Sorted by id alone, so the order can differ from that of LoadIngredientLines, which goes by
    // LineOrder first.
    if (!rs.Open("SELECT TextQty, Measure, Name FROM IngredientLines WHERE RecipeID = ? ORDER BY "
                 "IngredientLinesID",
                 {recipeId}))
        return -1;
    for (; !rs.IsEof(); rs.MoveNext())
    {
        wxString quantity, measure, name;
        rs.GetFieldValue(0, quantity);
        rs.GetFieldValue(1, measure);
        rs.GetFieldValue(2, name);
        // Both blanks are added even around an empty part: "2", no measure and "eggs" give two
        // blanks between 2 and eggs.
        lines.push_back(quantity + " " + measure + " " + name);
    }
    // Converted to int before subtracting, so an empty list gives -1 and not a wrapped unsigned
    // number. Three lines give 2.
    return static_cast<int>(lines.size()) - 1;
}

int CRecipeDB::SetScale(double scale, CRecipe& currentRecipe)
{
    // The record holds what the box holds: a refused write leaves the multiple as it was.
    const double before = currentRecipe.ScaleMultiple;
    currentRecipe.ScaleMultiple = scale;
    // Only the stored value is rounded: a scale of one third is written as 0.333333, while the
    // record keeps the full double until it is loaded again.
    if (Execute("UPDATE Recipes SET ScaleMultiple = ? WHERE RecipeID = ?",
                {panlark::RoundAsWritten(scale, 6), currentRecipe.RecipeID}) != 1)
    {
        currentRecipe.ScaleMultiple = before;
        return -1;
    }
    return 0;
}
