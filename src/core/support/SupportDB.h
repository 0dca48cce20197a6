#pragma once

#include "core/db/ADODatabase.h"
#include "core/recipe/NutritionInfo.h"
#include "core/recipe/ShownIngredient.h"
#include "core/support/DbName.h"
#include "core/support/FillRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CApplicationSettings;
class CRecipe;
class CRecipeDB;
class CShoppingList;
class CUserPrompt;

namespace panlark
{

class CBoxCheck;
class IMealPlanWindow;
struct CRecipePageRenderer;

// A number field of a food record (CNutritionInfo), as the food-table writers take it.
using NutrientField = NutrientValue CNutritionInfo::*;

// Foods that come with the program have NutrientID values up to kLargestShippedNutrientId; those
// the user creates start at kFirstCustomNutrientId.
inline constexpr int kLargestShippedNutrientId = 100000;
inline constexpr int kFirstCustomNutrientId = 100001;
// Descriptions are cut to this many characters: a rename, and a new food's.
inline constexpr int kMaxNutrientRenameLength = 50;
inline constexpr int kMaxNutrientNameLength = 70;

// A food's two common household measures: their names and the grams one of each weighs.
struct CNutrientMeasures
{
    wxString desc1;
    double weight1 = 0.0;
    wxString desc2;
    double weight2 = 0.0;
};

// The choice lists that are read whole, by name, with their ids (CSupportDB::FillChoiceList).
enum class ChoiceList
{
    Cuisines,
    PrimaryIngredients,
    YieldUnits,
    Measures,
    PrepNotes,
    EmailAddresses,
};

// One row of a recipe's ingredient list as the add-to-shopping-list dialog shows it: its four
// columns as text, the ingredient line's id (the row's item data) and whether its box is ticked.
struct CIngredientListRow
{
    wxString quantity;
    wxString unit;
    wxString item;
    wxString notes;
    int lineId = 0;
    bool ticked = false;
    // The quantity to buy as a number, not rounded as its text may be; without it the text's amount.
    std::optional<double> number;
};

} // namespace panlark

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

protected:
    // The connection keeps the folded keys of a support database of this generation.
    void Opened() override;
    // The check beside the window stops.
    void Closing() override;
    wxString FileNoun() const override { return "the support database"; }

public:
    // Opens the support database at path (connection string "Data Source=" + path), refuses a
    // file that is not one, and makes sure IngredientEquivalents exists. False when it cannot be
    // opened; the error text is kept.
    bool OpenSupportDatabase(const wxString& path);

    // Checks the whole file beside the window (CBoxCheck), as the open box is checked: damage found
    // is known to this connection at once, and nothing more is written to the file. Stopped when
    // the file closes.
    void CheckWholeInBackground();
    // The check of the open file, whose end the window hears of.
    panlark::CBoxCheck& Check() const { return *m_check; }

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
    // column (ApplySugarChanges). 0, also when there is no such food (the record is then
    // unchanged); -1 when the query fails (likewise).
    int LoadNutrientRecord(int nutrientId, CNutritionInfo* record);
    // Writes the record's description, measure names and number columns into the row of the id
    // given (not the record's own NutrientID); NutrientID and NDB_NO are never written, an
    // empty text or unknown value is stored as null. 0, also when there is no such food (nothing
    // is written); -1 when the write failed (the row keeps its values).
    int SaveNutrientRecord(int nutrientId, const CNutritionInfo* record);
    // Writes only the given number fields of the record into the row of the id, in one statement;
    // the other columns keep what they hold. 0, also when there is no such food or no field is
    // given; -1 when the write failed.
    int SaveNutrientValues(int nutrientId, const CNutritionInfo& record,
                           const std::vector<panlark::NutrientField>& fields);

    // The foods whose description holds the text anywhere ("%" and "_" match only themselves,
    // letter case as the column compares), by description: the description as text, NutrientID
    // as id. Replaces the rows. The number of rows, -1 when the query fails.
    int FindNutrients(panlark::CFillRows& rows, const wxString& text);
    // A food's new description, cut to kMaxNutrientRenameLength characters. 0; -1 when not stored.
    int RenameNutrient(int nutrientId, const wxString& description);
    // A food's two common measures, the grams stored to two decimals. 0; -1 when not stored.
    int SetNutrientMeasures(int nutrientId, const panlark::CNutrientMeasures& measures);
    // The id the next food the user creates gets: one above the larger of the table's largest id
    // and the largest ever given, at least kFirstCustomNutrientId. -1 when it cannot be read.
    long NextCustomNutrientId();
    // Creates a food of the user's: the description trimmed and cut to kMaxNutrientNameLength,
    // NDB_NO "0", every value unknown, the measures when given, and the ingredient-master entry
    // masterId linked to it, all in one transaction. The new NutrientID, -1 when nothing was stored.
    int CreateCustomNutrient(const wxString& description, int masterId,
                             const panlark::CNutrientMeasures* measures);
    // Deletes a food the user created (NutrientID above kLargestShippedNutrientId); links to it
    // stay and name no food, and its id is never given again. 1 when deleted; 0 for a shipped
    // food or none of that id (nothing deleted); -1 when the write failed.
    int DeleteCustomNutrient(int nutrientId);

    // The update the program ships in the data folder's Data folder for support databases of
    // earlier days: it adds the Nutrients table's TotalSugars column and fills it for the USDA foods.
    static constexpr const char* kSugarChangesFileName = "SugarChanges.upd";
    // Support databases of earlier days lack the TotalSugars column. When it is missing, tells the
    // user the sugar values are being imported and has the sugar update file run (the runner
    // below), once for this connection; when the file did not add it, the column is added with
    // every value unknown. 0 when the column is there (now), -1 when it is not.
    int ApplySugarChanges();
    // What runs a file of SQL statements of the data folder on this database (the main window's
    // RunSqlFile); without one, an older database gets the column with every value unknown.
    void SetSqlFileRunner(std::function<int(const wxString& fileName)> runner)
    {
        m_runSqlFile = std::move(runner);
    }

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

    // --- Keywords, categories and the choice lists -------------------------------------------
    // The fills append rows for a control (controls/ControlFill.h puts them in at positions 0, 1
    // ... ahead of what the control holds, without emptying it).

    // Every category by name: text CategoryName, id CategoryID. The number of categories, -1 when
    // the query fails.
    int FillCategoryList(panlark::CFillRows& rows);
    // The keywords by name (all, or only group 'Custom') with their ids, then the settings'
    // non-empty custom tags with id 0. Each tag is trimmed in the settings themselves; a tag
    // equal to a keyword is listed twice. The number of keyword rows (tags not counted); -1, and
    // no tags either, when the query fails.
    int FillKeywordCombo(panlark::CFillRows& rows, bool customOnly, CApplicationSettings& settings);
    // The keywords of one group (the trimmed group name compared whole, letter case ignored), with
    // id 0. 0, or -1 when the query fails.
    int FillKeywordGroupList(panlark::CFillRows& rows, const wxString& group);
    // Every main ingredient, or every cuisine, in the table's own order, as children of the browse
    // tree's root item of that kind: id 1 for main ingredients, 2 for cuisines, which tells the
    // browse page the kind chosen. The number of rows, -1 when the query fails.
    int FillPrimaryIngredientTree(panlark::CFillRows& rows);
    int FillCuisineTree(panlark::CFillRows& rows);
    // One of the choice lists, ordered by name: the name as text, the row's id.
    // The number of rows, -1 when the query fails.
    int FillChoiceList(panlark::ChoiceList list, panlark::CFillRows& rows);
    // The id of the category of that name (trimmed, letter case ignored); a new category, with the
    // largest id plus one, when there is none. -1 when the database is not open or nothing could
    // be read or stored.
    int GetCategoryId(const wxString& name);

    // --- The ingredient master and gram equivalents ------------------------------------------

    // Replaces the list by every ingredient keyword with its id, longest first (equal lengths by
    // keyword), so that "brown sugar" is met before "sugar". The number of keywords; -1 when the
    // query fails, the list then empty.
    int LoadIngredientKeywords(panlark::CFillRows& keywords);
    // The entry whose keyword the item name contains: the first of the keywords, in their order,
    // that is not blank and occurs in the name, both compared trimmed and in lower case. Walk the
    // longest-first list of LoadIngredientKeywords (CAppContext::IngredientKeywords), never a
    // control's order. The entry's id, its department (empty when it has none) in dept; -1 and
    // "Unassigned" when nothing matched.
    int LookupIngredientMaster(const wxString& itemName, wxString& dept, const panlark::CFillRows& keywords);
    // Replaces every entry of the keyword (letter case ignored) by one new entry with the largest
    // id plus one, which it returns; the gram equivalents of the replaced entries move to it. The
    // keyword and department are stored with at most 50 characters, the unit with 20. -1 when
    // nothing was changed.
    int SetIngredientMasterEntry(const wxString& keyword, int nutrientId, const wxString& dept,
                                 const wxString& unitOfPurchase);
    // Every entry by keyword: text the keyword, sub-items unit of purchase and department, id the
    // entry's ID, image 0. The number of entries, -1 when the query fails.
    int FillIngredientMasterList(panlark::CFillRows& rows);
    // The keyword, unit of purchase and department of the entry of that ID. False when there is
    // no such entry or the query fails.
    bool ReadIngredientMasterEntry(int id, wxString& keyword, wxString& unitOfPurchase, wxString& dept);
    // Gives the entry of that ID the texts, cut as SetIngredientMasterEntry cuts them; its nutrient
    // link and gram equivalents stay. 1 when changed, 0 when there is no such entry, -1 when the
    // write failed (the entry keeps its texts).
    int UpdateIngredientMasterEntry(int id, const wxString& keyword, const wxString& unitOfPurchase,
                                    const wxString& dept);
    // Deletes the entry of that ID with its gram equivalents, which would otherwise pass to the
    // next entry given the same ID. 1 when deleted, 0 when there is no such entry, -1 when the write
    // failed (nothing deleted).
    int DeleteIngredientMasterEntry(int id);
    // The distinct departments, or units of purchase, sorted (an empty one first), with id 0.
    // The number of values, -1 when the query fails.
    int FillDepartmentCombo(panlark::CFillRows& rows);
    int FillUnitOfPurchaseCombo(panlark::CFillRows& rows);
    // The handheld ingredient list: root INGREDIENTS, then per entry in keyword order the
    // elements ID, K, DEPT, U, NID, with the exchange file's tilde codes in the three texts.
    // Empty when the query fails.
    wxString GetIngredientListXml();

    // Stores the grams of one unit (at most 20 characters) of an entry, replacing its earlier
    // value for that unit in any letter case. 0; -1 when nothing was changed (a longer unit is
    // refused).
    int SetGramsInOneUnit(int entryId, const wxString& unit, double grams);
    // The grams of one unit of an entry, the unit's letter case ignored; -1.0 when none is stored.
    double GetGramsInOneUnit(int entryId, const wxString& unit);
    // One row per stored unit of the entry, "1 <unit> = <grams, whole> grams", id the grams in
    // hundredths (cut to a whole number). They belong at the end of a box that already holds the
    // food's own weights. 0, or -1 when the query fails.
    int FillEquivalentsCombo(panlark::CFillRows& rows, int entryId);
    // One row per stored unit of the keyword's entry, "<unit> = <grams, whole> g", id the
    // equivalent's ID. The number of rows; -1 when the keyword has no entry, the query fails or
    // no unit is stored.
    int FillEquivalentsListForKeyword(panlark::CFillRows& rows, const wxString& keyword);

    // --- The shopping-list table --------------------------------------------------------------
    // Writers that add several rows do so in one transaction; a row that cannot be stored is
    // left out and the rest go on.

    // Stores one row with these values. 0, or -1 when it was not stored.
    int InsertShoppingListItem(int shoppingListId, const wxString& textQty, double qtyToBuy,
                               const wxString& unitOfMeasure, const wxString& itemName, const wxString& notes,
                               const wxString& recipeTitle, int ingredientLineId, int recipeId,
                               int ingredientMasterId, const wxString& cookbookFile, const wxString& dept);
    // Refills the list with one line per row, ordered by department, master entry and item
    // (descending). A row stored "Unassigned" shows its master entry's department now. The
    // number of rows (the list keeps the first CShoppingList::kMaxLines); -1 when the query
    // fails, the list then empty.
    int LoadShoppingList(CShoppingList& list);
    // Refills the list as LoadShoppingList does, with each row's department and master entry as
    // the table holds them: what a shopping-list file keeps, so that the file read back gives the
    // table's rows again.
    int LoadStoredShoppingList(CShoppingList& list);
    // Refills the list with one line per unit, item and department (letter case ignored), ids -1:
    // the numbers added up, ranges end by end, and the rows' notes, each once; an amount in words
    // is never added up but stays a line of its own after the item's, with its notes. The number
    // of lines, -1 when the query fails.
    int LoadConsolidatedShoppingList(CShoppingList& list);
    // When the list holds lines, asks whether to clear it; on OK empties the table and the list (a
    // table that refuses keeps both, and the user is told why). Returns 0.
    int ClearShoppingList(CShoppingList& list, CUserPrompt& prompt);
    // Adds every line of a recipe (headings too): its amount at the scale (0 counts as 1) as the
    // recipe shows it and its number times the scale, with the recipe's title, ids and box file
    // and the master entry's department. The recipe is
    // read from its box file through a connection of this call's own; the open box stays as it
    // is. 0; -1, adding nothing, when the box cannot be opened or lacks the recipe; -2 when the table
    // refused lines (the cause is the database's last failure).
    int AddRecipeToShoppingList(int recipeId, const wxString& recipeBoxFile, double scale,
                                const panlark::CFillRows& keywords);
    // Adds the ticked rows of a recipe's ingredient list: the quantity text as listed with the
    // row's number, the unit cut to 10 characters, the item (trimmed) to 50, the notes to 64;
    // boxFile is the open box's path. The number of ticked rows
    // the table refused (0 when all were stored); -1 when the table cannot be written.
    int AddCheckedLinesToShoppingList(const wxString& recipeTitle, int recipeId,
                                      const std::vector<panlark::CIngredientListRow>& rows,
                                      const wxString& boxFile, const panlark::CFillRows& keywords);

    // --- The meal plan -----------------------------------------------------------------------
    // An entry of RecipeList is one recipe planned for one meal of one day (panlark::MealNumber),
    // named by its RecipeID and the full path of its box's file, or the notes of a day. Days are
    // stored as ISO dates without a time.

    // Appends one row per entry of a RecipeList query that returns Title, Color, Marked,
    // ScaleToMakeText, RecipeDate when showDate is set, and the item data at idColumn (the
    // callers' queries begin with RecipeListID, idColumn 0): the title as text, "[" +
    // ScaleToMakeText + "]" in column 1 (nothing for an entry without a scale text: a recipe
    // without a yield), the date as "%x" in column 2 with showDate, the image Color plus
    // panlark::kMarkedImageOffset when marked. Every entry starts ticked: the list
    // ticks each row it shows. The number of rows, -1 when the query fails.
    int FillMealPlanList(const wxString& sql, const CDbParams& params, int idColumn, panlark::CFillRows& rows,
                         bool showDate);
    // FillMealPlanList with the entries of one meal of one day, in the order they were planned.
    int FillMealPlanDayList(const wxDateTime& day, int mealNumber, panlark::CFillRows& rows);

    // Plans a recipe of the open box on the day: its title and scale as the box holds them now
    // (scale 1 for a recipe without a yield), the box's path, the caller's marked flag (non-zero:
    // marked), colour index and text of what it makes. A recipe the box does not hold is not
    // planned. False when the entry could not be stored (the cause is the database's last failure);
    // the caller tells the user.
    bool AddRecipeToMealPlan(CRecipeDB& box, const wxDateTime& date, int recipeId, int mealNumber, int marked,
                             int color, const wxString& scaleText);
    // The entry's RecipeID and box file into the record's RecipeID and RecipeBoxFile. 1; -1 when the
    // entry has no recipe (RecipeID not above 0, or no such entry: RecipeID -1, box file empty).
    int GetMealPlanEntryRecipe(long recipeListId, CRecipe& recipe);
    // The entry's recipe as plain text 60 characters wide, read from the entry's box: the window
    // switches to that box when it is not the open one, and always opens the box that was open
    // again at the end. An entry without a recipe, or whose box cannot be opened, gives the text
    // of an empty record.
    wxString GetMealPlanRecipeText(long recipeListId, panlark::IMealPlanWindow& window,
                                   const panlark::CLineDisplay& display = {});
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

    // --- The pages of the meal plan ----------------------------------------------------------
    // HTML built from the templates "monthcalendar.htm" and "weekcalendar.htm" of the themes
    // folder, which are read into the cached text while it is empty (a file that cannot be read
    // is reported and gives an empty page). Titles and notes are escaped; names of days and months
    // are English.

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
    // in full, each loaded into the window's current recipe and rendered by the view's renderer
    // (the themed page of the settings' theme with the application links); a recipe that cannot
    // be loaded gives "{Unable to load Recipe Box " and its box file. With the pages' pageBreak a
    // page break follows every recipe but the last. Afterwards the box that was open
    // is opened again and the result list refilled by recency. Empty when the query fails.
    wxString BuildMealPlanListHtml(const wxDateTime& from, const wxDateTime& to,
                                   panlark::IMealPlanWindow& window,
                                   const panlark::CRecipePageRenderer& pages);

private:
    std::function<int(const wxString& fileName)> m_runSqlFile;
    bool m_sugarChangesTried = false;
    std::unique_ptr<panlark::CBoxCheck> m_check;

    // Stores one row that came from a recipe under a new id, with the item's master entry and
    // department. 0, or -1 when it was not stored.
    int InsertRecipeLine(const wxString& textQty, double qty, const wxString& unit, const wxString& item,
                         const wxString& notes, const wxString& recipeTitle, int lineId, int recipeId,
                         const wxString& boxFile, const panlark::CFillRows& keywords);
    // LoadShoppingList (shown: the departments as the page shows them) and LoadStoredShoppingList.
    int LoadShoppingListRows(CShoppingList& list, bool shown);
};

// support.csy in the settings' Data folder (CApplicationSettings::GetDataFolder, which already
// ends in "Data"); whether the file exists is not checked.
wxString GetSupportDatabasePath(const wxString& dataFolder);
// Whether a folder is a data folder ("My Panlark Recipes"): its Data folder holds support.csy.
bool HoldsSupportDatabase(const wxString& myRecipesFolder);

// The full path of the running program file.
wxString GetProgramFilePath();

namespace panlark
{

} // namespace panlark
