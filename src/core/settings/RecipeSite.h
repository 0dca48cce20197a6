#pragma once

#include <wx/string.h>

#include <optional>

namespace panlark
{

// The recipe web site: where its pages are (scheme, host and port) and the name the menus and
// messages give it. The settings keep it as one address (SiteBase) with the name beside it
// (SiteName); every address of the site is built from it.
struct CRecipeSite
{
    wxString scheme = "http";
    wxString host = "www.panlark.example";
    int port = 0; // 0: the scheme's own port
    wxString name = "Panlark Online";

    // "scheme://host", with ":port" when a port is set; the site's paths follow it.
    wxString Address() const;
    // The host, with ":port" when a port is set: how the recipe texts name the site.
    wxString HostText() const;

    // The site at an address of the form "http://host" or "https://host:port" (one final "/"
    // allowed), with the given name. Nothing for any other address: another scheme, a path, a
    // query, user information, a port outside 1 to 65535 or a host that is no host name.
    static std::optional<CRecipeSite> FromAddress(const wxString& address, const wxString& name);
};

} // namespace panlark
