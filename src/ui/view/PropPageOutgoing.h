#pragma once

#include <wx/panel.h>

class wxCheckBox;
class wxTextCtrl;

namespace panlark
{
struct COutgoingOptions;
}

// The options sheet's "Email Setup" page: the sender's address, the mail server, the login and
// the port. It edits a copy of the mail settings; the password is shown masked.
class CPropPageOutgoing : public wxPanel
{
public:
    CPropPageOutgoing(wxWindow* parent, panlark::COutgoingOptions& values);

    // The texts and boxes into the values.
    bool TransferDataFromWindow() override;

    // "Use SSL" ticked or not: the usual port for it.
    void OnUseSsl();
    // The login box: the user name and password are for a login only.
    void OnLoginRequired();

    wxTextCtrl* GetAddressEdit() const { return m_editAddress; }
    wxTextCtrl* GetServerEdit() const { return m_editServer; }
    wxCheckBox* GetSslCheck() const { return m_chkSsl; }
    wxCheckBox* GetLoginCheck() const { return m_chkLogin; }
    wxTextCtrl* GetUserNameEdit() const { return m_editUserName; }
    wxTextCtrl* GetPasswordEdit() const { return m_editPassword; }
    wxTextCtrl* GetPortEdit() const { return m_editPort; }

private:
    panlark::COutgoingOptions& m_values;
    wxTextCtrl* m_editAddress = nullptr;
    wxTextCtrl* m_editServer = nullptr;
    wxCheckBox* m_chkSsl = nullptr;
    wxCheckBox* m_chkLogin = nullptr;
    wxTextCtrl* m_editUserName = nullptr;
    wxTextCtrl* m_editPassword = nullptr;
    wxTextCtrl* m_editPort = nullptr;
};
