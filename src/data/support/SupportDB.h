#pragma once

#include "data/db/ADODatabase.h"
#include "data/support/DbName.h"
#include "data/support/FillRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

class CApplicationSettings;
class CNutritionInfo;
class CRecipe;
class CRecipeDB;

namespace panlark
{
class IMealPlanWindow;
}

// The support database (support.csy): nutrients, the ingredient master, keywords and choice
// lists, the meal plan and the shopping list, shared by every recipe box.
//
// It also carries the program's generic queries. They need nothing but a connection, and the
// program runs them on the recipe box as often as on the support database, so each is a static
// function taking the database, with a member form for this one. Table and column names are
// CDbName/CDbOrder values, which only the schema's own names can make.
class CSupportDB : public CADODatabase
{
public:
    CSupportDB();
    ~CSupportDB() override;

    // Opens the support database at path (connection string "Data Source=" + path), refuses a
    // file that is not one, and makes sure IngredientEquivalents exists. False when it cannot be
    // opened; the error text is kept.
    bool OpenSupportDatabase(const wxString& path);

    // Creates IngredientEquivalents when the database lacks it. Returns 0.
    int EnsureIngredientEquivalentsTable();

    // The nutrient table (Nutrients): one row per food, its values per 100 g.

    // Appends every food by description: the description as text, NutrientID as id. The number
    // of rows, -1 when the query fails.
    int FillNutrientCombo(panlark::CFillRows& rows);
    // Replaces the rows by the foods whose description holds the search text's words (split at
    // white space, matched anywhere, letter case ignored): first, in description order, those
    // that hold every word, then those that hold any; each description once. An empty text
    // lists every food. The caller selects the first row. The number of rows both queries gave,
    // -1 when one failed (the rows then keep what the first pass found).
    int SearchNutrients(panlark::CFillRows& rows, const wxString& searchText);
    // One value of one food; -1.0 when there is no such food, the value is not known or the
    // query fails.
    double GetNutrientValue(panlark::CDbName column, int nutrientId);
    // Reads the food's row into the record: its description, measure names and every number
    // column (an unknown value stays unknown), and sets its NutrientID. TotalGramWeight and
    // OtherCarbohydrate are left alone. An older support database first gets its TotalSugars
    // column (EnsureTotalSugarsColumn). 0, also when there is no such food (the record is then
    // unchanged); -1 when the query fails (likewise).
    int LoadNutrientRecord(int nutrientId, CNutritionInfo* record);
    // Writes the record's description, measure names and number columns into the row of the id
    // given (not the record's own NutrientID); NutrientID and NDB_NO are never written, an
    // empty text or unknown value is stored as null. 0, also when there is no such food (nothing
    // is written); -1 when the write failed (the row keeps its values).
    int SaveNutrientRecord(int nutrientId, const CNutritionInfo* record);

    // Support databases of earlier days lack the TotalSugars column. When it is missing, tells the
    // user the sugar values are being imported, adds it and fills it for the USDA foods (by their
    // NDB_NO) from the program's own support database, all in one transaction. 0 when the column
    // is there (now), -1 when it could not be added.
    int EnsureTotalSugarsColumn();
    // The program's own (shipped) support database that EnsureTotalSugarsColumn takes the sugar
    // values from; without one the column is added with every value unknown.
    void SetShippedSupportDatabase(const wxString& path) { m_shippedSupportPath = path; }

    // The text, or its first maxLength characters when it is longer.
    static wxString TruncateString(const wxString& text, int maxLength);

    // The largest value of a column: 0 when the table is empty or the database is not open, -1
    // when the query fails. New ids are this plus one.
    static long GetMaxId(CADODatabase& db, panlark::CDbName table, panlark::CDbName column);
    // The number of rows a query gives; 0 when the database is not open, -1 when the query fails.
    static int GetRecordCount(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    // The first column of the first row; "" or -1 when the query fails, gives no row or a null.
    static wxString GetStringValue(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    static int GetIntValue(CADODatabase& db, const wxString& sql, const CDbParams& params = {});
    static long GetLongValue(CADODatabase& db, const wxString& sql, const CDbParams& params = {});

    // Appends one row per record of the table, in the order given: the text column as text, the
    // id column as id. The number of rows, -1 when the query fails.
    static int FillComboWithIds(CADODatabase& db, panlark::CDbName table, panlark::CDbName textColumn,
                                panlark::CDbName idColumn, panlark::CDbOrder order, panlark::CFillRows& rows);
    // Appends one row per record of the query: text and id from the columns at those positions,
    // image 0. The number of rows, -1 when the query fails.
    static int FillListCtrl(CADODatabase& db, const wxString& sql, const CDbParams& params, int idColumn,
                            int textColumn, panlark::CFillRows& rows);
    // Appends the column's values, in the table's own order. 0, or -1 when the query fails.
    static int LoadColumnValues(CADODatabase& db, panlark::CDbName table, panlark::CDbName column,
                                std::vector<wxString>& values);

    long GetMaxId(panlark::CDbName table, panlark::CDbName column) { return GetMaxId(*this, table, column); }
    int GetRecordCount(const wxString& sql, const CDbParams& params = {})
    {
        return GetRecordCount(*this, sql, params);
    }
    wxString GetStringValue(const wxString& sql, const CDbParams& params = {})
    {
        return GetStringValue(*this, sql, params);
    }
    int GetIntValue(const wxString& sql, const CDbParams& params = {})
    {
        return GetIntValue(*this, sql, params);
    }
    long GetLongValue(const wxString& sql, const CDbParams& params = {})
    {
        return GetLongValue(*this, sql, params);
    }
    int FillComboWithIds(panlark::CDbName table, panlark::CDbName textColumn, panlark::CDbName idColumn,
                         panlark::CDbOrder order, panlark::CFillRows& rows)
    {
        return FillComboWithIds(*this, table, textColumn, idColumn, order, rows);
    }
    int FillListCtrl(const wxString& sql, const CDbParams& params, int idColumn, int textColumn,
                     panlark::CFillRows& rows)
    {
        return FillListCtrl(*this, sql, params, idColumn, textColumn, rows);
    }
    int LoadColumnValues(panlark::CDbName table, panlark::CDbName column, std::vector<wxString>& values)
    {
        return LoadColumnValues(*this, table, column, values);
    }

    // The meal plan (RecipeList, src/data/support/MealPlan.cpp). An entry is one recipe planned for
    // one meal of one day (panlark::MealNumber), named by its RecipeID and the full path of its
    // box's file, or the notes of a day. Days are stored as ISO dates without a time.

    // Appends one row per entry of a RecipeList query that returns Title, Color, Marked,
    // ScaleToMakeText, RecipeDate when showDate is set, and the item data at idColumn (the
    // callers' queries begin with RecipeListID, idColumn 0): the title as text, "[" +
    // ScaleToMakeText + "]" in column 1, the date as "%x" in column 2 with showDate, the image
    // Color plus panlark::kMarkedImageOffset when marked. Every entry starts ticked: the list
    // ticks each row it shows. The number of rows, -1 when the query fails.
    int FillMealPlanList(const wxString& sql, const CDbParams& params, int idColumn, panlark::CFillRows& rows,
                         bool showDate);
    // FillMealPlanList with the entries of one meal of one day, in the order they were planned.
    int FillMealPlanDayList(const wxDateTime& day, int mealNumber, panlark::CFillRows& rows);

    // Plans a recipe of the open box on the day: its title and scale as the box holds them now,
    // the box's path, the caller's marked flag (non-zero: marked), colour index and text of what
    // it makes. A recipe the box does not hold is not planned. Failures are not reported.
    void AddRecipeToMealPlan(CRecipeDB& box, const wxDateTime& date, int recipeId, int mealNumber, int marked,
                             int color, const wxString& scaleText);
    // The entry's RecipeID and box file into the record's RecipeID and RecipeBoxFile. 1; -1 when the
    // entry has no recipe (RecipeID not above 0, or no such entry: RecipeID -1, box file empty).
    int GetMealPlanEntryRecipe(long recipeListId, CRecipe& recipe);
    // The entry's recipe as plain text 60 characters wide, read from the entry's box: the window
    // switches to that box when it is not the open one, and always opens the box that was open
    // again at the end. An entry without a recipe, or whose box cannot be opened, gives the text
    // of an empty record.
    wxString GetMealPlanRecipeText(long recipeListId, panlark::IMealPlanWindow& window);
    // Writes an exchange file (.pkx) of every planned recipe from the first to the last day into
    // the folder, named panlark::RecipeFileName of its title (a file of that name is replaced),
    // switching boxes as the entries need and opening the box that was open again at the end.
    // Entries whose box file is missing or whose recipe cannot be read are passed over; a file
    // that cannot be written is reported and the others are still written. Returns 0.
    int WriteMealPlanRecipeFiles(const wxString& folder, const wxDateTime& from, const wxDateTime& to,
                                 panlark::IMealPlanWindow& window);

    // Moves an entry to another day, or to another meal of its day. 1 when the statement ran, -1
    // when not.
    int MoveMealPlanEntry(long recipeListId, const wxDateTime& day);
    int SetMealPlanEntryMeal(long recipeListId, int mealNumber);
    // Removes an entry. 1 when the statement ran, -1 when not.
    int DeleteMealPlanEntry(long recipeListId);
    // The notes of a day; "" when it has none.
    wxString GetDayNotes(const wxDateTime& day);
    // Replaces the notes of a day (empty notes leave no row), in one transaction. 1 when stored,
    // -1 when not (the old notes then stay).
    int SetDayNotes(const wxDateTime& day, const wxString& notes);

    // The pages of the plan (src/data/support/MealPlanPages.cpp): HTML built from the templates
    // "monthcalendar.htm" and "weekcalendar.htm" of the themes folder, which are read into the
    // cached text while it is empty (a file that cannot be read is reported and gives an empty
    // page). Titles and notes are escaped; names of days and months are English.

    // One day's cell: with showHeading the day as "%b %d " and "<BR/>", then each entry in meal
    // order, the title followed by the meal's mark ("(B) ", "(L) ", "(D) ", "(S) "), the notes
    // in italics, then three line breaks. Empty when the query fails.
    wxString BuildDayCellHtml(bool showHeading, const wxDateTime& day);
    // The month page: "@ZV_MONTHYEAR@" as "%B %Y" of the start day, cells "@ZV_DAY1@" ... before
    // the start day's weekday (1 Sunday ... 7 Saturday) empty, then the start day and the days
    // after it, one a cell, up to cell 42 (six weeks; a template of 35 cells shows five).
    wxString BuildMonthCalendarHtml(const wxDateTime& start, wxString& cachedTemplate,
                                    const wxString& themesFolder);
    // The week page: seven columns from the start day, whatever weekday it is: "@ZV_DOW1@" ... as
    // "%A, %b %d", "@ZV_DAY1@" ... the day cells without heading; "@ZV_MONTHYEAR@" as above.
    wxString BuildWeekCalendarHtml(const wxDateTime& start, wxString& cachedTemplate,
                                   const wxString& themesFolder);
    // The list form from the first to the last day: for each day a rule and a heading, a line for
    // each entry ("Breakfast: " and the title, "Notes: " and the notes), then that day's recipes
    // in full, each loaded into the window's current recipe; a recipe that cannot be loaded gives
    // "{Unable to load Recipe Box " and its box file. With the settings' bPageBreak a page break
    // follows every recipe but the last. Afterwards the box that was open is opened again and the
    // result list refilled by recency. Empty when the query fails.
    wxString BuildMealPlanListHtml(const wxDateTime& from, const wxDateTime& to,
                                   panlark::IMealPlanWindow& window, const CApplicationSettings& settings);

private:
    wxString m_shippedSupportPath;
};

// support.csy in the settings' Data folder (CApplicationSettings::GetDataFolder, which already
// ends in "Data"); whether the file exists is not checked.
wxString GetSupportDatabasePath(const wxString& dataFolder);

// The full path of the running program file.
wxString GetProgramFilePath();

namespace panlark
{

// Adds the TotalSugars column to the Nutrients table of a support database that lacks it, and
// fills it for every USDA food (NDB_NO other than '0') whose number the shipped support database
// at shippedSupportPath knows a sugar value for, in one transaction: all of it or nothing. Other
// foods keep an unknown value. 0 when done, -1 when nothing was changed.
int AddTotalSugarsColumn(CADODatabase& support, const wxString& shippedSupportPath);

} // namespace panlark
