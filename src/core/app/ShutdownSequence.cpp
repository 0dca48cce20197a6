#include "core/app/ShutdownSequence.h"

#include "core/app/AppContext.h"
#include "core/boxes/BoxCheckedWhole.h"
#include "core/boxes/DataBackup.h"
#include "core/recipebox/BoxCheck.h"

namespace panlark
{

void CShutdownSequence::Run()
{
    m_context.Settings().Save();
    m_window.SaveDayNotesIfChanged();
    m_window.SaveNutrientEntryIfChanged();

    const CMainWindowState& state = m_context.WindowState();
    if (!wxString(state.m_strShoppingListFile).Trim(true).Trim(false).empty() && state.m_bShoppingListChanged)
    {
        const wxString question = wxString::Format(
            "You have made changes to your shopping list %s.  Save it?", state.m_strShoppingListFile);
        if (m_context.Prompt().Message(question, "Save shopping list", CUserPrompt::Buttons::OkCancel,
                                       CUserPrompt::Icon::None) == CUserPrompt::Answer::Ok)
            m_window.SaveShoppingList(state.m_strShoppingListFile);
    }

    if (m_context.Support().IsOpen())
        m_context.Support().Close();
    CDataBackup(m_context).OfferBackup();
    // The box was once left open after a posted recipe's web number was stored in it; an SQLite
    // file is closed whole either way, so it is always closed.
    CRecipeDB& box = m_context.RecipeBox();
    if (box.IsOpen())
    {
        const wxString path = box.GetDatabasePath();
        const bool whole = box.Check().GetState() == CBoxCheck::State::Whole && !box.FoundDamage();
        box.Close();
        // Its size and time once closed, which a box checked whole keeps until it is changed.
        RememberBoxCheck(path, whole);
    }
}

} // namespace panlark
