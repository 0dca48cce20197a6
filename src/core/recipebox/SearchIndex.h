#pragma once

#include "core/db/DbValue.h"

#include <wx/string.h>

#include <atomic>
#include <iterator>
#include <limits>
#include <memory>
#include <span>
#include <vector>

class CADODatabase;
struct sqlite3_value;

// The word index of a recipe box: every recipe's searchable texts, folded as the user reads them
// (CaseFolding.h), in an FTS5 table with the trigram tokenizer, so that "contains this text"
// answers from the index instead of reading every recipe. Its rowid is the RecipeID.
//
// Triggers on the indexed columns note every recipe whose texts change as pending, in plain SQL, so
// that any SQLite tool can still write to the box. On the program's own connections
// (KeepSearchIndexed) a recipe noted is indexed at once; a bulk writer (an import batch) may instead
// leave the recipes it changes pending and index them together before its commit, or later. A
// search reads the pending recipes from their rows, so it is complete either way. A box without the
// index (read-only, made by an older program) is searched by reading every recipe.
namespace panlark
{

// The texts of a recipe a word can be looked for in: the index's columns.
enum class SearchField
{
    Title,
    Tags, // AllCategoriesText
    Instructions,
    Cuisine,
    MainIngredient,  // PrimaryIngredient
    IngredientNames, // the names of the ingredient lines, one line apart
    IngredientsText, // AllIngredientsText
};

inline constexpr SearchField kAllSearchFields[] = {
    SearchField::Title,           SearchField::Tags,           SearchField::Instructions,
    SearchField::Cuisine,         SearchField::MainIngredient, SearchField::IngredientNames,
    SearchField::IngredientsText,
};

// A text shorter than this, once folded, is looked for by reading the rows: the trigram index
// holds runs of three characters.
inline constexpr size_t kShortestIndexedText = 3;

// Makes the index, its pending table and its triggers in a box that has the recipe tables, and
// notes the recipes it holds as pending for the builder, in one transaction (nested in the caller's). True
// when made or already there; false when it could not be made (nothing is then changed).
bool CreateSearchIndex(CADODatabase& box);

// Removes the index, its pending table and its triggers, in one transaction (nested in the
// caller's). True when done or when there was none.
bool DropSearchIndex(CADODatabase& box);

// Whether the box has the word index. -1 when that cannot be asked.
int HasSearchIndex(CADODatabase& box);

// On this connection, for as long as it is open: a recipe noted as pending is indexed at once,
// except in bulk mode. False when SQLite refused.
bool KeepSearchIndexed(CADODatabase& box);

// At every opening of a box: makes the index when the box has none (an older box), its recipes then
// left pending, and brings the index's settings up to date. Indexes nothing itself: the recipes left
// pending are indexed beside the window (CSearchIndexer). A box that cannot be changed (read-only)
// keeps what it has. True when the index is usable.
bool EnsureSearchIndex(CADODatabase& box);

// Indexes every pending recipe and takes them off the pending table, in one transaction (nested in
// the caller's). 0 when done (also when the box has no index); -1 when it failed.
int IndexPendingRecipes(CADODatabase& box);

// The index's rows of some pending recipes, read apart from the transaction that stores them: the
// builder reads a step's rows on a connection of its own while it stores the step before
// (CSearchIndexer).
class CPendingIndexRows
{
public:
    // The rowid and the index's columns.
    static constexpr int kValuesPerRow = 1 + static_cast<int>(std::size(kAllSearchFields));
    // Reads from the lowest pending id on.
    static constexpr long long kFromTheStart = std::numeric_limits<long long>::min();

    // Reads the rows of the first `most` recipes pending above `after`, as the box stands now; once
    // `enough` is set (when given), no recipe after the one under way. False when it failed
    // (nothing is then held), with SQLite's result code in errorCode.
    bool Read(CADODatabase& box, long long after, int most, int& errorCode,
              const std::atomic<bool>* enough = nullptr);
    // No recipe was pending above `after`.
    bool Empty() const { return m_last == m_after; }
    // The highest id read: the next step reads above it.
    long long Last() const { return m_last; }

private:
    friend int StorePendingIndexRows(CADODatabase& box, const CPendingIndexRows& rows,
                                     const std::atomic<bool>& enough, bool& cutShort, int& errorCode);
    void Clear();

    // kValuesPerRow values of each recipe the box holds; a recipe pending and gone has none.
    struct FreeValue
    {
        void operator()(sqlite3_value* value) const;
    };
    std::vector<std::unique_ptr<sqlite3_value, FreeValue>> m_values;
    long long m_after = kFromTheStart;
    long long m_last = kFromTheStart;
};

// One step of building the index beside the window, within the caller's transaction: stores the
// rows read and takes their recipes (every id above the one they were read after, up to the highest
// read) off the pending table. The rows must show the box as it stands: no other connection may
// have written since they were read. Once `enough` is set (the window wants the box), no row is
// stored after the one under way, and only the recipes up to the last one stored are taken off:
// cutShort then says so. The number of recipes taken off; -1 when it failed, with SQLite's result
// code in errorCode.
int StorePendingIndexRows(CADODatabase& box, const CPendingIndexRows& rows, const std::atomic<bool>& enough,
                          bool& cutShort, int& errorCode);

// The number of recipes pending; 0 when the box has no index, -1 when it cannot be counted.
long long PendingRecipes(CADODatabase& box);
// Whether any recipe is pending, without counting them (a box of a million pending answers at once).
bool AnyRecipePending(CADODatabase& box);

// While recipes are indexed step by step, the index merges its segments only when told: no write
// merges any, not a little at each write nor a whole level within one (settings the index keeps in
// the file), and MergeIndexSegments merges the levels that hold many segments, in bounded steps.
// The end of the bulk puts the index's own merging back, which merges a level a little at every
// write only once it holds as many segments as the bulk let a level hold: no write of the window
// finds a level the bulk filled to merge. False when SQLite refused.
bool BeginBulkIndexMerging(CADODatabase& box);
bool EndBulkIndexMerging(CADODatabase& box);
// Whether a bulk was cut short (the program stopped) and left the index's own merging off.
bool IndexLeftInBulkMerging(CADODatabase& box);
// Merges segments of the index, writing about `pages` pages (a word's list of recipes is merged
// whole), in one statement: within the caller's transaction, or in one of its own. The rows of the
// index it wrote or took away, about one a page: 0 when there was nothing to merge; -1 when it
// failed.
int MergeIndexSegments(CADODatabase& box, int pages);

// The index's query (MATCH) for the recipes that may hold the text, folded: they hold every run of
// three characters of it. Empty for a text shorter than that.
wxString WordIndexQuery(const wxString& text);

// While it lives, within the caller's transaction, the recipes that change are only noted as
// pending; Finish indexes them together. The mark is a row of the connection's own temporary table. Without
// Finish (a failure), the destructor removes the mark and the recipes stay pending until the next opening; it
// must run before the commit.
class CBulkIndexing
{
public:
    enum class BulkWrites
    {
        Any,
        // Only new recipes are added, with ids above every recipe's the box holds, and their lines
        // (an import): they are noted together at the end instead of row by row. Changes to other
        // recipes are still noted as they are made.
        NewRecipes,
    };

    explicit CBulkIndexing(CADODatabase& box, BulkWrites writes = BulkWrites::Any);
    ~CBulkIndexing();
    CBulkIndexing(const CBulkIndexing&) = delete;
    CBulkIndexing& operator=(const CBulkIndexing&) = delete;

    // Ends the bulk mode, before the caller's commit; with indexNow the recipes changed are
    // indexed, otherwise they stay pending for the builder (CSearchIndexer). True when done; false when the
    // caller's transaction must be taken back.
    bool Finish(bool indexNow = true);

private:
    void End();

    CADODatabase& m_box;
    bool m_active = false;
    // The connection's indexing trigger was set aside for the bulk mode.
    bool m_indexingNow = false;
    // The box's triggers of the inserts were set aside (BulkWrites::NewRecipes): the recipes above
    // this id are noted at the end.
    bool m_insertsAside = false;
    long long m_newAbove = 0;
    bool m_failed = false;
};

// The SQL condition, on a query over Recipes, that a recipe holds the text (letter case and accents
// folded, every character taken as itself) in at least one of the fields; its values are appended
// to params. With indexed, the box's word index answers a text of three or more folded characters,
// and the pending recipes are read from their rows; otherwise, or for a shorter text, every
// recipe is read. The empty text is in every field that is not null.
wxString ContainsCondition(const wxString& text, std::span<const SearchField> fields, bool indexed,
                           CDbParams& params);

} // namespace panlark
