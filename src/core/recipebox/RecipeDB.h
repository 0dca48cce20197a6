#pragma once

#include "core/db/ADODatabase.h"
#include "core/support/DbName.h"
#include "core/support/FillRow.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CApplicationSettings;
class CCategoryCollection;
class CIngredientCollection;
class CRecipe;
class CStoredRecipe;
class CSupportDB;

namespace panlark
{
class CBoxCheck;
class CSideFiles;
class CBoxReader;
class CSearchIndexer;
class IMealPlanWindow;
struct CRecipePageRenderer;
} // namespace panlark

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

protected:
    // A box of this program's generation keeps its folded keys and word index up to date through
    // every write of the connection (BoxSchema.h); an older one is left as it is until upgraded.
    void Opened() override;
    // The word index's builder, the readers beside the window and the check stop, and the box goes
    // back to its rollback journal.
    void Closing() override;
    // A box not known whole that nothing was written to keeps the files beside it as they were.
    void Closed() override;
    bool MayPlayLogOnClose() const override;
    // The builder lets the window's connection go first: it ends its transaction early and begins
    // no other until the window's wait has ended.
    void Waiting(std::chrono::steady_clock::duration waited) override;
    void WaitEnded() override;
    wxString FileNoun() const override { return "the recipe box"; }

public:
    // Whether the box is known whole: its check found it so since it opened, or the opener took it
    // as whole (the record of its last check, or a check of its own), and no damage was found since.
    // Until it is, nothing of the program's own writes to it: no upkeep (BringUpToDate), no word
    // index, no change of its journal's mode, no day a recipe was viewed. The cook's edits are
    // written as any.
    bool IsKnownWhole() const { return m_knownWhole && !FoundDamage(); }
    // The box is known whole: its upkeep is done now, the days recipes were viewed meanwhile are
    // stored, and the word index is built beside the window when that was asked for. True when the
    // upkeep folded keys other programs had left stale: lists filled before are in another order.
    bool TakeAsWhole();
    // On the window's thread, once the check beside the window has ended: a box it found whole is
    // taken as whole (TakeAsWhole), and what that returns is returned.
    bool CheckEnded();
    // Whether the program's own writes to the box began since it opened (it was taken as whole,
    // whatever was found since).
    bool OwnWritesBegan() const { return m_knownWhole; }
    // The program's own upkeep of the open box: its version row, its indexes as the layout has
    // them, the keys other programs left stale, the word index (made when missing), and the
    // connection's keeping of both. The number of rows whose keys were folded; -1 when some of it
    // could not be done (a read-only box).
    int BringUpToDate();
    // Records the day the recipe was viewed (LastViewed): now when the box is known whole, else
    // once it is; not at all when it is found damaged or closed first.
    void NoteViewed(int recipeId, const wxDateTime& day);
    // Notes the files beside the box file (its write-ahead log and the log's index) before the box
    // is opened: a box not known whole that nothing was written to puts them back as they were once
    // it closes (panlark::CSideFiles).
    void NoteSideFiles();

    // While the box stays open: the recipes it holds pending are indexed beside the window
    // (CSearchIndexer), from the moment it is known whole and after every bulk write that leaves
    // more (NoteRecipesPending), the box keeping a write-ahead log meanwhile, so that the builder's
    // steps never hold up the window's reads. For the box the window works on; others leave their
    // recipes pending.
    void BuildIndexInBackground();
    // A bulk write committed recipes pending: the builder indexes them, when the box has one.
    void NoteRecipesPending();
    // The builder of the word index, whose progress the window shows.
    panlark::CSearchIndexer& Indexer() const { return *m_indexer; }
    // Reads this box beside the window, on connections of its own; stopped when the box closes.
    panlark::CBoxReader& Reader() const { return *m_reader; }
    // Whether the box keeps a write-ahead log (while the word index is built beside the window):
    // another connection's reading then never holds up this one's writes.
    bool KeepsWriteAheadLog() const { return m_writeAheadLog; }

    // Checks the whole file beside the window (CBoxCheck), once it is open, in the journal's mode the
    // box has: damage found is known to this connection, and to those beside the window, at once,
    // and nothing more is written to the file. The window calls CheckEnded once it has ended.
    void CheckWholeInBackground();
    // The check of the open box, whose state the window shows.
    panlark::CBoxCheck& Check() const { return *m_check; }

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
    // order, numbered 1, 2, 3 ... whatever their stored order; at most 400 rows are read. A line's
    // amount is its stored quantity text where the stored number stands for that text
    // (StoredTextAmount), else the number written in 32nds; a text in words (CAmount) is kept as
    // stored, its number the first it holds. The number of rows the query gave, -1
    // when it failed (the collection is then empty).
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

    // --- Queries and updates of single recipes and lines (RecipeQueries.cpp) ---

    // Appends one row per record of a recipe query: the Title as text, the column at idColumn as
    // id, as image the Color, plus 7 when Marked, and TasteRating as whole stars in sub-item 1. A
    // query without Color, Marked or TasteRating gives image 0 and rating "0". The list is not
    // emptied first. The number of rows, which the results page shows as its recipe count; -1
    // when the query fails (nothing appended).
    int FillRecipeList(const wxString& sql, const CDbParams& params, int idColumn, panlark::CFillRows& rows);
    // The list image of a recipe as FillRecipeList gives it: 0 when there is no such recipe or
    // the box is not open, -1 when the query fails.
    int GetRecipeColorMarked(int recipeId);
    // Deletes the recipe with its ingredient lines and their nutrient links, in one transaction,
    // then the meal-plan entries and shopping-list lines of the support database that name this
    // recipe of this box file. 0, or -1 when the recipe could not be deleted (the meal plan and the
    // shopping list are then untouched).
    int DeleteRecipe(int recipeId, CADODatabase& support);
    // Replaces the keywords with the box's NutrientKeyword texts, longest first; left empty when
    // the box has no such table. Returns 0.
    int LoadNutrientKeywords(std::vector<wxString>& keywords);
    // Stores an edited ingredient line (the quantity with six decimals). 0, or -1 when the box
    // refused it.
    int UpdateIngredientLine(int lineId, const wxString& textQty, const wxString& measure,
                             const wxString& name, bool heading, double quantity, const wxString& prepNotes);
    // Sets a Recipes column of every selected recipe of the result list to the value, in one
    // transaction; a column of another table changes nothing. 0, or -1 when the box refused a
    // change (none of them is then kept).
    int SetFieldOfSelectedRecipes(panlark::CDbName column, const wxString& value,
                                  const std::vector<long>& selectedIds);
    // Appends the different values of a Recipes column (an empty text for the recipes without
    // one). The number appended; 0 when the query fails or the column is not one of Recipes.
    int GetDistinctValues(panlark::CDbName column, std::vector<wxString>& values);
    // Marks or unmarks a recipe of the given box file: here when it is this box's file, else in the
    // main window's box switched to that file and back again by the window's Open operation.
    // Returns 0.
    int SetMarked(bool marked, int recipeId, const wxString& boxPath, panlark::IMealPlanWindow& window);
    // Removes the nutrient links of an ingredient line. 0, or -1 when the box refused it.
    int DeleteLineNutrients(int lineId);
    // The page of every marked recipe, by title, for printing: each loaded with its lines into one
    // record, so that the printed cards' counters run on from recipe to recipe, and rendered by
    // the view's renderer (CRecipe::ToHtml with the three layout values, the settings' theme and
    // the application links); with the pages' pageBreak a page break between recipes. The empty text when
    // none is marked or the query fails.
    wxString RenderMarkedRecipes(int mode, bool nutrition, int spare,
                                 const panlark::CRecipePageRenderer& pages);
    // The title, instructions and yield text of a recipe, for its one-page printout. 1 when read;
    // -1 when there is no such recipe or it cannot be read, the texts then unchanged.
    int GetRecipeBrief(int recipeId, wxString& title, wxString& instructions, wxString& yieldText);
    // Replaces the lines with the recipe's ingredient lines in IngredientLinesID order, each as its
    // quantity text, measure and name joined by blanks. The index of the last line: the count
    // minus 1, -1 for none or when the query fails.
    int GetIngredientLinesBrief(int recipeId, std::vector<wxString>& lines);
    // Sets the scale of the main window's current recipe and stores it (six decimals). 0, or -1 when
    // the box refused it (the record then keeps the multiple it had).
    int SetScale(double scale, CRecipe& currentRecipe);

    // --- Duplicate elimination (Duplicates.cpp) ---
    // Each runs in one transaction (nested in the caller's). Copies are found by exact equality
    // (letter case ignored, as everywhere in the box; a missing text equals the empty one). Two
    // recipes are copies when their titles, their whole instructions and their ingredient lines
    // (CIngredientCollection::DuplicateKey) are the same; an import refuses a copy by this rule.

    // Removes the copies (as above) that lose nothing: a copy goes only when another that stays
    // holds every value it holds (CStoredRecipe::HoldsAllOf; its picture the same file, or none).
    // Where one holds all the others hold, it stays, whatever its id; of exact copies the smallest
    // id stays; copies that each hold something the others lack all stay. Given the support
    // database, its meal-plan entries and shopping-list lines that named a copy removed name the
    // recipe kept. A removed copy's picture file goes when no recipe of the box names it any more.
    // 0, with the count of recipes removed in removedCount and of copies left because they differ
    // in keptCount when given; -1 when the duplicates cannot be looked for (nothing changed).
    int EliminateDuplicateRecipes(CADODatabase* support = nullptr, int* removedCount = nullptr,
                                  int* keptCount = nullptr);
    // The ids of the recipes with this title and these whole instructions, smallest first; false
    // when the query failed.
    bool RecipesTitledAs(const wxString& title, const wxString& instructions, std::vector<int>& ids);
    // The stored lines of a recipe as CIngredientCollection::DuplicateKey gives them; false when
    // they could not be read.
    bool StoredLinesKey(int recipeId, wxString& key);
    // Leaves each ingredient line only its newest nutrient link. 0; -1 as above.
    int EliminateDuplicateNutrientLinks();
    // Removes the lines that repeat an earlier line of the same recipe under the same heading (same
    // name, measure, quantity text and preparation note) with their nutrient links. 0; -1 as above.
    int EliminateDuplicateIngredientLines();
    // The same in one recipe. 0; -1 when its lines could not be read or deleted (none is then).
    int DeleteRepeatedLines(int recipeId);
    // Removes the copies of a recipe (same title, instructions and lines) other than the one to
    // keep, which must have this title and these instructions; each copy removed, as (its id, the
    // id kept), is added to removed when given. Returns 0.
    int DeleteDuplicatesOf(int keepId, const wxString& title, const wxString& instructions,
                           std::vector<std::pair<int, int>>* removed = nullptr);
    // Removes a recipe with its ingredient lines and their nutrient links, in one transaction; the
    // meal plan and the shopping list are not touched. 0, or -1 when nothing was removed.
    int DeleteRecipeRows(int recipeId);
    // Removes the nutrient links of a line other than the one to keep. Returns 0.
    int DeleteOtherNutrientLinks(int lineId, int keepLinkId);
    // The id of the first line of the recipe with these four values; -1 when there is none.
    int FirstIdenticalLine(int recipeId, const wxString& name, const wxString& measure,
                           const wxString& textQty, const wxString& prepNotes);
    // Removes the recipe's other lines with these four values, and their nutrient links.
    // Returns 0.
    int DeleteOtherIdenticalLines(int keepLineId, int recipeId, const wxString& name, const wxString& measure,
                                  const wxString& textQty, const wxString& prepNotes);

private:
    // EliminateDuplicateRecipes on one group of recipes of the same title and instructions: removes
    // the copies another of the group holds, adding (gone, kept) to removed and the gone copies'
    // picture names to pictures. The number of copies left because they differ.
    int RemoveCopiesHeldElsewhere(const std::vector<int>& ids, std::vector<std::pair<int, int>>& removed,
                                  std::vector<wxString>& pictures);
    // Whether the keeper's picture is the copy's: the copy has none, or the same name, or a file of
    // the same bytes.
    bool HoldsPictureOf(const CStoredRecipe& keeper, const CStoredRecipe& copy) const;
    wxString m_databasePath;
    std::unique_ptr<panlark::CSearchIndexer> m_indexer;
    std::unique_ptr<panlark::CBoxReader> m_reader;
    std::unique_ptr<panlark::CBoxCheck> m_check;
    // The box keeps a write-ahead log from now until it closes; true when it does.
    bool KeepWriteAheadLog();
    // The builder begins on the pending recipes.
    void StartIndexing();

    // The builder works while the box is open, once it is known whole.
    bool m_buildingIndex = false;
    // This connection turned the write-ahead log on, and turns it off as it closes.
    bool m_writeAheadLog = false;
    // Taken as whole since the box opened (TakeAsWhole), damage found since or not.
    bool m_knownWhole = false;
    // The days recipes were viewed while the box was not yet known whole, by recipe id.
    std::map<int, wxDateTime> m_viewed;
    std::unique_ptr<panlark::CSideFiles> m_sideFiles;
    // Computed as the box closes: its log stays as it is, and its side files are put back once it
    // has closed.
    bool m_putBackSideFiles = false;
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
