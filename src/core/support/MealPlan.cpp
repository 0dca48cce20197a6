#include "core/recipe/Utils.h"
#include "core/support/SupportDB.h"

#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/support/DateText.h"
#include "core/support/MealPlanWindow.h"
#include "core/support/RecipeFileName.h"
#include "core/xml/Markup.h"

using panlark::Trimmed;

using panlark::CFillRow;
using panlark::CFillRows;

namespace
{

// Days are stored without a time; a day is still matched as the range from its midnight to the
// next, so that a value written with a time of day stays on its day.
constexpr const char* kDayEntriesQuery =
    "SELECT RecipeListID, Title, Color, Marked, ScaleToMake, ScaleToMakeText, RecipeDate FROM RecipeList "
    "WHERE RecipeDate >= ? AND RecipeDate < ? AND MealNumber = ? ORDER BY RecipeListID";
constexpr const char* kDayNotesQuery =
    "SELECT Notes FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ? AND MealNumber = 9";

// An entry's scale as its list shows it, in brackets. A recipe without a yield has none to show:
// its entry holds no text, or "0 " where it was planned by an older version, and empty brackets
// would say nothing.
wxString ShownScale(const wxString& scaleText)
{
    const wxString trimmed = Trimmed(scaleText);
    return trimmed.empty() || trimmed == "0" ? wxString() : "[" + scaleText + "]";
}

} // namespace

int CSupportDB::FillMealPlanList(const wxString& sql, const CDbParams& params, int idColumn, CFillRows& rows,
                                 bool showDate)
{
    CADORecordset rs(this);
    if (!rs.Open(sql, params))
        return -1;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        CFillRow& row = rows.emplace_back();
        rs.GetFieldValue("Title", row.text);
        rs.GetFieldValue(idColumn, row.id);
        int color = 0;
        int marked = 0;
        rs.GetFieldValue("Color", color);
        rs.GetFieldValue("Marked", marked);
        row.image = color + (marked != 0 ? panlark::kMarkedImageOffset : 0);
        wxString scaleText;
        rs.GetFieldValue("ScaleToMakeText", scaleText);
        row.subItems.push_back(ShownScale(scaleText));
        if (showDate)
        {
            wxDateTime date;
            rs.GetFieldValue("RecipeDate", date);
            row.subItems.push_back(panlark::FormatDateC(date, "%x"));
        }
    }
    return static_cast<int>(rs.GetRecordCount());
}

int CSupportDB::FillMealPlanDayList(const wxDateTime& day, int mealNumber, CFillRows& rows)
{
    return FillMealPlanList(kDayEntriesQuery,
                            {CDbValue::Date(day), CDbValue::Date(panlark::NextDay(day)), mealNumber}, 0, rows,
                            false);
}

bool CSupportDB::AddRecipeToMealPlan(CRecipeDB& box, const wxDateTime& date, int recipeId, int mealNumber,
                                     int marked, int color, const wxString& scaleText)
{
    // An entry for a recipe the box lacks would have no title and a scale of -1, which a shopping
    // list made from the plan turns into negative quantities: such a recipe is not planned.
    CADORecordset recipe(&box);
    if (!recipe.Open("SELECT Title, ScaleMultiple, YieldNumber FROM Recipes WHERE RecipeID = ?",
                     {recipeId}) ||
        recipe.IsEof())
        return true;
    wxString title;
    double scale = 1.0;
    double yield = 0.0;
    recipe.GetFieldValue("Title", title);
    recipe.GetFieldValue("ScaleMultiple", scale);
    recipe.GetFieldValue("YieldNumber", yield);
    // A recipe without a yield has nothing its multiple could be a multiple of: it is planned at
    // scale 1, which is what a shopping list made from the plan buys for.
    if (yield == 0.0)
        scale = 1.0;

    // The new id and its row land together, so that two writers cannot take the same id.
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return false;
    const long id = GetMaxId("RecipeList", "RecipeListID");
    if (id < 0)
        return false;
    return Execute(
               "INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, Notes, Title, "
               "CookbookFile, Marked, Color, ScaleToMake, ScaleToMakeText) VALUES (?, ?, ?, ?, '', ?, ?, ?, "
               "?, ?, ?)",
               {id + 1, CDbValue::Date(date), mealNumber, recipeId, title, box.GetDatabasePath(), marked != 0,
                color, scale, scaleText}) == 1 &&
           transaction.Commit();
}

int CSupportDB::GetMealPlanEntryRecipe(long recipeListId, CRecipe& recipe)
{
    const long recipeId =
        GetLongValue("SELECT RecipeID FROM RecipeList WHERE RecipeListID = ?", {recipeListId});
    recipe.RecipeID = static_cast<int>(recipeId);
    recipe.RecipeBoxFile =
        GetStringValue("SELECT CookbookFile FROM RecipeList WHERE RecipeListID = ?", {recipeListId});
    return recipeId > 0 ? 1 : -1;
}

wxString CSupportDB::GetMealPlanRecipeText(long recipeListId, panlark::IMealPlanWindow& window,
                                           const panlark::CLineDisplay& display)
{
    CRecipeDB& box = window.RecipeBox();
    const wxString openBox = box.GetDatabasePath();
    CRecipe recipe;
    // An entry without a recipe names no box; asking the open-box operation for none would only
    // tell the user of a missing box. Such an entry reads as an empty record, and so does one
    // whose box cannot be opened: the open box may hold another recipe of the same id.
    if (GetMealPlanEntryRecipe(recipeListId, recipe) == 1 &&
        (panlark::SamePath(Trimmed(openBox), recipe.RecipeBoxFile) ||
         window.OpenRecipeBox(recipe.RecipeBoxFile)) &&
        box.LoadRecipe(recipe.RecipeID, recipe) == 1)
        box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients);
    const wxString text = recipe.ToPlainText(60, display);
    window.OpenRecipeBox(openBox);
    return text;
}

int CSupportDB::WriteMealPlanRecipeFiles(const wxString& folder, const wxDateTime& from, const wxDateTime& to,
                                         panlark::IMealPlanWindow& window)
{
    if (!IsOpen())
        return 0;
    CRecipeDB& box = window.RecipeBox();
    const wxString openBox = box.GetDatabasePath();
    CADORecordset rs(this);
    if (!rs.Open("SELECT RecipeID, CookbookFile FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ? "
                 "ORDER BY RecipeDate, MealNumber, Title",
                 {CDbValue::Date(from), CDbValue::Date(panlark::NextDay(to))}))
        return 0;
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        int recipeId = 0;
        wxString boxFile;
        rs.GetFieldValue("RecipeID", recipeId);
        rs.GetFieldValue("CookbookFile", boxFile);
        // Day notes have no box file. A recipe is read only from its own box, and one deleted since
        // it was planned is passed over rather than written under another recipe's name.
        if (!FileExists(boxFile))
            continue;
        if (!panlark::SamePath(box.GetDatabasePath(), boxFile) && !window.OpenRecipeBox(boxFile))
            continue;
        CRecipe recipe;
        recipe.RecipeID = recipeId;
        if (box.LoadRecipe(recipeId, recipe) != 1)
            continue;
        box.LoadIngredientLines(recipeId, recipe.Ingredients);
        box.LoadCategories(recipeId, recipe.Categories);
        // The writer tells the user of a file it cannot write; the others are still written.
        panlark::WriteMarkupFile(recipe.ToXml(),
                                 panlark::JoinPath(folder, panlark::RecipeFileName(recipe.Title, ".pkx")),
                                 "Could not create temporary file ");
    }
    window.OpenRecipeBox(openBox);
    return 0;
}

int CSupportDB::MoveMealPlanEntry(long recipeListId, const wxDateTime& day)
{
    return Execute("UPDATE RecipeList SET RecipeDate = ? WHERE RecipeListID = ?",
                   {CDbValue::Date(day), recipeListId});
}

int CSupportDB::SetMealPlanEntryMeal(long recipeListId, int mealNumber)
{
    return Execute("UPDATE RecipeList SET MealNumber = ? WHERE RecipeListID = ?", {mealNumber, recipeListId});
}

int CSupportDB::DeleteMealPlanEntry(long recipeListId)
{
    return Execute("DELETE FROM RecipeList WHERE RecipeListID = ?", {recipeListId});
}

wxString CSupportDB::GetDayNotes(const wxDateTime& day)
{
    return GetStringValue(kDayNotesQuery, {CDbValue::Date(day), CDbValue::Date(panlark::NextDay(day))});
}

int CSupportDB::SetDayNotes(const wxDateTime& day, const wxString& notes)
{
    CDbTransaction transaction(*this);
    if (!transaction.IsActive())
        return -1;
    if (Execute("DELETE FROM RecipeList WHERE RecipeDate >= ? AND RecipeDate < ? AND MealNumber = 9",
                {CDbValue::Date(day), CDbValue::Date(panlark::NextDay(day))}) != 1)
        return -1;
    if (!notes.empty())
    {
        const long id = GetMaxId("RecipeList", "RecipeListID");
        if (id < 0 || Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, Notes) "
                              "VALUES (?, ?, 9, ?)",
                              {id + 1, CDbValue::Date(day), notes}) != 1)
            return -1;
    }
    return transaction.Commit() ? 1 : -1;
}
