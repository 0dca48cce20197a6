#pragma once

#include <wx/string.h>

#include "core/exchange/NutrientLinkRule.h"
#include "core/recipe/RecipeSaveBatch.h"
#include "core/recipebox/StoredRecipe.h"

#include <chrono>
#include <memory>
#include <vector>

class CADODatabase;
class CDbTransaction;
class CRecipe;
class CRecipeDB;

namespace panlark
{

class CBulkIndexing;
class IImportProgress;

// The box keeps a line's measure, name and note to their widths: one sentence for each text of the
// recipe it will cut, naming the recipe, the field and the text.
std::vector<wxString> CutIngredientTexts(const CRecipe& recipe);

// Stores the recipes of an import in batches: each recipe lands whole or not at all (a save of a
// CRecipeSaveBatch), and a batch of them is committed in one larger transaction, which is what
// makes an import of many thousands fast. A recipe counts as imported once its batch is committed;
// a batch is committed when it is full, on Commit, and when the batch object goes, so a cancelled
// import keeps every recipe stored before the Cancel. Each batch's recipes are put into the box's
// word index together, before its commit. Every recipe's nutrient links pass the import's rule
// (CNutrientLinkRule) on the nutrient table given, none without one; the lines that arrive unlinked
// are counted in one line of the message list at the end (Commit).
class CImportBatch
{
public:
    // A batch is committed when it holds this many recipes or has lasted kBatchTime, whichever
    // comes first: few commits on a fast import, and little lost to a failure on a slow one.
    static constexpr int kDefaultSize = 20000;
    static constexpr std::chrono::milliseconds kBatchTime{2000};

    CImportBatch(CRecipeDB& box, IImportProgress& progress, int batchSize = kDefaultSize,
                 CADODatabase* nutrients = nullptr);
    ~CImportBatch();
    CImportBatch(const CImportBatch&) = delete;
    CImportBatch& operator=(const CImportBatch&) = delete;

    // Stores the record as a new recipe of the box (CRecipe::SaveNew). A duplicate is not stored
    // and its "Duplicate found" line goes to the progress's message list; a recipe the box could
    // not take is reported there too, with the cause where the user can mend it (a full disk, a
    // read-only box), named once: the recipes refused for the same cause afterwards are counted in
    // one line at the next Commit. Every ingredient text the box keeps cut to its width is reported
    // as well. True when stored.
    // With the recipe's rows made before (of this recipe as it stands), or null (CRecipeSaveBatch).
    bool Store(CRecipe& recipe, CNewRecipeRows* rows = nullptr);
    // Stores a recipe of another box as a new recipe of this one, its rows as they stand there
    // (CStoredRecipe::InsertInto) but for the links the rule leaves out, whole or not at all. A recipe
    // the box holds whole already (CStoredRecipe::FindIn, its picture as samePicture says) is refused
    // as a duplicate, and a failure reported, as Store does. True when stored.
    bool StoreCopy(CStoredRecipe& recipe, const CStoredRecipe::SamePicture& samePicture);
    // Commits the recipes stored since the last commit, at the end of the import (a full batch
    // commits by itself). False when that failed; they are then lost, and the message list says how
    // many and why, and how many more the named cause refused.
    bool Commit();

    // Recipes committed so far.
    int Imported() const { return m_imported; }
    // Recipes refused as duplicates.
    int Refused() const { return m_refused; }
    // Recipes lost to a failure of the box.
    int Failed() const { return m_failed; }
    // Lines of the recipes committed that arrived without the nutrient link they had.
    int Unlinked() const { return m_unlinked; }

private:
    // Begins the batch's transaction when there is none.
    void BeginRecipe();
    // Counts a recipe not stored, and says why unless it was a duplicate.
    void Refuse(const wxString& title, bool duplicate);
    // Counts a recipe stored, with the lines the rule unlinked, and commits a full batch. True.
    bool Stored(int unlinked);
    // Commits the batch's recipes; false when they were lost.
    bool CommitBatch();
    // Rolls back the recipes stored since the last commit, which are then lost.
    void RollBack();
    // Counts the batch's recipes as lost, and says so (or adds them to those of the cause named).
    void LoseBatch();
    // ": " and the cause of a failure to end its message with, when the import has not named that
    // cause yet; empty otherwise.
    wxString CauseNotYetNamed(const wxString& cause);

    CRecipeDB& m_box;
    IImportProgress& m_progress;
    int m_batchSize;
    CNutrientLinkRule m_links;
    CRecipeSaveBatch m_saving;
    std::chrono::steady_clock::time_point m_batchStart;
    std::unique_ptr<CDbTransaction> m_transaction;
    std::unique_ptr<CBulkIndexing> m_indexing;
    int m_pending = 0;
    int m_imported = 0;
    int m_refused = 0;
    int m_failed = 0;
    int m_unlinkedPending = 0;
    int m_unlinked = 0;
    int m_unlinkedTold = 0;
    // The cause of failure the message list has named, and the recipes refused for it since.
    wxString m_namedCause;
    int m_failedOfNamedCause = 0;
};

} // namespace panlark
