#pragma once

#include <wx/propdlg.h>

class CAppContext;
class CPropPageGeneral;
class CPropPageMyCustomKeywords;
class CPropPageOutgoing;

namespace panlark
{
struct COptionsValues;
}

// The user's preferences: one modal sheet of pages in a tree, OK and Cancel. The pages edit the
// values given (copies of the settings); OK puts the pages' controls into them and the caller
// writes them back. What a page does at once (a new data folder, the custom tags) is done
// whatever the button.
class COptionsSheet : public wxPropertySheetDialog
{
public:
    // The pages' indexes, in the tree's order.
    enum Page
    {
        PageGeneral = 0,
        PageEmailSetup = 1,
        PageRecipeThemes = 2,
        PageMyCustomTags = 3,
        PageIngredients = 4,
        PageUtilities = 5,
    };

    // Opens on the page of that index.
    COptionsSheet(wxWindow* parent, CAppContext& context, panlark::COptionsValues& values, int activePage);

    bool TransferDataFromWindow() override;

    CPropPageGeneral* GetGeneralPage() const { return m_pGeneral; }
    CPropPageOutgoing* GetOutgoingPage() const { return m_pOutgoing; }
    CPropPageMyCustomKeywords* GetCustomTagsPage() const { return m_pCustomTags; }

private:
    CPropPageGeneral* m_pGeneral = nullptr;
    CPropPageOutgoing* m_pOutgoing = nullptr;
    CPropPageMyCustomKeywords* m_pCustomTags = nullptr;
};
