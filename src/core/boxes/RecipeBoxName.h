#pragma once

#include "core/prompt/UserPrompt.h"

#include <wx/string.h>

#include <optional>

// The rules for a recipe box's name, for the New Recipe Box and the rename questions alike. The
// name becomes a folder and a file name under the recipe-box folder, so besides each question's
// own rules a name is refused when it is empty, "." or "..", or holds a path separator or a
// wildcard character (* or ?).
namespace panlark
{

using BoxNameKind = CUserPrompt::BoxNameKind;

struct CRecipeBoxNameCheck
{
    bool accepted = false;
    // The box's name (folder and file title) when accepted: for a new box every ".crb" removed;
    // for a rename every ".crb" and ".CRB" removed and the blanks at both ends trimmed.
    wxString name;
    // What the name field shows when the question is asked again.
    wxString fieldText;
    // Shown before asking again; empty when a refusal needs no words (an empty name).
    wxString message;
};

// New: an apostrophe, a slash or a backslash is refused with the special-characters message.
// Rename: every ".crb" and ".CRB" is removed first (the field shows the result); an apostrophe,
// #, a slash, a backslash, > < or a double quote is refused with the letters-and-numbers message.
// Both: * and ? are refused with the question's message, a name that comes to nothing without a
// message, and "." and ".." with the question's message.
CRecipeBoxNameCheck ValidateRecipeBoxName(BoxNameKind kind, const wxString& typed);

// Asks for a box name until the user gives one the rules accept (each refusal's message shown and
// the refused text put back into the field) or cancels. The accepted name; nothing on Cancel.
std::optional<wxString> AskRecipeBoxName(CUserPrompt& prompt, BoxNameKind kind, const wxString& oldName);

} // namespace panlark
