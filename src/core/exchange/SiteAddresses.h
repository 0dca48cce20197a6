#pragma once

#include <wx/string.h>

#include <array>

class CApplicationSettings;

// The addresses the program opens on the recipe web site, and the local pages that stand in for
// the site's. Every site address is the settings' SiteBase followed by a path; every value put
// into a query is percent-encoded (UTF-8), so that a search for "pie & chips" stays one value.
namespace panlark
{

// The settings' SiteBase as a site address ("http://host[:port]"); the default site's when the
// setting holds no usable address.
wxString SiteBaseOf(const CApplicationSettings& settings);

// The local welcome page (htm/welcomeb3.htm of the data folder) as a file address.
wxString LocalWelcomeAddress(const CApplicationSettings& settings);
// The Home button and the start: the site's home page with the run counter when WOnline is set,
// else the local welcome page.
wxString OnlineHomeAddress(const CApplicationSettings& settings);
// The View tab with no recipe to show: the site's page for the program when WOnline is set, else
// the local welcome page.
wxString NoRecipeAddress(const CApplicationSettings& settings);
// The site's simple search for a text, which may come with its apostrophes doubled (as SQL text
// has them): they are made single again, and the text is trimmed.
wxString OnlineSearchAddress(const CApplicationSettings& settings, const wxString& text);
// The site's page of a recipe by its web id.
wxString OnlineRecipeAddress(const CApplicationSettings& settings, long webId);
// The login page that leads on to the user's favourites.
wxString FavoritesAddress(const CApplicationSettings& settings);
// The site's page of the tool that imports Cook'n files.
wxString CooknImportAddress(const CApplicationSettings& settings);
// The site's answer whether a newer program exists than this version.
wxString UpdateCheckAddress(const CApplicationSettings& settings, unsigned major, unsigned minor,
                            unsigned micro);

// The site's recipe archive, its leftover wizard, its page of recipe boxes to download and its
// support pages.
wxString ArchiveAddress(const CApplicationSettings& settings);
wxString LeftoverAddress(const CApplicationSettings& settings);
wxString RecipeBoxDownloadsAddress(const CApplicationSettings& settings);
wxString SupportAddress(const CApplicationSettings& settings);

// The recommendation mail the user's mail program opens: addressed to a stand-in recipient for
// the user to replace, its subject and body percent-encoded.
inline constexpr const char* kTellAFriendRecipient = "mailto:friend@example.com";
wxString TellAFriendAddress(const CApplicationSettings& settings);

// The fields of the site's advanced search. Texts go into the query when not empty (their
// apostrophes made single), ratings when above 0, written with three decimals.
struct CAdvancedSearch
{
    wxString tc;                         // "tc"
    wxString ts;                         // "ts"
    std::array<wxString, 3> categories;  // "c1" to "c3"
    std::array<wxString, 5> ingredients; // "i1" to "i5"
    wxString primaryIngredient;          // "pi"
    wxString cuisine;                    // "cu"
    double taste = 0.0;                  // "ta"
    double affordability = 0.0;          // "af"
    double effort = 0.0;                 // "ef"
    double appearance = 0.0;             // "ap"
};
wxString AdvancedSearchAddress(const CApplicationSettings& settings, const CAdvancedSearch& search);

// The local page shown while a search runs on the site: "s e a r c h i n g" (an H3 heading, H4
// for the advanced search) over the picture panlarkthumb.gif of the data folder.
wxString SearchingPage(const wxString& dataFolder, bool advanced);

} // namespace panlark
