/*
 * Keeps one list of keywords and tags with a selected index, and copies the pick into the main
 * window's state. Refill rebuilds the list and looks the old pick up again, Select moves the
 * index, and Ok or Cancel writes the id and name together. TakeTypedKeyword fills the same two
 * state fields from typed text, without the class.
 */
#include "core/edit/ReclassifyChoice.h"

#include "core/app/AppContext.h"
#include "core/db/CaseFolding.h"

#include <algorithm>
#include <optional>

namespace panlark
{

const CFillRows& CReclassifyChoice::Refill()
{
    // The chosen row is copied before the list is cleared. Id and text must both match afterwards,
    // because custom tags share id 0 and the id alone would pick the first of them.
    std::optional<CFillRow> chosen;
    if (m_selection >= 0)
        chosen = m_items[static_cast<size_t>(m_selection)];
    m_items.clear();
    m_selection = -1;
    m_app.Support().FillKeywordCombo(m_items, false, m_app.Settings());
    for (size_t i = 0; chosen && i < m_items.size(); ++i)
        if (m_items[i].id == chosen->id && m_items[i].text == chosen->text)
        {
            m_selection = static_cast<int>(i);
            break;
        }
    return m_items;
}

void CReclassifyChoice::Select(int index)
{
    // An index outside the list becomes -1, so Ok and Refill can index m_items after testing only
    // for a negative value.
    m_selection = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
}

void CReclassifyChoice::Ok()
{
    // The item the user chose, not the first one whose text begins like it: "Bread" stays Bread
    // when "Bread Machine" follows.
    CMainWindowState& state = m_app.WindowState();
    if (m_selection < 0)
    {
        m_chosenId = -1;
        state.m_strReclassifyCategory.clear();
    }
    else
    {
        const CFillRow& item = m_items[static_cast<size_t>(m_selection)];
        m_chosenId = static_cast<int>(item.id);
        state.m_strReclassifyCategory = item.text;
    }
    state.m_nReclassifyCategoryId = m_chosenId;
}

void CReclassifyChoice::Cancel()
{
    m_chosenId = -1;
    m_app.WindowState().m_nReclassifyCategoryId = -1;
    m_app.WindowState().m_strReclassifyCategory.clear();
}

long TakeTypedKeyword(const CFillRows& items, const wxString& text, CMainWindowState& state)
{
    const auto item =
        std::ranges::find_if(items, [&](const CFillRow& row) { return SameFolded(row.text, text); });
    // Unmatched text is still stored, with -1 as its id.
    state.m_nReclassifyCategoryId = item == items.end() ? -1 : static_cast<int>(item->id);
    state.m_strReclassifyCategory = text;
    return state.m_nReclassifyCategoryId;
}

} // namespace panlark
