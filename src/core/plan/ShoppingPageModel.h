#pragma once

#include "core/plan/ShoppingGridModel.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class CAppContext;

namespace panlark
{

// The shopping-list page without its window: adding a typed item, the unit of purchase offered for
// it, the two views, clearing, the recipes list with a recipe's rows marked and deleted, and the
// operations no control reaches. Every change goes to the ShoppingList table first; the grid's
// rows are then made again from the table.
class CShoppingPageModel
{
public:
    static constexpr const char* kItemPlaceholder = "<item name>";
    static constexpr const char* kAddedManually = "- Added Manually -";
    static constexpr const char* kClearQuestion = "This will clear your shopping list.  Are you sure?";
    static constexpr const char* kClearCaption = "Clear Shopping List";
    static constexpr const char* kRemoveRecipeQuestion =
        "Remove all ingredients associated with this recipe from the shopping list?";
    static constexpr const char* kRemoveRecipeCaption = "Delete recipe";
    static constexpr const char* kFindingStatus = "Finding shopping list items for this recipe...";

    CShoppingPageModel(CAppContext& app, CShoppingGridModel& grid) : m_app(app), m_grid(grid) {}

    // The page's start: the list item by item and the recipes list.
    void Load();

    // Add: the item typed (nothing for the placeholder, nor when item and unit are both blank),
    // its quantity read as a number, the unit, the department of the first ingredient keyword the
    // item holds (else "Unassigned"), under a new id in one transaction. The grid then shows the
    // list item by item and the list counts as changed. False when nothing was added (a failed
    // write is reported).
    bool AddItem(const wxString& item, const wxString& quantity, const wxString& unit);

    // The unit of purchase of the master entry named by the item (trimmed, whole, letter case
    // aside; "" when none); nothing for an empty item or the placeholder.
    std::optional<wxString> UnitOfPurchase(const wxString& item);

    // The combine button: the other view. The recipes list is usable only item by item.
    void ToggleCombined();
    bool IsRecipeListEnabled() const { return !m_grid.IsCombined(); }

    // After the question, the table and the list are emptied and the grid shows the empty list item
    // by item. False when the user cancelled.
    bool ClearList();

    // The recipes on the list: title as text, recipe id as id; the typed items are left out.
    const CFillRows& RecipeRows() const { return m_recipes; }
    void FillRecipeList();

    // A click on a recipe of the list: the grid shows the list item by item and the rows whose
    // table row has that title (both trimmed) take the marked picture, the others the plain one.
    // The number of rows marked.
    int MarkRecipeRows(const wxString& title);
    // The Delete key on the recipes list: after the question every marked row goes from the table
    // and the grid shows the list again. False when the user cancelled.
    bool DeleteMarkedRows();
    // The box file of a recipe of the list, for opening it; "" when the list has none.
    wxString RecipeBoxOf(int recipeId, const wxString& title);

    // The grid's rows show the list item by item, and the recipes list is filled again.
    void ReloadList();

    // Operations that no control reaches. The selected rows (at least two) take the first one's
    // item and notes, so that they combine as one; the list is shown item by item.
    void ItemsIdentical(const std::vector<int>& rows);
    // The row goes from the table; the list is shown item by item and counts as changed.
    bool DeleteItem(int row);
    // The combined list, into the grid's rows or only into the context's list.
    void ShowCombinedList() { m_grid.LoadCombined(); }
    void ShowCombinedOnPage();

private:
    CAppContext& m_app;
    CShoppingGridModel& m_grid;
    CFillRows m_recipes;
};

} // namespace panlark
