#include "core/exchange/ImportBatch.h"

#include "core/db/DbTransaction.h"
#include "core/exchange/ImportProgress.h"
#include "core/prompt/MessageValue.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"
#include "core/recipebox/StoredRecipe.h"

#include <algorithm>

namespace panlark
{

std::vector<wxString> CutIngredientTexts(const CRecipe& recipe)
{
    struct Field
    {
        const char* name;
        wxString CIngredientLine::*text;
        size_t width;
    };
    static const Field fields[] = {
        {"unit", &CIngredientLine::Measure, CIngredientCollection::kMeasureWidth},
        {"name", &CIngredientLine::Name, CIngredientCollection::kNameWidth},
        {"preparation note", &CIngredientLine::PrepNotes, CIngredientCollection::kPrepNotesWidth}};
    std::vector<wxString> cuts;
    for (const CIngredientLine& line : recipe.Ingredients.Lines())
        for (const Field& field : fields)
            if ((line.*field.text).length() > field.width)
                cuts.push_back(wxString::Format(
                    "%s: the ingredient %s \"%s\" was cut to %d characters.", MessageValue(recipe.Title),
                    field.name, MessageValue(line.*field.text), static_cast<int>(field.width)));
    return cuts;
}

CImportBatch::CImportBatch(CRecipeDB& box, IImportProgress& progress, int batchSize, CADODatabase* nutrients)
    : m_box(box), m_progress(progress), m_batchSize(std::max(batchSize, 1)), m_links(nutrients),
      m_saving(box, CRecipeSaveBatch::Undo::Delete)
{
}

CImportBatch::~CImportBatch()
{
    Commit();
    // The word index takes the imported recipes beside the window; until then searches read them
    // from their rows.
    if (m_imported > 0)
        m_box.NoteRecipesPending();
}

void CImportBatch::BeginRecipe()
{
    if (!m_transaction)
    {
        m_transaction = std::make_unique<CDbTransaction>(m_box);
        // Without the batch's transaction each recipe still lands whole in its own.
        if (!m_transaction->IsActive())
            m_transaction.reset();
        else
        {
            m_indexing = std::make_unique<CBulkIndexing>(m_box, CBulkIndexing::BulkWrites::NewRecipes);
            m_batchStart = std::chrono::steady_clock::now();
        }
    }
    // Outside a batch's transaction another connection may add recipes between two saves.
    if (!m_transaction)
        m_saving.Restart();
}

void CImportBatch::Refuse(const wxString& title, bool duplicate)
{
    if (duplicate)
    {
        ++m_refused;
        return;
    }
    ++m_failed;
    const wxString cause = m_box.GetLastFailureCause();
    // A full disk or a read-only box refuses every recipe after the first alike: the cause is named
    // once, and the rest counted (Commit).
    if (!cause.empty() && cause == m_namedCause)
        ++m_failedOfNamedCause;
    else
        m_progress.AddMessage(wxString::Format("Could not store %s%s.  Not added.", MessageValue(title),
                                               CauseNotYetNamed(cause)));
}

bool CImportBatch::Stored(int unlinked)
{
    if (!m_transaction)
    {
        ++m_imported;
        m_unlinked += unlinked;
        return true;
    }
    m_unlinkedPending += unlinked;
    if (++m_pending >= m_batchSize ||
        (m_pending % 64 == 0 && std::chrono::steady_clock::now() - m_batchStart >= kBatchTime))
        CommitBatch();
    return true;
}

bool CImportBatch::Store(CRecipe& recipe, CNewRecipeRows* rows)
{
    BeginRecipe();
    const int unlinked = m_links.Apply(recipe);
    bool duplicate = false;
    const int result = m_saving.SaveNew(recipe, rows,
                                        [&](const wxString& line)
                                        {
                                            duplicate = true;
                                            m_progress.AddMessage(line);
                                        });
    if (result != 0)
    {
        Refuse(recipe.Title, duplicate);
        // Part of the recipe could not be taken back: the batch goes with it.
        if (m_saving.MustRollBack())
            RollBack();
        return false;
    }
    for (const wxString& cut : CutIngredientTexts(recipe))
        m_progress.AddMessage(cut);
    return Stored(unlinked);
}

bool CImportBatch::StoreCopy(CStoredRecipe& recipe, const CStoredRecipe::SamePicture& samePicture)
{
    BeginRecipe();
    // Left out before the box is searched for the recipe: a copy imported before lost them too.
    const int unlinked = m_links.Apply(recipe);
    const wxString title = recipe.Text("Title");
    int existing = -1;
    bool stored = false;
    {
        // The recipe's own savepoint takes back what a failure left of it.
        CDbTransaction transaction(m_box);
        if (transaction.IsActive())
            existing = recipe.FindIn(m_box, samePicture);
        stored = existing == 0 && recipe.InsertInto(m_box) > 0 && transaction.Commit();
    }
    // The box's largest ids moved under the saves' count.
    m_saving.Restart();
    if (existing > 0)
        m_progress.AddMessage(wxString::Format("Duplicate found: %s.  Not added.", MessageValue(title)));
    if (!stored)
    {
        Refuse(title, existing > 0);
        // A failure that ended the batch's transaction took the batch with it.
        if (m_transaction && !m_box.InTransaction())
            RollBack();
        return false;
    }
    return Stored(unlinked);
}

bool CImportBatch::Commit()
{
    const bool committed = CommitBatch();
    if (m_unlinked > m_unlinkedTold)
    {
        m_progress.AddMessage(UnlinkedLinesText(m_unlinked));
        m_unlinkedTold = m_unlinked;
    }
    if (m_failedOfNamedCause > 0)
    {
        m_progress.AddMessage(
            wxString::Format("%d more %s could not be stored either: %s.", m_failedOfNamedCause,
                             m_failedOfNamedCause == 1 ? "recipe" : "recipes", m_namedCause));
        m_failedOfNamedCause = 0;
    }
    return committed;
}

bool CImportBatch::CommitBatch()
{
    if (!m_transaction)
        return true;
    // The word index takes the batch's recipes once the import is over (see the destructor).
    const bool noted = m_indexing->Finish(false);
    m_indexing.reset();
    // Recipes that could not be noted for the word index are not stored either.
    if (!noted)
        m_transaction->Rollback();
    const bool committed = noted && m_transaction->Commit();
    m_transaction.reset();
    // After a rollback as after a commit, the next batch counts its ids from the box again.
    m_saving.Restart();
    if (committed)
    {
        m_imported += m_pending;
        m_pending = 0;
        m_unlinked += m_unlinkedPending;
        m_unlinkedPending = 0;
        m_progress.Committed(m_imported);
    }
    else
        LoseBatch();
    return committed;
}

void CImportBatch::RollBack()
{
    if (m_transaction)
    {
        m_indexing.reset();
        m_transaction->Rollback();
        m_transaction.reset();
    }
    m_saving.Restart();
    LoseBatch();
}

void CImportBatch::LoseBatch()
{
    m_failed += m_pending;
    m_unlinkedPending = 0;
    const wxString cause = m_box.GetLastFailureCause();
    if (!cause.empty() && cause == m_namedCause)
        m_failedOfNamedCause += m_pending;
    else if (m_pending > 0)
        m_progress.AddMessage(wxString::Format("Could not store the last %d recipes read%s.", m_pending,
                                               CauseNotYetNamed(cause)));
    m_pending = 0;
}

wxString CImportBatch::CauseNotYetNamed(const wxString& cause)
{
    if (cause.empty() || cause == m_namedCause)
        return wxString();
    m_namedCause = cause;
    return ": " + cause;
}

} // namespace panlark
