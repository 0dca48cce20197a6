#pragma once

#include <wx/string.h>

class CApplicationSettings;

namespace panlark
{

// The Email Setup options page's values: copies of the mail settings, in plain text, that the
// sheet's OK writes back.
struct COutgoingOptions
{
    wxString EmailAddr;
    wxString SMTPMailServer;
    bool SSL = false;
    // The password, as typed.
    wxString UserInfo;
    // "My SMTP Server requires logging in to send email": AuthMode not 0.
    bool LoginRequired = false;
    wxString UserName;
    // The port as typed; read as a quantity when written back.
    wxString Port;

    void LoadFromSettings(const CApplicationSettings& settings);

    // "Use SSL" ticked or unticked: the port becomes the usual one, 587 or 25.
    void UseSsl(bool on);

    // The port text read as a quantity ("1 1/2" too) and truncated towards zero; 0 when it is
    // no number or none an int holds.
    int PortNumber() const;
};

} // namespace panlark
