#pragma once

#include <wx/string.h>

class CAppContext;

namespace panlark
{

// The box's own folder: a box file "<Rbox>/N/N.crb", when the folder holds no other box file.
// Deleting or renaming such a box takes its folder (with the Pictures) along; any other box file
// goes alone.
bool IsOwnBoxFolder(const wxString& boxPath, const wxString& recipeBoxFolder);

} // namespace panlark

// The main window's commands that make, rename and delete recipe boxes, worked on the context it
// owns. A box lives in a folder of its own under the recipe-box folder: "<Rbox>/N/N.crb" beside
// its "Pictures" folder. Renaming and deleting act on a box file of the box list, given by its real
// path, and keep the meal plan's and the shopping list's references to it in step once the files
// have moved. Questions and messages go to the context's prompt.
class CRecipeBoxManagement
{
public:
    explicit CRecipeBoxManagement(CAppContext& context) : m_context(context) {}

    // The New Recipe Box command: asks a name, asks before replacing a box of that name (saying how
    // many recipes would go; No is the default), makes the box from the template and opens it. True
    // when the new box is open. The open box is never replaced: the user is told so. Cancel, or No
    // to the overwrite question, changes nothing; the open box stays open. So does a box that cannot
    // be made (the user is told why): the settings keep naming the open box, and the folders made
    // for it go again when empty.
    bool OnNewRecipeBox();

    // Makes the folder `name` in folder with its Pictures folder, points the settings' CookbookPath
    // at folder/name/name.crb and puts a copy of the new-box template there, replacing a file of
    // that name (its pictures stay). Without a template the program's own schema makes the empty
    // box. 0; -1 when no box could be put there, with why in failure (for the user).
    int CreateRecipeBoxFromTemplate(const wxString& folder, const wxString& name,
                                    wxString* failure = nullptr);

    // Renames the box at boxPath, a box file under the recipe-box folder, with the name the user
    // gives: its own folder is copied to the new name, the file renamed, the old folder removed;
    // then the meal plan's and the shopping list's references, StartCookbook and CookbookPath
    // follow. The open box is refused, and a name that is taken. True when renamed.
    bool OnRenameRecipeBox(const wxString& boxPath);

    // Deletes the box at boxPath (with its folder when it is the box's own), after the user's OK,
    // and then the meal-plan entries and shopping-list lines that name it. The open box and the
    // start box are refused. True when deleted.
    bool OnDeleteRecipeBox(const wxString& boxPath);

private:
    // A box file the commands may act on: below the recipe-box folder, its path plain (no "." or
    // ".." parts, no wildcard characters).
    bool IsManagedBox(const wxString& boxPath) const;

    CAppContext& m_context;
};
