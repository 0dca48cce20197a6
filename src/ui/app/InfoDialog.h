#pragma once

#include "core/app/TipsStringArray.h"

#include <wx/dialog.h>

class CAppContext;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

// "Panlark Information": the open recipe box's file and counts, and a tip of the day. Each opening
// shows the tip after the one shown last; "<" and ">" go through the tips. The tip's index and
// "Show this dialog at startup" are settings.
class CInfoDialog : public wxDialog
{
public:
    enum
    {
        IDC_FILE_NAME = 1177,
        IDC_RECIPES = 1233,
        IDC_CATEGORIES = 1234,
        IDC_RATED = 1235,
        IDC_TIP = 1236,
        IDC_PREVIOUS_TIP = 1231,
        IDC_NEXT_TIP = 1232,
        IDC_SHOW_AT_STARTUP = 1202,
    };

    CInfoDialog(wxWindow* parent, CAppContext& context);

    // The tip shown, as its index and its text.
    int GetTipIndex() const;
    wxString GetTipText() const;

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnNextTip();
    void OnPreviousTip();
    void OnShowAtStartup();
    void ShowTip();

    CAppContext& m_context;
    CTipsStringArray m_tips;
    wxTextCtrl* m_fileName = nullptr;
    wxStaticText* m_recipes = nullptr;
    wxStaticText* m_categories = nullptr;
    wxStaticText* m_rated = nullptr;
    wxStaticText* m_tip = nullptr;
    wxCheckBox* m_showAtStartup = nullptr;
};
