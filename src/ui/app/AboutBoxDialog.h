#pragma once

#include <wx/dialog.h>

// The about box of the Help menu: "About " and the program's title as its caption, the program's
// picture, a few words on what it does and its version.
class CAboutBoxDialog : public wxDialog
{
public:
    enum
    {
        IDC_PICTURE = 1282,
        IDC_TEXT = 1264,
        IDC_VERSION = 1265,
    };

    CAboutBoxDialog(wxWindow* parent, const wxString& title);

    // The controls of the about template: an empty picture, the text, an empty version line and
    // OK. The plain about dialog shows them as they are.
    static void BuildTemplate(wxDialog* dialog);

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxString m_strTitle;
};
