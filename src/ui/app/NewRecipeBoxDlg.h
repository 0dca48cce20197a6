#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

// Asks the name of a new recipe box: "Enter the name of your new recipe box:", a name field with
// ".crb" beside it, OK and Cancel. OK with a refused name shows why and leaves the dialog open on
// that name.
class CNewRecipeBoxDlg : public wxDialog
{
public:
    explicit CNewRecipeBoxDlg(wxWindow* parent = nullptr, const wxString& name = wxString());

    // The accepted name, as typed (its ".crb" is the command's to remove).
    const wxString& GetBoxName() const { return m_strName; }
    wxTextCtrl* GetNameField() const { return m_nameField; }

private:
    void OnOK(wxCommandEvent& event);

    wxString m_strName;
    wxTextCtrl* m_nameField = nullptr;
};
