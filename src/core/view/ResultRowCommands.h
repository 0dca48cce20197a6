#pragma once

#include "core/view/ResultListModel.h"

#include <vector>

class CAppContext;

namespace panlark
{

// What the results page and the main window do to the recipes of result-list rows, worked on the
// context the window owns: marking and unmarking (in the recipe's own box, and its meal-plan
// entries of that box), and deleting. A row of another box than the open one switches the open box
// to the row's first; when that box cannot be opened, the row's recipe is left alone (another
// recipe of the same id in the open box is never touched).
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

private:
    // The open box is the row's, opened when it was another. False when it could not be opened.
    bool OpenRowBox(const ResultRow& row);
    // Stores the mark in the open box and in its meal-plan entries.
    void StoreMark(int recipeId, bool marked);
    // The row takes the state the box holds; when that cannot be read, the one read before.
    int ShowStoredState(ResultRow& row, int before);

    CAppContext& m_context;
};

} // namespace panlark
