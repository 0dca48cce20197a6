#pragma once

#include "data/db/ADODatabase.h"
#include "data/support/FillRow.h"

#include <wx/string.h>

class CCategoryCollection;
class CIngredientCollection;
class CRecipe;
class CAppContext;
class CSupportDB;

// An open recipe box (.crb). The main window keeps one for the whole run and opens it on another
// file when the user switches boxes; copies into a second box make short-lived ones.
//
// Statements run through the inherited CADODatabase::Execute (1 ran, -1 failed or the box is not
// open). The single-value reads are also given as static functions taking any database, because
// the program runs them on the support database too.
class CRecipeDB : public CADODatabase
{
public:
    CRecipeDB();
    ~CRecipeDB() override;

    // The path of the box file. Returns 0.
    int SetDatabasePath(const wxString& path);
    const wxString& GetDatabasePath() const { return m_databasePath; }

    // "Data Source=" + the database path, stored as this database's connection string and
    // returned; Open() then opens that file. Must run after SetDatabasePath and before Open.
    wxString GetConnectionString();

    // The "Pictures" folder beside the box file, where the recipes' pictures are kept.
    wxString GetPicturesFolder() const;

    // The first column of the first row of a query: the text ("" when the query fails, gives no
    // row or a null value), a double (-1.0 likewise) or an int (-1 likewise).
    static wxString GetScalarString(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    static double GetScalarDouble(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    static int GetScalarInt(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    wxString GetScalarString(const wxString& sql, const CDbParams& params = {})
    {
        return GetScalarString(*this, sql, params);
    }
    double GetScalarDouble(const wxString& sql, const CDbParams& params = {})
    {
        return GetScalarDouble(*this, sql, params);
    }
    int GetScalarInt(const wxString& sql, const CDbParams& params = {})
    {
        return GetScalarInt(*this, sql, params);
    }

    // Reads the recipe's Recipes row into the record (a scale of 0 reads as 1; RecipeID is left to
    // the caller). 1 when read; -1 when there is no such row or it cannot be read, the record then
    // unchanged.
    int LoadRecipe(int recipeId, CRecipe& recipe);
    // Replaces the lines with the recipe's lines and their nutrient links, in LineOrder then id
    // order, numbered 1, 2, 3 ... whatever their stored order; at most 400 rows are read. The
    // number of rows the query gave, -1 when it failed (the collection is then empty).
    int LoadIngredientLines(int recipeId, CIngredientCollection& lines);
    // Replaces the categories with the recipe's, split from its AllCategoriesText at each "|"
    // (at most 50). The number of "|" taken, -1 when the query failed (the collection is then
    // empty).
    int LoadCategories(int recipeId, CCategoryCollection& categories);

    // Fills the recipe's nutrition totals from its ingredient lines' nutrient links: each linked
    // food adds value per 100 g x the link's grams / 100 to every total it sums, a total never
    // going below 0 after any addition; a food without a row, or without a value for a nutrient,
    // adds nothing to that total, while TotalGramWeight still counts the link's grams. The
    // support database gives the foods. 0 when done, also when the box is not open (the totals
    // then stay cleared); -1 when the links cannot be read (totals cleared) or a food could not
    // be read (its link then adds only its grams).
    int ComputeNutrition(CRecipe& recipe, CSupportDB& support);

    // Appends one row per ingredient line of the recipe (the caller empties the list first):
    // image 14 for a heading, 16 for a line linked to a food, 15 for another line; sub-items the
    // quantity text, measure, name, preparation notes and scaled quantity (also kept as the line's
    // ScaledQtyText); the line's id as id. Rebuilds the recipe's NutritionLog: one warning line
    // per unlinked line (their quantity, measure and name are trimmed in place), the hint that
    // begins with "Get" when no line is linked, or the all-linked sentence. Uses nothing of the
    // database. Returns 0.
    static int FillIngredientNutritionList(CRecipe& recipe, panlark::CFillRows& rows);

    // The number of recipes in the box; -1 when it cannot be counted.
    int CountRecipes();

    // The box's schema version. A box without DBVersionInfo is given the table at version 1
    // first. -1.0 when the version cannot be read.
    double GetDBVersion();
    // Stores the version (to three decimals); 1 when stored, -1 when not.
    int SetDBVersion(double version);

    // The page of every marked recipe of this box, by title, for printing (src/view/
    // MarkedRecipesPage.cpp): each loaded with its lines into one record, so that the printed
    // cards' counters run on from recipe to recipe, and rendered by CRecipe::ToHtml with the three
    // layout values, the settings' theme and the application links; with the settings' bPageBreak
    // a page break between recipes. The empty text when none is marked or the query fails.
    wxString RenderMarkedRecipes(int mode, bool nutrition, int spare, CAppContext& app);

private:
    wxString m_databasePath;
};

namespace panlark
{

// The first column of the first row of a query, or the fallback when the query fails, gives no
// row or a null value. Made for wxString, double, int and long.
template <typename T>
T FirstValue(CADODatabase& db, const wxString& sql, const CDbParams& params, T fallback);

// Brings an open box's schema up to the current version, at every open: a box at version 1.0 or
// less (or whose version cannot be read) is moved to 1.1; a newer one is left alone. Returns 0.
int UpgradeIngredientColumns(CRecipeDB& box);

} // namespace panlark
