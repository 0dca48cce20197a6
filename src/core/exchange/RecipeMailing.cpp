/*
 * Mails selected recipes in one of two ways: SendRecipesByMail sends a message per recipe, while
 * SendRecipesBySmtp gathers them into a single message. Both load each row into a fresh CRecipe,
 * let it fill in the bodies and attachments, and pass the message to a CSmtpSender set up from the
 * application settings. The sends take the sender address and server as the settings hold them, so
 * CheckMailSettings, which trims both and refuses blanks, belongs before either. Failed sends are
 * reported through the application's prompt.
 */
#include "core/exchange/RecipeMailing.h"

#include "core/app/AppContext.h"
#include "core/boxes/BusyCursor.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/boxes/RecipeTransfer.h"
#include "core/exchange/MailMessage.h"
#include "core/exchange/SmtpSender.h"

namespace panlark
{

namespace
{

const wxString kSubjectPrefix = "Panlark Recipe: ";

// The libcurl mechanism of a login method (AuthMode 1 to 3).
wxString LoginMechanismOf(int authMode)
{
    // Mode 0 falls to the default and names no mechanism. SendRecipesBySmtp has already refused
    // modes outside 0 to 3 by the time it asks.
    switch (authMode)
    {
    case 1:
        return "CRAM-MD5";
    case 2:
        return "LOGIN";
    case 3:
        return "PLAIN";
    default:
        return {};
    }
}

void Tell(CAppContext& app, const wxString& text, CUserPrompt::Icon icon = CUserPrompt::Icon::None)
{
    app.Prompt().Message(text, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok, icon);
}

// A new message to the addresses, from the settings' sender.
CMailMessage AddressedMessage(CAppContext& app, const std::vector<wxString>& to,
                              const std::vector<wxString>& cc)
{
    CMailMessage message;
    for (const wxString& address : to)
        message.AddTo(address);
    for (const wxString& address : cc)
        message.AddCc(address);
    message.SetFrom(app.Settings().EmailAddr);
    return message;
}

bool LoadRow(CAppContext& app, const CSelectedRecipe& row, CRecipe& record)
{
    // LoadRecipeInto reports success as 0, which becomes true here.
    return CRecipeBoxCommands(app).LoadRecipeInto(row.recipeId, row.boxFile, false, record) == 0;
}

} // namespace

bool CRecipeMailing::CheckMailSettings()
{
    // Held by reference, so the trimming changes the settings themselves and Account() and
    // AddressedMessage later read the trimmed values.
    CApplicationSettings& settings = m_app.Settings();
    settings.EmailAddr.Trim(true).Trim(false);
    settings.SMTPMailServer.Trim(true).Trim(false);
    if (!settings.EmailAddr.empty() && !settings.SMTPMailServer.empty())
        return true;
    Tell(m_app,
         "Your email settings are not yet initialized.  Please enter your email name and your outgoing "
         "email (SMTP) server in the Tools/Options dialog.");
    return false;
}

wxString CRecipeMailing::DefaultSubject()
{
    return kSubjectPrefix + m_app.CurrentRecipe().Title;
}

CSmtpAccount CRecipeMailing::Account() const
{
    const CApplicationSettings& settings = m_app.Settings();
    CSmtpAccount account;
    account.server = settings.SMTPMailServer;
    account.port = settings.Port;
    // A server that needs no login is not asked for one: a name left in the settings from before
    // would make the connection demand TLS the server may not offer.
    if (settings.AuthMode != 0)
    {
        account.userName = settings.UserName;
        account.password = settings.UserInfo;
    }
    account.ssl = settings.SSL;
    account.caFile = m_caFile;
    return account;
}

int CRecipeMailing::SendRecipesByMail(const std::vector<CSelectedRecipe>& rows, const wxString& messageText,
                                      const wxString& recipients, const wxString& cc, const wxString& subject,
                                      std::vector<bool>* settled)
{
    if (rows.empty())
        return 0;
    // Flags from an earlier call with the same rows survive the resize, and only added places
    // start as false. A caller can therefore pass the vector again to retry just the rows that are
    // not settled.
    if (settled)
        settled->resize(rows.size(), false);
    CBusyCursor busy(m_app.Hooks());
    CSmtpSender sender(Account());
    const std::vector<wxString> to = SplitAddresses(recipients);
    const std::vector<wxString> copies = SplitAddresses(cc);
    int sent = 0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (settled && (*settled)[i])
            continue;
        CRecipe record;
        if (!LoadRow(m_app, rows[i], record))
        {
            // A recipe that cannot be loaded counts as settled though nothing was sent, so a retry
            // passes over it without a message.
            if (settled)
                (*settled)[i] = true;
            continue;
        }
        CMailMessage message = AddressedMessage(m_app, to, copies);
        // The caller's subject belongs to row 0 alone, by index: if row 0 is skipped, row 1 still
        // gets the prefix and its own title.
        message.SetSubject(i == 0 ? subject : kSubjectPrefix + record.Title);
        record.BuildMailKitMessage(m_app, messageText, message, m_app.Settings().IncNutEmail);
        // A failed send leaves its row unsettled and the loop goes on to the next. Only row 0
        // shows the sender's own error text.
        if (sender.Send(message))
        {
            ++sent;
            if (settled)
                (*settled)[i] = true;
        }
        else if (i == 0)
            Tell(m_app, "Error sending email: " + sender.LastErrorText());
        else
            Tell(m_app,
                 "Error sending email.  Please make sure your outgoing email settings are correct, and that "
                 "you are connected to the Internet.");
    }
    // Counts this call's sends only: with three rows, one settled earlier and one failing now, the
    // result is 1.
    return sent;
}

bool CRecipeMailing::SendRecipesBySmtp(const std::vector<CSelectedRecipe>& rows, const wxString& messageText,
                                       const wxString& recipients, const wxString& subject)
{
    CApplicationSettings& settings = m_app.Settings();
    CMailMessage message = AddressedMessage(m_app, SplitAddresses(recipients), {});
    message.SetSubject(subject);
    bool first = true;
    for (const CSelectedRecipe& row : rows)
    {
        CRecipe record;
        if (!LoadRow(m_app, row, record))
            continue;
        // BuildSmtpMessage sets the bodies anew, starting with the message text;
        // AppendToSmtpMessage adds to them. Calling the former again would discard the recipes
        // already gathered.
        if (first)
            record.BuildSmtpMessage(m_app, messageText, message, settings.IncNutEmail);
        else
            record.AppendToSmtpMessage(m_app, message, settings.IncNutEmail);
        // Reached only after a successful load, so when row 0 cannot be loaded, row 1 opens the
        // message.
        first = false;
    }

    const wxString connectFailure = "Couldn't connect to server: " + settings.SMTPMailServer + " , Error:";
    if (settings.AuthMode < 0 || settings.AuthMode > 3)
    {
        Tell(m_app, connectFailure + "0", CUserPrompt::Icon::Error);
        return false;
    }
    CSmtpAccount account = Account();
    account.loginMechanism = LoginMechanismOf(settings.AuthMode);

    CBusyCursor busy(m_app.Hooks());
    CSmtpSender sender(account);
    if (sender.Send(message))
        return true;
    // A connection failure shows the system error number; any other failure shows the server's
    // reply, or the sender's error text when there is no reply.
    if (sender.LastFailureWasConnection())
        Tell(m_app, connectFailure + wxString::Format("%ld", sender.LastSystemError()),
             CUserPrompt::Icon::Error);
    else
        Tell(m_app,
             "Couldn't send message!\nResponse:" +
                 (sender.LastServerReply().empty() ? sender.LastErrorText() : sender.LastServerReply()),
             CUserPrompt::Icon::Error);
    return false;
}

std::vector<wxString> CRecipeMailing::SplitAddresses(const wxString& text)
{
    std::vector<wxString> addresses;
    wxString address;
    const auto keep = [&addresses](wxString collected)
    {
        // Trims its own copy; blank entries are dropped, so "ann; bob,," gives "ann" and "bob".
        collected.Trim(true).Trim(false);
        if (!collected.empty())
            addresses.push_back(collected);
    };
    for (const wxUniChar c : text)
    {
        if (c == ';' || c == ',')
        {
            keep(address);
            address.clear();
        }
        else
            address += c;
    }
    // The last address has no separator after it, so it is kept here.
    keep(address);
    return addresses;
}

} // namespace panlark
