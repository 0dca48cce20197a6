/*
 * Judges the name typed in either of the two box-name dialogs and returns verdict, name, field
 * text and message together in one BoxNameCheck. Both checks start from a refused result, so an
 * early return refuses, silently unless a message was set before it. Forbidden characters are
 * looked for first, then empty and dot names.
 */
#include "data/boxes/BoxNameRules.h"

namespace panlark
{

wxString SpecialCharactersMessage()
{
    return "Sorry, you've used one or more special characters (',,/, etc.) that are not permitted\n"
           "in recipe box names.  Please try again using just letters and numbers.";
}

wxString RenameCharactersMessage()
{
    return "Please use only letters, numbers, or spaces in your recipe box name";
}

namespace
{

bool IsDotName(const wxString& name)
{
    return name == "." || name == "..";
}

} // namespace

BoxNameCheck CheckNewRecipeBoxName(const wxString& typed)
{
    BoxNameCheck check;
    check.fieldText = typed;
    if (typed.find_first_of("'/\\") != wxString::npos)
    {
        check.message = SpecialCharactersMessage();
        return check;
    }
    // Only this copy is stripped and trimmed: "Soup.crb" is tested as "Soup" but handed on as
    // typed.
    wxString bare = typed;
    bare.Replace(".crb", "");
    wxString trimmed = bare;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty())
        return check;
    if (IsDotName(trimmed))
    {
        check.message = SpecialCharactersMessage();
        return check;
    }
    check.accepted = true;
    check.name = typed;
    return check;
}

BoxNameCheck CheckRenamedRecipeBoxName(const wxString& typed)
{
    BoxNameCheck check;
    wxString text = typed;
    text.Replace(".crb", "");
    text.Replace(".CRB", "");
    // Taken before the trim, so the field keeps outer blanks that the accepted name loses.
    check.fieldText = text;
    if (text.find_first_of("'#\\/><\"") != wxString::npos)
    {
        check.message = RenameCharactersMessage();
        return check;
    }
    text.Trim(true).Trim(false);
    if (text.empty())
        return check;
    if (IsDotName(text))
    {
        check.message = RenameCharactersMessage();
        return check;
    }
    check.accepted = true;
    check.name = text;
    return check;
}

} // namespace panlark
