/*
 * Turns the text of a web address into a scheme, host and port, and builds the address back from
 * them. FromAddress takes the text apart from left to right and gives up with an empty optional at
 * the first part that does not fit, so its caller never gets a half-filled site. Address puts the
 * scheme before HostText, which alone decides whether the port is shown. The host is checked for
 * its spelling only; nothing is looked up or connected to.
 */
#include "core/settings/RecipeSite.h"

#include <algorithm>

namespace panlark
{

namespace
{

// Checks the spelling by exclusion: no empty text, no dot at either end, no two dots in a row,
// then nothing but ASCII letters, digits, "-" and ".". FromAddress relies on this to turn down a
// path, a query or user information, since "/", "?" and "@" all fail here.
bool IsHostName(const wxString& host)
{
    if (host.empty() || host.length() > 253 || host.StartsWith(".") || host.EndsWith(".") ||
        host.Contains(".."))
        return false;
    for (const wxUniChar c : host)
    {
        // The ranges are written out so that a letter outside ASCII, such as "é", does not count
        // as a letter.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '.')
            return false;
    }
    return true;
}

} // namespace

wxString CRecipeSite::Address() const
{
    return scheme + "://" + HostText();
}

wxString CRecipeSite::HostText() const
{
    // A port of 0 adds nothing; host "example.org" with port 8080 gives "example.org:8080".
    return port > 0 ? host + wxString::Format(":%d", port) : host;
}

std::optional<CRecipeSite> CRecipeSite::FromAddress(const wxString& address, const wxString& name)
{
    CRecipeSite site;
    // The name is taken as given, so an empty one replaces the default name too.
    site.name = name;
    wxString rest;
    const wxString lower = address.Lower();
    if (lower.StartsWith("http://", &rest))
        site.scheme = "http";
    else if (lower.StartsWith("https://", &rest))
        site.scheme = "https";
    else
        return std::nullopt;
    // The host keeps the letters as given; only the scheme is matched without regard to case.
    rest = address.Mid(address.length() - rest.length());
    if (rest.EndsWith("/"))
        rest.RemoveLast();

    wxString host = rest;
    // The split is at the first colon, so "user:pw@host" leaves "pw@host" as the port text and
    // fails the digit check below.
    const int colon = rest.Find(':');
    if (colon != wxNOT_FOUND)
    {
        host = rest.Left(colon);
        const wxString portText = rest.Mid(colon + 1);
        // The digit check comes before ToLong because ToLong by itself would also take a sign or
        // leading blanks, as in "+80".
        if (portText.empty() || portText.length() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        long port = 0;
        // Five digits can still be out of range: 70000 is refused, and so is 0, which would
        // otherwise read as "the scheme's own port".
        if (!portText.ToLong(&port) || port < 1 || port > 65535)
            return std::nullopt;
        site.port = static_cast<int>(port);
    }
    if (!IsHostName(host))
        return std::nullopt;
    site.host = host;
    return site;
}

} // namespace panlark
