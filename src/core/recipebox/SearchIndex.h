#pragma once

#include "core/db/DbValue.h"

#include <wx/string.h>

#include <span>

class CADODatabase;

// The word index of a recipe box: every recipe's searchable texts, folded as the user reads them
// (CaseFolding.h), in an FTS5 table with the trigram tokenizer, so that "contains this text"
// answers from the index instead of reading every recipe. Its rowid is the RecipeID.
//
// Triggers on the indexed columns keep it in step with single edits (marking and rating touch no
// indexed column and stay cheap). A bulk writer (an import batch) may instead leave the recipes it
// changes in the pending table and index them together before its commit, or leave them there to
// be indexed at the next opening; a search reads the pending recipes from their rows, so it is
// complete either way. A box without the index (read-only, made by an older program) is searched
// by reading every recipe.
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
// indexes the recipes it holds, in one transaction (nested in the caller's). True when made or
// already there; false when it could not be made (nothing is then changed).
bool CreateSearchIndex(CADODatabase& box);

// Whether the box has the word index. -1 when that cannot be asked.
int HasSearchIndex(CADODatabase& box);

// At every opening of a box: makes the index when the box has none (an older box) and indexes the
// recipes left pending. A box that cannot be changed (read-only) keeps what it has. True when the
// index is complete.
bool EnsureSearchIndex(CADODatabase& box);

// Indexes the pending recipes and empties the pending table, in one transaction (nested in the
// caller's). True when done (also when nothing was pending or the box has no index).
bool IndexPendingRecipes(CADODatabase& box);

// While it lives, within the caller's transaction, the triggers only note the recipes that change
// as pending; Finish indexes them together. The box's other connections never see the difference:
// the mark is a row written and removed inside the transaction. Without Finish (a failure), the
// destructor removes the mark and the recipes stay pending until the next opening; it must run
// before the commit.
class CBulkIndexing
{
public:
    explicit CBulkIndexing(CADODatabase& box);
    ~CBulkIndexing();
    CBulkIndexing(const CBulkIndexing&) = delete;
    CBulkIndexing& operator=(const CBulkIndexing&) = delete;

    // Ends the bulk mode, before the caller's commit; with indexNow the recipes changed are
    // indexed, otherwise they stay pending until the next opening. True when done.
    bool Finish(bool indexNow = true);

private:
    void End();

    CADODatabase& m_box;
    bool m_active = false;
};

// The SQL condition, on a query over Recipes, that a recipe holds the text (letter case and accents
// folded, every character taken as itself) in at least one of the fields; its values are appended
// to params. With indexed, the box's word index answers a text of three or more folded characters,
// and the pending recipes are read from their rows; otherwise, or for a shorter text, every
// recipe is read. The empty text is in every field that is not null.
wxString ContainsCondition(const wxString& text, std::span<const SearchField> fields, bool indexed,
                           CDbParams& params);

} // namespace panlark
