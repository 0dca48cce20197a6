#pragma once

#include <wx/dialog.h>

class CAppContext;
class wxComboBox;

// "Add Keyword": asks for one keyword. OK leaves the id of the list item of that name (-1 when
// none; the dialog fills its list with nothing) and the typed text in the main window's reclassify
// members (panlark::TakeTypedKeyword).
class CAddKeywordDlg : public wxDialog
{
public:
    enum
    {
        kKeywordCombo = 1032,
    };

    CAddKeywordDlg(CAppContext& context, wxWindow* parent);

    wxComboBox* GetKeywordBox() const { return m_keyword; }
    bool TransferDataFromWindow() override;

private:
    CAppContext& m_context;
    wxComboBox* m_keyword = nullptr;
};
