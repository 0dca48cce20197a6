/*
 * Runs the shopping page on top of the grid model: adding, clearing, marking and deleting items,
 * and the list of recipes that items came from. Changes go to the ShoppingList table first and the
 * grid is then loaded again, which also brings the page back to the item-by-item view.
 * MarkRecipeRows and DeleteMarkedRows work as a pair that shares only the row pictures, so the
 * grid must not be reloaded between them.
 */
#include "core/plan/ShoppingPageModel.h"

#include "core/app/AppContext.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"

#include <unordered_map>

namespace panlark
{

void CShoppingPageModel::Load()
{
    m_grid.LoadItemByItem();
    FillRecipeList();
}

bool CShoppingPageModel::AddItem(const wxString& item, const wxString& quantity, const wxString& unit)
{
    // Item and unit are tested together, so a unit alone is enough to go on, but a quantity alone
    // is not.
    if (item == kItemPlaceholder || Trimmed(item + unit).empty())
        return false;
    CSupportDB& support = m_app.Support();
    wxString dept;
    const int masterId = support.LookupIngredientMaster(item, dept, m_app.IngredientKeywords());
    bool ok = false;
    {
        // The new id and its row land together: a failed read never gives id 0.
        CDbTransaction transaction(support);
        // An inactive transaction is given the same -1 as a failed read, so one test below covers
        // both. With a highest id of 41 the new row gets 42.
        const long maxId = transaction.IsActive() ? support.GetMaxId("ShoppingList", "ShoppingListID") : -1;
        const auto [qty, stored] = CShoppingList::TypedQuantity(quantity);
        // The chain stops at the first failure, so the commit is reached only after a good insert.
        // The insert answers 0 for success, unlike Execute, where 1 is success. The kAddedManually
        // mark keeps the row out of FillRecipeList, which is why that list is not refilled here.
        ok = maxId >= 0 &&
             support.InsertShoppingListItem(static_cast<int>(maxId + 1), stored, qty, unit, item, wxString(),
                                            kAddedManually, -1, -1, masterId, wxString(), dept) == 0 &&
             transaction.Commit();
    }
    if (!ok)
    {
        m_grid.ReportFailure();
        return false;
    }
    m_grid.LoadItemByItem();
    m_app.WindowState().m_bShoppingListChanged = true;
    return true;
}

std::optional<wxString> CShoppingPageModel::UnitOfPurchase(const wxString& item)
{
    const wxString name = Trimmed(item);
    if (name.empty() || name == kItemPlaceholder)
        return std::nullopt;
    // No value means that there was no item to look up, while an empty text can come from the
    // lookup itself. If several entries share the key, the lowest ID comes first.
    return m_app.Support().GetStringValue(
        "SELECT UnitOfPurchase FROM IngredientMasterTable WHERE KeywordKey = foldcase(?) ORDER BY ID",
        {name});
}

void CShoppingPageModel::ToggleCombined()
{
    if (m_grid.IsCombined())
        m_grid.LoadItemByItem();
    else
        m_grid.LoadCombined();
}

// False means only that the user cancelled; once confirmed, the answer is true even if the delete
// failed and was reported.
bool CShoppingPageModel::ClearList()
{
    if (m_app.Prompt().Message(kClearQuestion, kClearCaption, CUserPrompt::Buttons::OkCancel,
                               CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return false;
    if (m_app.Support().Execute("DELETE FROM ShoppingList") != 1)
        m_grid.ReportFailure();
    else
        m_app.WindowState().m_bShoppingListChanged = true;
    // What the table still holds is shown, also after a failure.
    m_grid.LoadItemByItem();
    FillRecipeList();
    return true;
}

void CShoppingPageModel::FillRecipeList()
{
    m_recipes.clear();
    // DISTINCT works on the pair of id and title: a recipe with five items is listed once, while
    // two recipes of the same title but different ids are both listed. Rows whose title is NULL
    // fail the comparison and are left out.
    m_app.Support().FillListCtrl(
        "SELECT DISTINCT RecipeID, RecipeTitle FROM ShoppingList WHERE RecipeTitle <> ?", {kAddedManually}, 0,
        1, m_recipes);
}

int CShoppingPageModel::MarkRecipeRows(const wxString& title)
{
    // Combined rows have no table id to match a title by, so the marks need the item-by-item rows.
    if (m_grid.IsCombined())
        m_grid.LoadItemByItem();
    // The grid's cells carry no recipe title, so the titles are read from the table and looked up
    // by row id. If the query fails, the map stays empty, no row is marked and the result is 0.
    std::unordered_map<long, wxString> titles;
    CADORecordset rs(&m_app.Support());
    if (rs.Open("SELECT ShoppingListID, RecipeTitle FROM ShoppingList"))
        for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
        {
            long id = 0;
            wxString rowTitle;
            rs.GetFieldValue(0, id);
            rs.GetFieldValue(1, rowTitle);
            titles[id] = Trimmed(rowTitle);
        }
    const wxString wanted = Trimmed(title);
    int marked = 0;
    for (int row = 0; row < m_grid.RowCount(); ++row)
    {
        const auto found = titles.find(m_grid.RowId(row));
        const bool mine = found != titles.end() && found->second == wanted;
        // Rows that do not match are set as well, which clears the marks of a recipe chosen
        // earlier.
        m_grid.SetRowImage(row, mine ? CShoppingGridModel::kMarkedItemImage : CShoppingGridModel::kItemImage);
        marked += mine ? 1 : 0;
    }
    return marked;
}

bool CShoppingPageModel::DeleteMarkedRows()
{
    if (m_app.Prompt().Message(kRemoveRecipeQuestion, kRemoveRecipeCaption, CUserPrompt::Buttons::OkCancel,
                               CUserPrompt::Icon::Question) != CUserPrompt::Answer::Ok)
        return false;
    CSupportDB& support = m_app.Support();
    bool ok = false;
    {
        CDbTransaction transaction(support);
        ok = transaction.IsActive();
        // The marks are read from the grid's rows, which the deletes leave alone until ReloadList.
        // One refused delete stops the rest and skips the commit.
        for (const CFillRow& row : m_grid.Rows())
            if (ok && row.image == CShoppingGridModel::kMarkedItemImage)
                ok = support.Execute("DELETE FROM ShoppingList WHERE ShoppingListID = ?", {row.id}) == 1;
        ok = ok && transaction.Commit();
    }
    if (!ok)
        m_grid.ReportFailure();
    else
        m_app.WindowState().m_bShoppingListChanged = true;
    ReloadList();
    return true;
}

// Matches id and title together, with letter case ignored in the title; if several rows match, the
// earliest ShoppingListID decides the box.
wxString CShoppingPageModel::RecipeBoxOf(int recipeId, const wxString& title)
{
    return m_app.Support().GetStringValue(
        "SELECT CookbookFile FROM ShoppingList WHERE RecipeID = ? AND RecipeTitle = ? COLLATE FOLDCASE "
        "ORDER BY ShoppingListID",
        {recipeId, title});
}

void CShoppingPageModel::ReloadList()
{
    m_grid.LoadItemByItem();
    FillRecipeList();
}

// Gives the first selected row's item and notes to the items named in the other rows. The update
// goes by name, not id, so it also works on combined rows and reaches every table row of that
// name: with "Onion" selected first and "onions" second, all rows called "onions" become "Onion".
void CShoppingPageModel::ItemsIdentical(const std::vector<int>& rows)
{
    if (rows.size() < 2)
        return;
    const wxString item = m_grid.CellText(rows.front(), 2);
    const wxString notes = m_grid.CellText(rows.front(), 3);
    CSupportDB& support = m_app.Support();
    bool ok = false;
    {
        CDbTransaction transaction(support);
        ok = transaction.IsActive();
        for (size_t i = 1; ok && i < rows.size(); ++i)
            ok = support.Execute("UPDATE ShoppingList SET ItemName = ?, Notes = ? WHERE ItemName = ?",
                                 {item, notes, m_grid.CellText(rows[i], 2)}) == 1;
        ok = ok && transaction.Commit();
    }
    if (!ok)
        m_grid.ReportFailure();
    m_grid.LoadItemByItem();
}

bool CShoppingPageModel::DeleteItem(int row)
{
    const int id = m_grid.RowId(row);
    if (id < 0)
        return false;
    const bool ok = m_app.Support().Execute("DELETE FROM ShoppingList WHERE ShoppingListID = ?", {id}) == 1;
    if (!ok)
        m_grid.ReportFailure();
    else
        m_app.WindowState().m_bShoppingListChanged = true;
    m_grid.LoadItemByItem();
    return ok;
}

// Reloads the context's list and sets the flag but, unlike LoadCombined, does not rebuild the
// grid's rows, which stay as they were until the next load. The flag makes DeleteRows refuse and
// the next ToggleCombined return to single items.
void CShoppingPageModel::ShowCombinedOnPage()
{
    m_app.Support().LoadConsolidatedShoppingList(m_app.ShoppingList());
    m_grid.SetCombined(true);
}

} // namespace panlark
