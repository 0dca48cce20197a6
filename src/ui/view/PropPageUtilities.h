#pragma once

#include <wx/panel.h>

class CLarderonDlg;
class wxButton;

// The options sheet's "Utilities" page: two maintenance actions, each done at once by its "Go":
// the program's page files of its private temporary folder deleted, unasked, and the open box's
// duplicate nutrient links and ingredient lines removed (after the main window's question).
class CPropPageUtilities : public wxPanel
{
public:
    CPropPageUtilities(wxWindow* parent, CLarderonDlg& owner);

    void OnCleanTemp();
    void OnRemoveDuplicates();

    wxButton* GetCleanTempButton() const { return m_btnCleanTemp; }
    wxButton* GetRemoveDuplicatesButton() const { return m_btnRemoveDuplicates; }

private:
    CLarderonDlg& m_owner;
    wxButton* m_btnCleanTemp = nullptr;
    wxButton* m_btnRemoveDuplicates = nullptr;
};
