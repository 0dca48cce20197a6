/*
 * Decides what the web view does with an address and words the refusals. An "app:" link is
 * stripped by ApplicationLinkText and carried out by RunApplicationLink, which finds its name in
 * kLinkNames and calls the target. Other addresses are judged by IsAllowedAddress, with
 * IsProgramPageAddress deciding on files, while TypedAddress completes what the user typed without
 * judging it. SchemeOf is the common ground of the address rules, and nothing is kept between
 * calls.
 */
#include "core/controls/BrowserRules.h"

#include "core/files/FileUtils.h"
#include "core/view/RecipeSearch.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/uri.h>

#include <algorithm>
#include <iterator>

namespace panlark
{

namespace
{

// Tells RunApplicationLink which calls to make on the target.
enum class LinkKind
{
    FindPrimaryIngredient,
    FindCuisine,
    FindKeyword,
    EditKeywords,
    RateRecipe,
    FindRecipe,
};

// The parenthesis is part of the name because the length of the name marks where the value begins.
struct LinkName
{
    const char* name; // upper case, with the opening parenthesis
    LinkKind kind;
};

// In the order the names are tried.
const LinkName kLinkNames[] = {
    {"FINDPRIMARYINGREDIENT(", LinkKind::FindPrimaryIngredient},
    {"FINDCUISINE(", LinkKind::FindCuisine},
    {"FINDKEYWORD(", LinkKind::FindKeyword},
    {"EDITKEYWORDS(", LinkKind::EditKeywords},
    {"RATERECIPE(", LinkKind::RateRecipe},
    {"FINDRECIPE(", LinkKind::FindRecipe},
};

// The percent-decoded text; nothing when its bytes are not UTF-8 text.
std::optional<wxString> Decoded(const wxString& text)
{
    const wxString decoded = wxURI::Unescape(text);
    // An empty result is a failure only when there was text to decode; a link with nothing between
    // its parentheses is valid.
    if (decoded.empty() && !text.empty())
        return std::nullopt;
    return decoded;
}

bool IsRecipeNumber(const wxString& text)
{
    // Nine digits at most, so that the number fits an int.
    return !text.empty() && text.length() <= 9 &&
           std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

wxString NormalisedPath(const wxString& path)
{
    // Resolves ".." and relative paths, so that a page and a folder are compared by where they
    // really lead, not by how they are spelled.
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name.GetFullPath();
}

// The scheme of an address ("http", "file" ...), lower case; empty when it has none.
wxString SchemeOf(const wxString& url)
{
    const int colon = url.Find(':');
    // Covers both no colon (-1) and a colon in first place (0).
    if (colon <= 0)
        return wxString();
    const wxString scheme = url.Left(colon);
    for (size_t i = 0; i < scheme.length(); ++i)
    {
        const wxUniChar c = scheme[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // The first character must be a letter; digits, "+", "-" and "." count only after it.
        if (!letter && (i == 0 || !other))
            return wxString();
    }
    return scheme.Lower();
}

} // namespace

std::optional<wxString> ApplicationLinkText(const wxString& url)
{
    wxString rest;
    // The test ignores case, but the result is cut from the original address: "APP:FindRecipe(12)"
    // gives "FindRecipe(12)".
    if (url.Lower().StartsWith("app:", &rest))
        return url.Mid(url.length() - rest.length());
    return std::nullopt;
}

bool RunApplicationLink(const wxString& link, IApplicationLinkTarget& target)
{
    const wxString upper = link.Upper();
    const auto found = std::find_if(std::begin(kLinkNames), std::end(kLinkNames),
                                    [&upper](const LinkName& entry) { return upper.StartsWith(entry.name); });
    if (found == std::end(kLinkNames))
        return false;

    // Everything after the parenthesis but the last character (the closing parenthesis).
    wxString raw = link.Mid(wxString(found->name).length());
    // Removed before decoding, so a parenthesis written as %29 in the value survives:
    // "Thai%20Food)" becomes "Thai Food".
    if (!raw.empty())
        raw.RemoveLast();
    const std::optional<wxString> value = Decoded(raw);
    // Returns before the target is called, so a link that cannot be decoded changes nothing.
    if (!value)
        return false;

    switch (found->kind)
    {
    case LinkKind::FindPrimaryIngredient:
        target.FindByColumnLike("PrimaryIngredient", LikeLiteral(*value));
        return true;
    case LinkKind::FindCuisine:
        target.FindByColumnLike("Cuisine", LikeLiteral(*value));
        return true;
    case LinkKind::FindKeyword:
    {
        // One single quote is taken off each end, if there. The percent signs are added after
        // LikeLiteral, which so handles the keyword alone.
        wxString keyword = *value;
        if (keyword.StartsWith("'"))
            keyword.Remove(0, 1);
        if (keyword.EndsWith("'"))
            keyword.RemoveLast();
        target.FindByColumnLike("AllCategoriesText", "%%" + LikeLiteral(keyword) + "%%");
        return true;
    }
    // This link and the rating link ignore their value.
    case LinkKind::EditKeywords:
        target.OpenCategoryEditor();
        return true;
    case LinkKind::RateRecipe:
        target.OpenRatingDialog();
        return true;
    case LinkKind::FindRecipe:
        // Checked before either call, so a bad number leaves both the search and the tab as they
        // were.
        if (!IsRecipeNumber(*value))
            return false;
        target.FindByColumnEquals("RecipeID", *value);
        target.ShowRecipeTab(1);
        return true;
    }
    return false;
}

bool IsProgramPageAddress(const wxString& url, const std::vector<wxString>& folders)
{
    if (!url.Lower().StartsWith("file:"))
        return false;
    // The page is the file, whatever part of it the address points at.
    const wxString file = url.BeforeFirst('#').BeforeFirst('?');
    // With the fragment and query cut off, "page.htm#top" is looked up as "page.htm".
    const wxString path = wxFileSystem::URLToFileName(file).GetFullPath();
    if (path.empty())
        return false;
    const wxString page = NormalisedPath(path);
    // An empty folder is passed over, because making it absolute would turn it into the current
    // directory.
    return std::any_of(folders.begin(), folders.end(),
                       [&page](const wxString& folder)
                       { return !folder.empty() && IsPathInsideFolder(NormalisedPath(folder), page); });
}

bool IsAllowedAddress(const wxString& url, const std::vector<wxString>& localFolders)
{
    const wxString scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https")
        return url.Mid(scheme.length()).StartsWith("://") && url.length() > scheme.length() + 3;
    if (scheme == "about")
        return url.Lower() == "about:blank";
    if (scheme == "file")
        return IsProgramPageAddress(url, localFolders);
    // Any other scheme, and an address without one, is refused.
    return false;
}

wxString RefusedAddressText(const wxString& url)
{
    const wxString shown =
        "The web view shows web pages, whose addresses begin with http:// or https://, and "
        "Panlark's own pages.";
    if (SchemeOf(url) == "file")
    {
        const wxString path =
            wxFileSystem::URLToFileName(url.BeforeFirst('#').BeforeFirst('?')).GetFullPath();
        // Shows the file's path where one can be worked out, else the address as given.
        return "The web view does not open files of this computer, such as\n" + (path.empty() ? url : path) +
               "\n\n" + shown + "  To look at the file, open it in your web browser.";
    }
    return "The web view does not open " + url + "\n\n" + shown;
}

wxString TypedAddress(const wxString& text)
{
    wxString address = text;
    address.Trim(true).Trim(false);
    // "host:8080" names a port, not a scheme.
    const wxString scheme = SchemeOf(address);
    const bool port =
        !scheme.empty() && address.length() > scheme.length() + 1 && wxIsdigit(address[scheme.length() + 1]);
    if (!address.empty() && (scheme.empty() || port))
        address.Prepend("http://");
    return address;
}

wxString BrowserUserAgent(const wxString& fileVersion)
{
    // The parenthesis is closed: the browser takes no header value with an open one.
    wxString agent = "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 6.1; WOW64; PanlarkWinProDesktop";
    // Without a version the colon is left out too.
    if (!fileVersion.empty())
        agent << ":" << fileVersion;
    return agent + ")";
}

} // namespace panlark
