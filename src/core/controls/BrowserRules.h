#pragma once

#include <wx/string.h>

#include <optional>
#include <vector>

namespace panlark
{

// What the program's application links ("app:" addresses, written into the recipe pages the
// program renders) ask of the main window.
class IApplicationLinkTarget
{
public:
    virtual ~IApplicationLinkTarget() = default;

    // Lists the recipes whose column matches the LIKE pattern ("\" makes the next character plain:
    // a link's value is matched as text, its own "%" and "_" no wildcards).
    virtual void FindByColumnLike(const wxString& column, const wxString& pattern) = 0;
    // Lists the recipes whose column equals the value.
    virtual void FindByColumnEquals(const wxString& column, const wxString& value) = 0;
    // The category editor and the rating dialog, modal.
    virtual void OpenCategoryEditor() = 0;
    virtual void OpenRatingDialog() = 0;
    // Selects a recipe tab (0 View, 1 Edit, 2 Notes/Tags, 3 Nutrition) and shows its page.
    virtual void ShowRecipeTab(int tab) = 0;
};

// The text after "app:" when the address is an application link ("app:" in any letter case);
// nothing for any other address.
std::optional<wxString> ApplicationLinkText(const wxString& url);

// Runs an application link, given the text after "app:". The link's name decides, its letter case
// ignored, and it must stand at the start: FindPrimaryIngredient(v) and FindCuisine(v) list the
// recipes of that main ingredient or cuisine, FindKeyword('v') those with the category v (the
// pattern "%%v%%" on AllCategoriesText), EditKeywords( and RateRecipe( open their dialogs, and
// FindRecipe(n) lists recipe n and opens the Edit tab. The value is what stands between the
// parenthesis and the last character, percent-decoded (UTF-8), a keyword without its
// apostrophes; it keeps its letter case, the searches ignore case. A recipe number must be a
// whole number of digits alone. Returns false, doing nothing, for a link that is none of these
// or whose value cannot be read.
bool RunApplicationLink(const wxString& link, IApplicationLinkTarget& target);

// True when the address is that of a page the program itself wrote: a file:// address of a file
// inside one of the folders given (the program's private temporary folder). Application links act
// only on such pages, never on a page from anywhere else.
bool IsProgramPageAddress(const wxString& url, const std::vector<wxString>& folders);

// Whether the browser may open the address: web pages (http and https), the empty page, and the
// program's own local pages (file:// addresses of files inside the folders given); every other
// address (other schemes, other files) is refused.
bool IsAllowedAddress(const wxString& url, const std::vector<wxString>& localFolders);

// What the user is told when the browser does not open an address the user gave it (one that
// IsAllowedAddress refuses): a file of this computer, or an address of another kind than a web page.
wxString RefusedAddressText(const wxString& url);

// The address the user typed into the address box, trimmed; one without a scheme is taken as a
// web address ("http://" in front), as a browser's address bar takes it.
wxString TypedAddress(const wxString& text);

// The user-agent text the browser control gives the web sites: the token the recipe web site knows
// the program by, then ":" and the program's file version when there is one, then ")".
wxString BrowserUserAgent(const wxString& fileVersion);

} // namespace panlark
