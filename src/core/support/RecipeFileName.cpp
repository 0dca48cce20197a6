/*
 * Turns recipe titles into file names. RecipeFileName replaces or drops characters, trims,
 * shortens and falls back to a fixed name; RecipePictureFileName first makes its own replacements
 * and then passes the result through it.
 */
#include "core/support/RecipeFileName.h"

#include <algorithm>

namespace panlark
{

namespace
{

bool IsControl(wxUniChar c)
{
    const auto code = c.GetValue();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Blanks and dots at either end: a name of dots alone would climb out of the folder, a leading
// dot would hide the file, and Windows drops trailing ones.
wxString TrimmedName(const wxString& name)
{
    const auto inner = [](wxUniChar c) { return c != ' ' && c != '.'; };
    auto first = std::find_if(name.begin(), name.end(), inner);
    auto last = std::find_if(name.rbegin(), name.rend(), inner).base();
    // For a name of blanks and dots alone first is the end and last the beginning, so the test
    // fails and the result is empty.
    return first < last ? wxString(first, last) : wxString();
}

} // namespace

wxString RecipeFileName(const wxString& title, const wxString& extension)
{
    wxString name;
    name.reserve(title.length());
    for (wxUniChar c : title)
    {
        if (c == '/' || c == '\\')
            name += '-';
        else if (c == ':' || IsControl(c))
            name += ' ';
        else if (wxString("'<>\"|?*").Find(c) == wxNOT_FOUND)
            name += c;
    }
    name = TrimmedName(name);
    // Both limits count: 100 characters of three bytes make 300 bytes and are cut to 66, which is
    // 198. The second trim removes a blank or dot the cut has left at the end.
    if (name.length() > kMaxRecipeFileTitle || name.utf8_string().size() > kMaxRecipeFileTitleBytes)
    {
        name.Truncate(kMaxRecipeFileTitle);
        while (name.utf8_string().size() > kMaxRecipeFileTitleBytes)
            name.RemoveLast();
        name = TrimmedName(name);
    }
    if (name.empty())
        name = "Recipe";
    return name + extension;
}

wxString RecipePictureFileName(int recipeId, const wxString& title)
{
    wxString name;
    name.reserve(title.length());
    for (const wxUniChar c : title)
        name += wxString("\\'.:*\" ").Find(c) != wxNOT_FOUND || IsControl(c) ? wxUniChar('_') : c;
    // Recipe 12 titled "Mom's Pie" gives "12_Mom_s_Pie.jpg".
    return wxString::Format("%d_", recipeId) + RecipeFileName(name, ".jpg");
}

} // namespace panlark
