#pragma once

#include <wx/string.h>

// The recipe web site the menus name and the Web view opens. Its address becomes a setting with
// the web-site work; these are the values until then.
namespace panlark
{

inline wxString RecipeSiteName()
{
    return "Panlark Online";
}

inline wxString RecipeSiteHost()
{
    return "recipes.panlark.example";
}

} // namespace panlark
