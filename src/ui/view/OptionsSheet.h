#pragma once

#include <wx/propdlg.h>

class CLarderonDlg;
class CPropPageGeneral;
class CPropPageHTMLSettings;
class CPropPageIngredients;
class CPropPageMyCustomKeywords;
class CPropPageOutgoing;
class CPropPageServerPreferences;
class CPropPageUtilities;

namespace panlark
{
struct COptionsValues;
}

// The user's preferences: one modal sheet of pages in a tree, OK and Cancel. The pages edit the
// values given (copies of the settings); OK puts the pages' controls into them and the caller
// writes them back. What a page does at once (a new data folder, the custom tags, the page
// break, the ingredient master, the utilities) is done whatever the button.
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
    COptionsSheet(CLarderonDlg& owner, panlark::COptionsValues& values, int activePage);

    bool TransferDataFromWindow() override;
    // Leaving the sheet leaves its page too.
    void EndModal(int retCode) override;

    CPropPageGeneral* GetGeneralPage() const { return m_pGeneral; }
    CPropPageOutgoing* GetOutgoingPage() const { return m_pOutgoing; }
    CPropPageHTMLSettings* GetThemesPage() const { return m_pThemes; }
    CPropPageMyCustomKeywords* GetCustomTagsPage() const { return m_pCustomTags; }
    CPropPageIngredients* GetIngredientsPage() const { return m_pIngredients; }
    CPropPageUtilities* GetUtilitiesPage() const { return m_pUtilities; }

private:
    // The page of that index is being left.
    void LeavePage(int page);

    CPropPageGeneral* m_pGeneral = nullptr;
    CPropPageOutgoing* m_pOutgoing = nullptr;
    CPropPageHTMLSettings* m_pThemes = nullptr;
    CPropPageMyCustomKeywords* m_pCustomTags = nullptr;
    CPropPageIngredients* m_pIngredients = nullptr;
    CPropPageUtilities* m_pUtilities = nullptr;
    CPropPageServerPreferences* m_pServerPreferences = nullptr;
};
