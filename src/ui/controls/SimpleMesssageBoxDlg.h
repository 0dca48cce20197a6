#pragma once

#include <wx/dialog.h>

// A message with a caption, a text and OK that plays one of the program's sounds as it comes up
// (none when the sound's name is blank).
class CSimpleMesssageBoxDlg : public wxDialog
{
public:
    enum
    {
        IDC_TEXT = 1259
    };

    CSimpleMesssageBoxDlg(const wxString& caption, const wxString& text, const wxString& sound,
                          wxWindow* parent);

    // The sound the dialog played when it came up; "" when none.
    const wxString& GetSoundPlayed() const { return m_strSoundPlayed; }

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxString m_strCaption;
    wxString m_strText;
    wxString m_strSound;
    wxString m_strSoundPlayed;
};
