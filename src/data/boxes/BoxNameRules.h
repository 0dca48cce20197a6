#pragma once

#include <wx/string.h>

// The rules the two box-name dialogs apply when OK is pressed. A refused name keeps the dialog open;
// the message, when there is one, is shown first.
namespace panlark
{

struct BoxNameCheck
{
    bool accepted = false;
    wxString name;      // the box name to use when accepted
    wxString fieldText; // what the name field shows afterwards
    wxString message;   // shown when refused; empty refuses without a message
};

// New Recipe Box: an apostrophe, a slash or a backslash is refused with the special-characters
// message. A name that is empty, "." or ".." once its ".crb" is removed is refused too: it would
// name no folder of its own.
BoxNameCheck CheckNewRecipeBoxName(const wxString& typed);

// Rename: every ".crb" and ".CRB" is removed (the field shows the result); any of ' # \ / > < "
// is refused with its message; the rest is trimmed, and an empty result keeps the dialog open
// without a message. "." and ".." are refused with the message.
BoxNameCheck CheckRenamedRecipeBoxName(const wxString& typed);

wxString SpecialCharactersMessage();
wxString RenameCharactersMessage();

} // namespace panlark
