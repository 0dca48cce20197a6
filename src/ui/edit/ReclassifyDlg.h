#pragma once

#include "core/edit/ReclassifyChoice.h"

#include <wx/dialog.h>

class CAppContext;
class wxComboBox;

// "Reclassify": asks for the master category that the selected categories are merged into. The
// list fills with every keyword and custom tag each time it drops down. OK and Cancel leave the
// choice (panlark::CReclassifyChoice) in the main window's state for the caller to act on; the
// dialog changes no data.
class CReclassifyDlg : public wxDialog
{
public:
    enum
    {
        kCategoryList = 1032,
    };

    CReclassifyDlg(CAppContext& app, wxWindow* parent);

    // The chosen keyword's id after the dialog closed; -1 after Cancel or with nothing chosen.
    int GetChosenId() const { return m_choice.ChosenId(); }
    wxComboBox* GetList() const { return m_list; }
    // The list as it drops down: filled afresh.
    void OnDropDown();

private:
    panlark::CReclassifyChoice m_choice;
    wxComboBox* m_list = nullptr;
};
