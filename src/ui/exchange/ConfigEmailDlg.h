#pragma once

#include <wx/dialog.h>

class CApplicationSettings;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// "Email Options": the outgoing server, the sender's address, the login name and password (shown
// hidden), Remember Password and the login method. OK puts them into the settings in memory
// (written with the next save); closing it otherwise changes nothing.
class CConfigEmailDlg : public wxDialog
{
public:
    CConfigEmailDlg(wxWindow* parent, CApplicationSettings& settings);

    wxTextCtrl* GetServerEdit() const { return m_editServer; }
    wxTextCtrl* GetAddressEdit() const { return m_editAddress; }
    wxTextCtrl* GetUserNameEdit() const { return m_editUserName; }
    wxTextCtrl* GetPasswordEdit() const { return m_editPassword; }
    wxCheckBox* GetRememberPasswordCheck() const { return m_chkRememberPassword; }
    wxChoice* GetLoginMethodList() const { return m_cboLoginMethod; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);

    CApplicationSettings& m_settings;
    wxTextCtrl* m_editServer = nullptr;
    wxTextCtrl* m_editAddress = nullptr;
    wxTextCtrl* m_editUserName = nullptr;
    wxTextCtrl* m_editPassword = nullptr;
    wxCheckBox* m_chkRememberPassword = nullptr;
    wxChoice* m_cboLoginMethod = nullptr;
};
