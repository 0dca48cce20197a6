/*
 * Edits the ingredient master straight in the support database and keeps the page's rows in step.
 * The constructor reads the rows and the two box lists once; Save and Delete write to the database
 * first and then adjust the one row concerned, found by its ID. Leave comes last, to pass the
 * changes on to the rest of the program.
 */
#include "core/view/IngredientMasterPage.h"

#include "core/app/AppContext.h"

#include <algorithm>

namespace panlark
{

CIngredientMasterPage::CIngredientMasterPage(CAppContext& context) : m_context(context)
{
    CSupportDB& support = context.Support();
    support.FillIngredientMasterList(m_rows);
    support.FillDepartmentCombo(m_departments);
    support.FillUnitOfPurchaseCombo(m_units);
}

CFillRows::iterator CIngredientMasterPage::FindRow(int id)
{
    // Gives end() for an unknown ID, which callers must test before use; erasing a row invalidates
    // the iterator.
    return std::ranges::find_if(m_rows, [id](const CFillRow& row) { return row.id == id; });
}

std::optional<CMasterEntryTexts> CIngredientMasterPage::Read(int id)
{
    CMasterEntryTexts texts;
    if (!m_context.Support().ReadIngredientMasterEntry(id, texts.name, texts.unit, texts.dept))
        return std::nullopt;
    return texts;
}

std::optional<CMasterEntryTexts> CIngredientMasterPage::Save(int id, const CMasterEntryTexts& texts)
{
    // Only a result of exactly 1 counts as stored; after the message the method still goes on to
    // read the entry back.
    if (m_context.Support().UpdateIngredientMasterEntry(id, texts.name, texts.unit, texts.dept) != 1)
        m_context.Prompt().Message("Sorry, the changes to this ingredient could not be stored.",
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Warning);
    // The row is filled from the table, not from the typed texts, so after a failed update it
    // shows what is really stored.
    const std::optional<CMasterEntryTexts> stored = Read(id);
    if (const auto row = FindRow(id); row != m_rows.end())
    {
        if (stored)
        {
            row->text = stored->name;
            row->subItems = {stored->unit, stored->dept};
        }
        else
            m_rows.erase(row);
    }
    return stored;
}

bool CIngredientMasterPage::Delete(int id)
{
    // Only a negative result is a failure: 0 counts as deleted, and the row is dropped.
    if (m_context.Support().DeleteIngredientMasterEntry(id) < 0)
    {
        m_context.Prompt().Message("Sorry, this ingredient could not be deleted.",
                                   CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                                   CUserPrompt::Icon::Warning);
        return false;
    }
    if (const auto row = FindRow(id); row != m_rows.end())
        m_rows.erase(row);
    return true;
}

void CIngredientMasterPage::Leave()
{
    // The reload must come before the hook, as the windows told by it take the context's lists.
    m_context.ReloadIngredientMasterLists();
    m_context.Hooks().IngredientListsChanged();
}

} // namespace panlark
