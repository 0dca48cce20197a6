/*
 * Moves the option pages' values between the settings and the copies the sheet edits. ApplyOptions
 * compares old with new before it overwrites the metric flag, the password and the theme, because
 * those differences decide what happens afterwards. It saves once all values are in place and
 * shows the recipe again last.
 */
#include "core/view/OptionsValues.h"

#include "core/app/AppContext.h"

namespace panlark
{

namespace
{

// AuthMode's login methods: 0 none, 1 to 3 the methods, 3 the plain-text login.
constexpr int16_t kNoLogin = 0;
constexpr int16_t kPlainLogin = 3;

// With a login required, a current method of 2 stays 2, while 0 or a value outside 1 to 3 becomes
// 3.
int16_t LoginMode(bool required, int16_t current)
{
    if (!required)
        return kNoLogin;
    return current > kNoLogin && current <= kPlainLogin ? current : kPlainLogin;
}

} // namespace

void COptionsValues::LoadFromSettings(const CApplicationSettings& settings)
{
    general.LoadFromSettings(settings);
    outgoing.LoadFromSettings(settings);
    theme = settings.HTMLStyle;
}

bool ApplyOptions(CAppContext& context, const COptionsValues& values)
{
    CApplicationSettings& settings = context.Settings();
    const COutgoingOptions& mail = values.outgoing;
    settings.EmailAddr = mail.EmailAddr;
    settings.SMTPMailServer = mail.SMTPMailServer;
    settings.SSL = mail.SSL;
    settings.Port = mail.PortNumber();

    const CGeneralOptions& general = values.general;
    settings.StartupSound = general.StartupSound;
    settings.UILF = general.UILF;
    settings.SoundsUI = general.SoundsUI;
    settings.RecipeFormatWarn = general.RecipeFormatWarn;
    settings.WOnline = general.WOnline;
    settings.MyPanlarkRecipes = general.MyPanlarkRecipes;
    // Must be read before the next line, which makes both sides equal.
    const bool metricChanged = settings.Metric != general.Metric;
    settings.Metric = general.Metric;
    settings.ShowInfoAtStart = general.ShowInfoAtStart;
    settings.nutri = general.nutri;
    settings.URL1 = general.URL[0];
    settings.URL2 = general.URL[1];
    settings.URL3 = general.URL[2];
    settings.URL4 = general.URL[3];
    settings.URL5 = general.URL[4];
    context.ApplySettings();
    settings.StartCookbook = general.StartCookbook;

    // The old AuthMode is read as the argument before it is replaced, which is how the method
    // chosen elsewhere survives.
    settings.AuthMode = LoginMode(mail.LoginRequired, settings.AuthMode);
    // The sheet has no "remember" box: a password typed here is to be kept, and the user hears at
    // once when it cannot be. A password left as it was keeps the choice made for it before.
    const bool newPassword = mail.UserInfo != settings.UserInfo;
    settings.UserInfo = mail.UserInfo;
    // An emptied password counts as new too, but leaves KeepPW as it was.
    if (newPassword && !mail.UserInfo.empty())
        settings.KeepPW = true;
    // Runs after UserInfo and KeepPW are set, so that it works on the new password and choice.
    if (newPassword)
        settings.KeepPasswordOrSaySo(context.Prompt());
    settings.UserName = mail.UserName;

    // When only the metric display changed, the assignment below writes the same theme again.
    const bool showAgain = metricChanged || values.theme != settings.HTMLStyle;
    if (showAgain)
        settings.HTMLStyle = values.theme;
    settings.Save();
    if (showAgain)
        context.Hooks().ShowRecipe();
    return showAgain;
}

std::vector<wxString> FavoriteAddresses(const CApplicationSettings& settings)
{
    std::vector<wxString> addresses;
    // The loop variable is a copy, so trimming it in place leaves the stored settings untouched;
    // the trimmed copy is what joins the list.
    for (wxString url : {settings.URL1, settings.URL2, settings.URL3, settings.URL4, settings.URL5})
        if (!url.Trim(true).Trim(false).empty())
            addresses.push_back(url);
    return addresses;
}

} // namespace panlark
