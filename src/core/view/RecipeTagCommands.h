#pragma once

#include "core/view/ResultListModel.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class CAppContext;

namespace panlark
{

// The tag ("@Favorite", "Desserts" ...) put on or taken off the recipes of result-list rows,
// worked on the context the window owns. A tag is one of a recipe's category names: only the
// recipe's joined AllCategoriesText changes, nothing else of the box. Rows of other boxes are
// tagged in their own boxes; a row whose box cannot be opened is passed over. Afterwards the box
// open before is open again and the current recipe is read from it anew and shown.
class CRecipeTagCommands
{
public:
    // The tag menu's fixed tags and the Try Soon item.
    static constexpr const char* kTrySoonTag = "@Try Soon!";
    // From this many rows on, the user is asked first.
    static constexpr int kRowsAskedAbout = 5;

    explicit CRecipeTagCommands(CAppContext& context) : m_context(context) {}

    // The tag a command writes: a fixed tag of the "Add Tag" menu, or custom tag i (the settings'
    // ck<i + 1>) for command 1074 + i. Nothing for any other command.
    std::optional<wxString> TagOfCommand(int command) const;

    // A tag command on the selected rows: the fixed and custom tags assign their tag; "@Try Soon!"
    // (32879) takes that tag off every row when the current recipe has it (letter case ignored),
    // else puts it on. 0; -1 for a command that is none of these.
    int OnTagCommand(int command, const std::vector<ResultRow>& rows);

    // Puts the tag on, or takes it off, the rows' recipes, asking first ("Warning", OK and Cancel)
    // from five rows on; anything but OK changes nothing. Returns 0.
    int AssignTagToSelected(const std::vector<ResultRow>& rows, const wxString& tag);
    int RemoveTagFromSelected(const std::vector<ResultRow>& rows, const wxString& tag);

    // One recipe of the open box: the tag is added (trimmed; not when empty, already held in any
    // letter case, or with 50 tags held) or removed (the first tag equal to it, letter case
    // counting). Only the recipe's AllCategoriesText is written. 0; -1 when the recipe could not
    // be read or written.
    int AddTagToRecipe(int recipeId, const wxString& tag);
    int RemoveTagFromRecipe(int recipeId, const wxString& tag);

    // Whether the current recipe holds the tag, surrounding blanks and letter case ignored.
    bool CurrentRecipeHasTag(const wxString& tag) const;

    // The questions asked before tagging many rows.
    static wxString AssignQuestion(const wxString& tag, int count);
    static wxString RemoveQuestion(const wxString& tag, int count);

private:
    int ChangeTagOfSelected(const std::vector<ResultRow>& rows, const wxString& tag, bool add);
    int ChangeTagOfRecipe(int recipeId, const wxString& tag, bool add);

    CAppContext& m_context;
};

} // namespace panlark
