#pragma once

#include <wx/string.h>

#include <vector>

class CAppContext;

namespace panlark
{

struct CSelectedRecipe;
struct CSmtpAccount;

// The Email Recipe command without its windows: the check of the mail settings, the subject the
// compose dialog starts with, and the sending of the selected recipes over SMTP (the settings'
// server, port, login and sender address), under the busy cursor.
class CRecipeMailing
{
public:
    explicit CRecipeMailing(CAppContext& app) : m_app(app) {}

    // The certificate authorities the mail server's certificate must come from, in a PEM file;
    // empty (the default): the system's.
    void SetCaFile(const wxString& caFile) { m_caFile = caFile; }

    // Trims EmailAddr and SMTPMailServer in the settings. When either is then empty, tells the
    // user the settings are not yet initialized and returns false: the caller opens the options
    // at their e-mail page, and nothing is sent.
    bool CheckMailSettings();

    // "Panlark Recipe: " and the current recipe's title.
    wxString DefaultSubject();

    // Sends the rows' recipes, in their order, each as its own message (BuildMailKitMessage with
    // the settings' IncNutEmail) to every address of recipients and of cc, from EmailAddr. The
    // first row's message carries the subject given, the others "Panlark Recipe: " and their
    // own title. All go over one connection, closed at the end. A failure is told as
    // "Error sending email: " and the reason for the first message, as a plea to check the
    // settings and the connection for the others, and the next message is still tried; a recipe
    // that cannot be loaded (the load says so) is not sent. No rows: nothing is sent or said.
    // settled, when given, holds a flag a row: rows flagged are passed over (already sent), and
    // each row sent, or whose recipe cannot be loaded, is flagged, so that Send again tries only
    // the messages that failed. The login is made only when the settings say the server requires
    // one (AuthMode not 0): a user name kept while it did not is not used. The number of
    // messages sent.
    int SendRecipesByMail(const std::vector<CSelectedRecipe>& rows, const wxString& messageText,
                          const wxString& recipients, const wxString& cc, const wxString& subject,
                          std::vector<bool>* settled = nullptr);

    // Sends the rows' recipes in one message (BuildSmtpMessage for the first, AppendToSmtpMessage
    // for the others) to the recipients, with the subject given, logging in by the method
    // AuthMode names (0 none, 1 CRAM-MD5, 2 AUTH LOGIN, 3 plain); another AuthMode makes no
    // connection. Failures are told with a stop icon: "Couldn't connect to server: <server> ,
    // Error:<system error number>" before the server took the message, else "Couldn't send
    // message!\nResponse:" and the server's last reply. True when sent.
    bool SendRecipesBySmtp(const std::vector<CSelectedRecipe>& rows, const wxString& messageText,
                           const wxString& recipients, const wxString& subject);

    // The addresses of a To or Cc text: every ";" and "," ends one; each is trimmed of blanks and
    // kept when not empty, in their order.
    static std::vector<wxString> SplitAddresses(const wxString& text);

private:
    // The server and login of the settings; no login when the server needs none (AuthMode 0).
    CSmtpAccount Account() const;

    CAppContext& m_app;
    wxString m_caFile;
};

} // namespace panlark
