#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;

// The mail record of the desktop mail client's interface (Simple MAPI): recipients, subject,
// body and attached files, each file shown under its title when it has one.
struct CSimpleMapiMessage
{
    std::vector<wxString> to;
    std::vector<wxString> cc;
    std::vector<wxString> bcc;
    wxString subject;
    wxString body;
    std::vector<wxString> attachmentPaths;
    std::vector<wxString> attachmentTitles; // matched to the paths by index
};

// Sending through the desktop's default mail client. Simple MAPI does not exist on this
// platform: nothing is ever loaded, and every call that would need it fails, leaving the text
// "Simple MAPI is not available on this platform." as its error.
class CSimpleMapiMailer
{
public:
    // MAPI's general failure code, the result of every call here.
    static constexpr long kMapiFailure = 2;

    static const wxString& NotAvailableText();

    bool IsLoaded() const { return false; }
    void Unload() {}
    void Logoff() {}
    bool Logon(const wxString& profile, const wxString& password);
    // The chosen To and Cc addresses would be appended to the lists; the result code.
    long ChooseRecipients(std::vector<wxString>* to, std::vector<wxString>* cc);
    bool SendMail(const CSimpleMapiMessage& message);
    bool ResolveName(const wxString& name);

    long GetLastResult() const { return m_lastResult; }
    const wxString& GetLastErrorText() const { return m_lastError; }

private:
    bool Unavailable();

    long m_lastResult = 0;
    wxString m_lastError;
};

namespace panlark
{

// The sample sending through the desktop mail client: it tells the user that Simple MAPI is
// not available here and sends nothing.
void SendSampleMapiMail(CAppContext& app);

} // namespace panlark
