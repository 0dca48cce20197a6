#include "core/exchange/ImportBatch.h"

#include "core/db/DbTransaction.h"
#include "core/exchange/ImportProgress.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"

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
                cuts.push_back(wxString::Format("%s: the ingredient %s \"%s\" was cut to %d characters.",
                                                recipe.Title, field.name, line.*field.text,
                                                static_cast<int>(field.width)));
    return cuts;
}

CImportBatch::CImportBatch(CRecipeDB& box, IImportProgress& progress, int batchSize)
    : m_box(box), m_progress(progress), m_batchSize(std::max(batchSize, 1)),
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

bool CImportBatch::Store(CRecipe& recipe)
{
    if (!m_transaction)
    {
        m_transaction = std::make_unique<CDbTransaction>(m_box);
        // Without the batch's transaction each recipe still lands whole in its own.
        if (!m_transaction->IsActive())
            m_transaction.reset();
        else
        {
            m_indexing = std::make_unique<CBulkIndexing>(m_box);
            m_batchStart = std::chrono::steady_clock::now();
        }
    }
    // Outside a batch's transaction another connection may add recipes between two saves.
    if (!m_transaction)
        m_saving.Restart();

    bool duplicate = false;
    const int result = m_saving.SaveNew(recipe,
                                        [&](const wxString& line)
                                        {
                                            duplicate = true;
                                            m_progress.AddMessage(line);
                                        });
    if (result != 0)
    {
        if (duplicate)
            ++m_refused;
        else
        {
            ++m_failed;
            m_progress.AddMessage(wxString::Format("Could not store %s.  Not added.", recipe.Title));
        }
        // Part of the recipe could not be taken back: the batch goes with it.
        if (m_saving.MustRollBack())
            RollBack();
        return false;
    }

    for (const wxString& cut : CutIngredientTexts(recipe))
        m_progress.AddMessage(cut);
    if (!m_transaction)
    {
        ++m_imported;
        return true;
    }
    if (++m_pending >= m_batchSize ||
        (m_pending % 64 == 0 && std::chrono::steady_clock::now() - m_batchStart >= kBatchTime))
        Commit();
    return true;
}

bool CImportBatch::Commit()
{
    if (!m_transaction)
        return true;
    // The word index takes the batch's recipes once the import is over (see the destructor).
    m_indexing->Finish(false);
    m_indexing.reset();
    const bool committed = m_transaction->Commit();
    m_transaction.reset();
    // After a rollback as after a commit, the next batch counts its ids from the box again.
    m_saving.Restart();
    if (committed)
    {
        m_imported += m_pending;
        m_progress.Committed(m_imported);
    }
    else
    {
        m_failed += m_pending;
        m_progress.AddMessage(wxString::Format("Could not store the last %d recipes read.", m_pending));
    }
    m_pending = 0;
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
    m_failed += m_pending;
    if (m_pending > 0)
        m_progress.AddMessage(wxString::Format("Could not store the last %d recipes read.", m_pending));
    m_pending = 0;
}

} // namespace panlark
