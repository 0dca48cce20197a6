#pragma once

#include "core/support/FillRow.h"

class CAppContext;

namespace panlark
{

struct CMainWindowState;

// The choice of the master category that the selected categories are merged into: the list of
// every keyword and custom tag, filled afresh each time it drops down, and the chosen item. The
// main window's state takes the choice when the user confirms or cancels; nothing is stored.
class CReclassifyChoice
{
public:
    explicit CReclassifyChoice(CAppContext& app) : m_app(app) {}

    // Empties the list and fills it with every keyword (item data its id), then the custom tags
    // (id 0). The item chosen before stays chosen when the list still holds it.
    const CFillRows& Refill();
    const CFillRows& Items() const { return m_items; }

    // The item chosen in the list; -1 for none.
    void Select(int index);
    int Selection() const { return m_selection; }

    // OK: the chosen item's own id and name (-1 and "" when none is chosen) go into the main
    // window's m_nReclassifyCategoryId and m_strReclassifyCategory.
    void Ok();
    // Cancel: -1 and "" go there.
    void Cancel();
    int ChosenId() const { return m_chosenId; }

private:
    CAppContext& m_app;
    CFillRows m_items;
    int m_selection = -1;
    int m_chosenId = 0;
};

// The Add Keyword dialog's OK: the id of the item of the list whose text is the typed text (letter
// case ignored), -1 when none is, goes into the main window's m_nReclassifyCategoryId and the
// typed text into m_strReclassifyCategory. Returns the id.
long TakeTypedKeyword(const CFillRows& items, const wxString& text, CMainWindowState& state);

} // namespace panlark
