/*
 * Builds, as plain strings, the web addresses the program opens, and opens none of them itself.
 * Site addresses pass through SiteAddress, which puts the base from the settings before a fixed
 * path and query. The two start addresses first ask WelcomeFromSite and fall back to the local
 * welcome page. User text passes through QueryText before it enters a query. Nothing is kept
 * between calls, so a changed setting shows in the next address built.
 */
#include "core/exchange/SiteAddresses.h"

#include "core/files/FileUtils.h"
#include "core/files/HtmlText.h"
#include "core/recipe/DecimalText.h"
#include "core/settings/ApplicationSettings.h"
#include "core/settings/RecipeSite.h"
#include "core/view/WebPageRules.h"

#include <wx/filename.h>
#include <wx/filesys.h>

namespace panlark
{

namespace
{

// The welcome page comes from the site only when asked for and the site is a real one: a new user
// would otherwise start on an error page.
bool WelcomeFromSite(const CApplicationSettings& settings)
{
    // Names under ".example" are reserved for examples, such as the built-in site: none resolves.
    const wxString host = settings.Site().host.Lower();
    // The bare name needs its own test because it has no leading dot: "example" and
    // "recipes.example" are both turned down, while "myexample" passes.
    return settings.WOnline && host != "example" && !host.EndsWith(".example");
}

wxString SiteAddress(const CApplicationSettings& settings, const wxString& pathAndQuery)
{
    // The base ends after the host or port, so the path given must begin with a slash.
    return SiteBaseOf(settings) + pathAndQuery;
}

// A text as a query value: apostrophes doubled for SQL made single again, then encoded.
wxString QueryText(wxString text)
{
    // Runs before the encoding, while the pairs are still plain characters: "shepherd''s" becomes
    // "shepherd's". Text of blanks alone ends up empty, which AdvancedSearchAddress relies on to
    // leave a field out.
    text.Replace("''", "'");
    return PercentEncode(text.Trim(true).Trim(false), "");
}

} // namespace

wxString SiteBaseOf(const CApplicationSettings& settings)
{
    return settings.Site().Address();
}

wxString LocalWelcomeAddress(const CApplicationSettings& settings)
{
    return wxFileSystem::FileNameToURL(wxFileName(WelcomePagePath(settings.GetDataFolder())));
}

wxString OnlineHomeAddress(const CApplicationSettings& settings)
{
    if (!WelcomeFromSite(settings))
        return LocalWelcomeAddress(settings);
    return SiteAddress(settings, wxString::Format("/recipes?rc=%d", settings.RC));
}

wxString NoRecipeAddress(const CApplicationSettings& settings)
{
    if (!WelcomeFromSite(settings))
        return LocalWelcomeAddress(settings);
    // Same page and run counter as the home address; only the client value sets it apart.
    return SiteAddress(settings, wxString::Format("/recipes?client=PanlarkWin&rc=%d", settings.RC));
}

wxString OnlineSearchAddress(const CApplicationSettings& settings, const wxString& text)
{
    const wxString value = QueryText(text);
    // The one text is sent under both keys, as keyword and as title, so it is encoded once and
    // reused.
    return SiteAddress(settings, "/recipes/search?any_kw=" + value + "&title=" + value);
}

wxString OnlineRecipeAddress(const CApplicationSettings& settings, long webId)
{
    // From here on the addresses lead to the site whatever WOnline says; only the two start
    // addresses have a local substitute.
    return SiteAddress(settings, wxString::Format("/recipe/%ld", webId));
}

wxString FavoritesAddress(const CApplicationSettings& settings)
{
    return SiteAddress(settings, "/account/login?ReturnUrl=favorites");
}

wxString CooknImportAddress(const CApplicationSettings& settings)
{
    return SiteAddress(settings, "/utils/cooknimport");
}

wxString UpdateCheckAddress(const CApplicationSettings& settings, unsigned major, unsigned minor,
                            unsigned micro)
{
    // Version 3.1.4 gives "?maj=3&min=1&mic=4".
    return SiteAddress(settings,
                       wxString::Format("/utils/checkforupdate?maj=%u&min=%u&mic=%u", major, minor, micro));
}

wxString ArchiveAddress(const CApplicationSettings& settings)
{
    return SiteAddress(settings, "/recipes");
}

wxString LeftoverAddress(const CApplicationSettings& settings)
{
    return SiteAddress(settings, "/recipes/leftover");
}

wxString RecipeBoxDownloadsAddress(const CApplicationSettings& settings)
{
    return SiteAddress(settings, "/utils/downloadrecipeboxes");
}

wxString SupportAddress(const CApplicationSettings& settings)
{
    return SiteAddress(settings, "/support");
}

wxString TellAFriendAddress(const CApplicationSettings& settings)
{
    const wxString body = "I found a great recipe organizer that you might want to check out.  Giant recipe "
                          "archive, iPad, iPhone and Android applications.  Visit " +
                          SiteBaseOf(settings) + " to post, search, and swap recipes!";
    // This is a mail link, so the site's base appears only inside the body. The body is encoded as
    // a whole, since a bare "&" or space in it would break the link's own fields.
    return wxString(kTellAFriendRecipient) + "?subject=" + PercentEncode("Recipe Organizer", "") +
           "&body=" + PercentEncode(body, "");
}

wxString AdvancedSearchAddress(const CApplicationSettings& settings, const CAdvancedSearch& search)
{
    // The query opens with a fixed first field, so each later one can be added with "&" without
    // asking whether it is the first.
    wxString query = "/Private/search.aspx?Q=true";
    const auto addText = [&](const wxString& key, const wxString& text)
    {
        const wxString value = QueryText(text);
        if (!value.empty())
            query += "&" + key + "=" + value;
    };
    addText("tc", search.tc);
    addText("ts", search.ts);
    // Keys follow the slot, counted from 1, and not the number of filled slots: "Soup", empty,
    // "Beef" gives "&c1=Soup&c3=Beef".
    for (size_t i = 0; i < search.categories.size(); ++i)
        addText(wxString::Format("c%zu", i + 1), search.categories[i]);
    for (size_t i = 0; i < search.ingredients.size(); ++i)
        addText(wxString::Format("i%zu", i + 1), search.ingredients[i]);
    addText("pi", search.primaryIngredient);
    addText("cu", search.cuisine);
    const auto addRating = [&](const wxString& key, double rating)
    {
        // A rating of 0 means not asked for and is left out; 2.5 is written as "2.500".
        if (rating > 0)
            query += "&" + key + "=" + FormatFixed(rating, 3);
    };
    addRating("ta", search.taste);
    addRating("af", search.affordability);
    addRating("ef", search.effort);
    addRating("ap", search.appearance);
    return SiteAddress(settings, query);
}

wxString SearchingPage(const wxString& dataFolder, bool advanced)
{
    const wxString heading = advanced ? "H4" : "H3";
    // The picture is given by its full file address because the page is returned as text, with no
    // folder of its own to resolve a relative name.
    return "<HTML><BODY><CENTER><BR><BR><BR><" + heading + ">s e a r c h i n g</" + heading + "><BR><BR>" +
           "<IMG SRC='" + FileUrl(JoinPath(dataFolder, "panlarkthumb.gif")) + "'><BR>" +
           "<BR>one moment please...<BR></CENTER></BODY></HTML>";
}

} // namespace panlark
