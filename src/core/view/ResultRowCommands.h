#pragma once

#include "core/view/ResultListModel.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CAppContext;
class CRecipe;

namespace panlark
{

// What the results page and the main window do to the recipes of result-list rows, worked on the
// context the window owns: marking and unmarking (in the recipe's own box, and its meal-plan
// entries of that box), and deleting. A row of another box than the open one switches the open box
// to the row's first; when that box cannot be opened, the row's recipe is left alone (another
// recipe of the same id in the open box is never touched). Also the commands on the whole list of
// the open box: Unmark All, the removal of duplicates, and showing one recipe in the list.
class CResultRowCommands
{
public:
    explicit CResultRowCommands(CAppContext& context) : m_context(context) {}

    // A click on the row's card: the recipe's mark is turned over, the stored state deciding, not
    // the row. The row then shows the state the box holds, also when a write failed. The row's new
    // image; -1 when the recipe's state could not be read (nothing changed).
    int ToggleMark(ResultRow& row);

    // Sets the recipe's mark as wanted (only a recipe whose stored state differs is written); the
    // row then shows the stored state. The open box stays the row's. Returns 1.
    int SetRowMarked(ResultRow& row, bool marked);

    // The Mark and Unmark commands on the selected rows, in order: each row's recipe, and its row,
    // then shows the mark; afterwards the box open before is open again. Returns 1.
    int SetMarkOnSelected(std::vector<ResultRow>& rows, bool marked);

    // The delete command on the selected rows: asks first, then deletes each row's recipe with its
    // lines, links and meal-plan entries, leaves the box of the last one open, clears the current
    // recipe and counts the box again. The list is for the caller to fill again. The number of
    // recipes deleted; -1 when the user declined.
    int DeleteSelectedRecipes(const std::vector<ResultRow>& rows);

    // The delete command's questions.
    static wxString DeleteQuestion(int count);

    // Unmark All: after the user's Yes, every recipe of the open box is unmarked and the list
    // shows them all, last viewed first. False when the user said No (nothing changed).
    bool UnmarkAllRecipes();
    // Eliminate Duplicates: after the user's OK, the open box loses the copies another copy holds
    // whole (CRecipeDB::EliminateDuplicateRecipes), and the user is told how many went and how many
    // stayed because they differ; either way the list then shows the box's recipes, last viewed
    // first.
    void EliminateDuplicates();
    // After the user's OK, each ingredient line keeps its newest nutrient link and repeated lines
    // under one heading of a recipe go; then "Done!". False when the user cancelled.
    bool EliminateDuplicateLinks();
    // The meal calendar's and the shopping list's way to a recipe: its box is opened when another
    // is open, the list shows that box's recipes, last viewed first, and the recipe's row is
    // selected. Nothing is listed when the box cannot be opened.
    void ShowRecipeInResults(int recipeId, const wxString& boxFile);

    static constexpr const char* kSelectFirst = "Please select a recipe first.";
    // What runs for each selected recipe: the recipe, loaded from its own box (which is open while
    // the action runs), and the row's title.
    using RecipeAction = std::function<void(const CRecipe& recipe, const wxString& title)>;
    // The commands that open a dialog for each selected recipe: "Please select a recipe first."
    // when there are no rows (false); else each row's recipe is loaded into a record of the walk's
    // own, switching boxes as needed, and the action runs for it (a recipe that cannot be read is
    // passed over); then the box open before is open again. The current recipe is left alone.
    bool ForEachRecipe(const std::vector<ResultRow>& rows, const RecipeAction& action);

    // The open box is the row's, opened (and counted) when it was another. False when it could not
    // be opened.
    bool OpenRowBox(const ResultRow& row);

private:
    // Stores the mark in the open box and in its meal-plan entries.
    void StoreMark(int recipeId, bool marked);
    // The row takes the state the box holds; when that cannot be read, the one read before.
    int ShowStoredState(ResultRow& row, int before);

    CAppContext& m_context;
};

// What Eliminate Duplicates tells: the copies removed, and those kept because they differ.
wxString DuplicatesRemovedText(int removed, int kept);

} // namespace panlark
