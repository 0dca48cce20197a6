#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// Asks a recipe box's new name under the caption "Rename recipe box '<old name>'": "Rename recipe
// box:", an empty name field with ".CRB" beside it, OK and Cancel. OK refuses the characters
// ' # \ / > < and the double quote with a message, and an empty name without one; the dialog then
// stays open.
class CRenameRecipeBoxDlg : public wxDialog
{
public:
    explicit CRenameRecipeBoxDlg(const wxString& oldName, wxWindow* parent = nullptr);

    const wxString& GetOldName() const { return m_strOldName; }
    // The accepted new name, without ".crb" and trimmed.
    const wxString& GetNewName() const { return m_strNewName; }
    wxTextCtrl* GetNameField() const { return m_edit; }

private:
    void OnOK(wxCommandEvent& event);

    wxString m_strOldName;
    wxTextCtrl* m_edit = nullptr;
    wxString m_strNewName;
};
