/*
 * Holds the work behind the e-mail dialogs: the history of typed addresses, the first message
 * text, and the passage of mail settings to and from the options dialog. ReadEmailOptions fills a
 * CEmailOptions from the settings, and ApplyEmailOptions puts the edited copy back. Both check the
 * login method against kLoginMethodCount, so a value outside the list crosses in neither
 * direction.
 */
#include "core/exchange/EmailCompose.h"

#include "core/prompt/UserPrompt.h"
#include "core/settings/ApplicationSettings.h"
#include "core/support/SupportDB.h"

namespace panlark
{

bool StoreEmailAddress(CSupportDB& support, const wxString& toText)
{
    // Letter case ignored, the text matched whole: a "*" or "?" in it is just a character.
    const int count =
        support.GetIntValue("SELECT Count(ID) FROM EmailAddresses WHERE Email = ? COLLATE NOCASE", {toText});
    if (count > 0)
        return true;
    // A negative count is taken as a failed query; nothing is inserted then, as the text may
    // already be stored.
    if (count < 0)
        return false;
    return support.Execute("INSERT INTO EmailAddresses (Email) VALUES (?)", {toText}) == 1;
}

wxString DefaultEmailMessage(size_t selectedRows, const wxString& siteAddress)
{
    const bool several = selectedRows > 1;
    return wxString("I'm sending you the following ") + (several ? "recipes" : "recipe") +
           ", which can be imported into Panlark simply by double-clicking on the " +
           (several ? "recipe cards" : "recipe card") +
           " in this email.\n\nPanlark is an easy-to-use recipe organizer; you can try it for "
           "free at " +
           siteAddress + ".";
}

void SetIncludeNutrition(CApplicationSettings& settings, bool include)
{
    settings.IncNutEmail = include;
    settings.Save();
}

CEmailOptions ReadEmailOptions(const CApplicationSettings& settings)
{
    CEmailOptions options;
    options.server = settings.SMTPMailServer;
    options.address = settings.EmailAddr;
    options.userName = settings.UserName;
    options.password = settings.UserInfo;
    options.keepPassword = settings.KeepPW;
    // Values 0 to 3 pass; 4, for example, leaves loginMethod at its default of -1.
    if (settings.AuthMode >= 0 && settings.AuthMode < kLoginMethodCount)
        options.loginMethod = settings.AuthMode;
    return options;
}

void ApplyEmailOptions(CApplicationSettings& settings, const CEmailOptions& options, CUserPrompt& prompt)
{
    settings.SMTPMailServer = options.server;
    settings.EmailAddr = options.address;
    settings.UserName = options.userName;
    settings.UserInfo = options.password;
    if (options.loginMethod >= 0 && options.loginMethod < kLoginMethodCount)
        settings.AuthMode = static_cast<int16_t>(options.loginMethod);
    settings.KeepPW = options.keepPassword;
    // Comes last because it is given only the prompt, so the password and KeepPW must already be
    // in the settings.
    settings.KeepPasswordOrSaySo(prompt);
}

} // namespace panlark
