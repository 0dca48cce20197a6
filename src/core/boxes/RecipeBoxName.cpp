/*
 * Turns typed text into a box name, asking again until an answer passes or the user cancels. The
 * loop hands each answer to the validator, which shows nothing itself and returns the verdict,
 * cleaned name, next field text and message together. Nothing here looks at the disk, so callers
 * must check whether the name is taken.
 */
#include "core/boxes/RecipeBoxName.h"

#include <wx/filename.h>

namespace
{

const char* const kNewBoxCharactersText =
    "Sorry, you've used one or more special characters (',,/, etc.) that are not permitted\n"
    "in recipe box names.  Please try again using just letters and numbers.";
const char* const kRenameCharactersText =
    "Please use only letters, numbers, or spaces in your recipe box name";

bool HoldsAnyOf(const wxString& text, const wxString& characters)
{
    return text.find_first_of(characters) != wxString::npos;
}

// The characters each question refuses, with the platform's path separators and the two wildcard
// characters added: the file operations would take a name holding * or ? for a pattern.
wxString RefusedCharacters(panlark::BoxNameKind kind)
{
    // The wxString wrappers make + join text; bare literals could not be added.
    return (kind == panlark::BoxNameKind::New ? wxString("'/\\") : wxString("'#\\/><\"")) + "*?" +
           wxFileName::GetPathSeparators();
}

} // namespace

namespace panlark
{

CRecipeBoxNameCheck ValidateRecipeBoxName(BoxNameKind kind, const wxString& typed)
{
    const bool isNew = kind == BoxNameKind::New;
    CRecipeBoxNameCheck check;
    wxString name = typed;
    name.Replace(".crb", "");
    if (!isNew)
        name.Replace(".CRB", "");
    check.fieldText = isNew ? typed : name;

    const wxString refusedText = isNew ? kNewBoxCharactersText : kRenameCharactersText;
    if (HoldsAnyOf(typed, RefusedCharacters(kind)))
    {
        check.message = refusedText;
        return check;
    }
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    // Typing just ".crb" ends here: not accepted and no message, so the caller asks again
    // silently.
    if (trimmed.empty())
        return check;
    // These two would name the recipe-box folder itself or the data folder.
    if (trimmed == "." || trimmed == "..")
    {
        check.message = refusedText;
        return check;
    }
    check.accepted = true;
    // The trimmed copy only served the tests above for a new box, which keeps its outer blanks: "
    // Soup.crb" gives " Soup" for New but "Soup" for Rename.
    check.name = isNew ? name : trimmed;
    return check;
}

std::optional<wxString> AskRecipeBoxName(CUserPrompt& prompt, BoxNameKind kind, const wxString& oldName)
{
    wxString text;
    for (;;)
    {
        const std::optional<wxString> typed = prompt.AskBoxName(kind, oldName, text);
        if (!typed)
            return std::nullopt;
        const CRecipeBoxNameCheck check = ValidateRecipeBoxName(kind, *typed);
        if (check.accepted)
            return check.name;
        if (!check.message.empty())
            prompt.Message(check.message, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                           CUserPrompt::Icon::Warning);
        // Carries the refused text into the next question; the first one starts with it empty.
        text = check.fieldText;
    }
}

} // namespace panlark
