/*
 * Keeps the rows of the shopping grid in step with the ShoppingList table. A load fills the
 * context's shared list from the database and MakeRows turns that list into rows; edits go the
 * other way, written to the table by row id and then read back for display. The id is the link
 * between the two, so a row without one takes no edits. Column numbers are positions in
 * kShoppingGridColumns, and the code relies on that order throughout.
 */
#include "core/plan/ShoppingGridModel.h"

#include "core/app/AppContext.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Utils.h"

namespace panlark
{

// The order is shared with WidthSettings, with CellText and with the switch in Commit; moving a
// column means changing all of them. The numbers are the default widths.
const std::array<CShoppingGridColumn, kShoppingGridColumnCount> kShoppingGridColumns = {{
    {"Qty", 40},
    {"Unit", 40},
    {"Item", 200},
    {"Notes", 70},
    {"Dept", 80},
}};

namespace
{

// Hands out pointers rather than values, so that the shared grid helpers can write widths back
// into the settings object, which must outlive the array.
std::array<int*, kShoppingGridColumnCount> WidthSettings(CApplicationSettings& settings)
{
    return {&settings.iColSLW1, &settings.iColSLW2, &settings.iColSLW3, &settings.iColSLW4,
            &settings.iColSLW5};
}

constexpr int kLastColumn = kShoppingGridColumnCount - 1;
constexpr int kItemColumn = 2;

} // namespace

std::array<int, kShoppingGridColumnCount> ShoppingGridWidths(CApplicationSettings& settings)
{
    return StoredGridWidths(WidthSettings(settings), kShoppingGridColumns, true);
}

void StoreShoppingGridWidths(CApplicationSettings& settings,
                             const std::array<int, kShoppingGridColumnCount>& widths)
{
    StoreGridWidths(WidthSettings(settings), widths);
}

CGridMove NavigateShoppingGrid(int row, int column, GridKey key, int rowCount, int rowsPerPage)
{
    return NavigateGrid(row, column, key, rowCount, rowsPerPage, 0, kLastColumn, false);
}

int CShoppingGridModel::LoadItemByItem()
{
    // The flag is set and the rows are made even when the load fails, so the view is the one asked
    // for and the caller learns of the failure from the count alone.
    const int count = m_app.Support().LoadShoppingList(m_app.ShoppingList());
    m_combined = false;
    MakeRows();
    return count;
}

int CShoppingGridModel::LoadCombined()
{
    const int count = m_app.Support().LoadConsolidatedShoppingList(m_app.ShoppingList());
    m_combined = true;
    MakeRows();
    return count;
}

void CShoppingGridModel::MakeRows()
{
    m_app.ShoppingList().FillListCtrl(m_rows);
}

wxString CShoppingGridModel::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= kShoppingGridColumnCount)
        return wxString();
    const CFillRow& cells = m_rows[static_cast<size_t>(row)];
    if (column == 0)
        return cells.text;
    // The first column lives in the row's text and the others in subItems, one place lower:
    // "Dept", column 4, is subItems[3]. A row with fewer sub-items gives an empty cell.
    const size_t sub = static_cast<size_t>(column - 1);
    return sub < cells.subItems.size() ? cells.subItems[sub] : wxString();
}

int CShoppingGridModel::RowId(int row) const
{
    return row >= 0 && row < RowCount() ? static_cast<int>(m_rows[static_cast<size_t>(row)].id) : -1;
}

void CShoppingGridModel::SetRowImage(int row, int image)
{
    if (row >= 0 && row < RowCount())
        m_rows[static_cast<size_t>(row)].image = image;
}

// Writes one cell to its table row, then replaces just that row in memory with what the table
// holds. The other rows keep their places and contents, so the grid does not jump under the user
// during editing.
CShoppingCellCommit CShoppingGridModel::Commit(int row, int column, const wxString& text)
{
    CShoppingCellCommit commit;
    const int id = RowId(row);
    // A row without an id, as in the combined list, returns here with every flag false: neither
    // stored nor failed.
    if (id < 0 || column < 0 || column > kLastColumn)
        return commit;
    // Trimming serves this test only, so an item of blanks counts as emptied while any other text
    // is stored just as it was typed.
    if (column == kItemColumn && Trimmed(text).empty())
    {
        commit.emptiedItem = true;
        return commit;
    }
    CSupportDB& support = m_app.Support();
    bool ok = false;
    switch (column)
    {
    case 0:
    {
        const auto [qty, stored] = CShoppingList::TypedQuantity(text);
        ok = support.Execute("UPDATE ShoppingList SET QtyToBuy = ?, TextQty = ? WHERE ShoppingListID = ?",
                             {qty, stored, id}) == 1;
        break;
    }
    case 1:
        ok = support.Execute("UPDATE ShoppingList SET UnitOfMeasure = ? WHERE ShoppingListID = ?",
                             {text, id}) == 1;
        break;
    case 2:
    {
        wxString dept;
        // The lookup also yields a department, which is not written here: renaming an item leaves
        // its "Dept" cell alone.
        const int masterId = support.LookupIngredientMaster(text, dept, m_app.IngredientKeywords());
        ok = support.Execute(
                 "UPDATE ShoppingList SET ItemName = ?, IngredientMasterID = ? WHERE ShoppingListID = ?",
                 {text, masterId, id}) == 1;
        break;
    }
    case 3:
        ok = support.Execute("UPDATE ShoppingList SET Notes = ? WHERE ShoppingListID = ?", {text, id}) == 1;
        break;
    case 4:
        ok = StoreDepartment(id, text, commit.listsChanged);
        break;
    }
    commit.stored = ok;
    commit.failed = !ok;
    if (ok)
        m_app.WindowState().m_bShoppingListChanged = true;
    else
        ReportFailure();

    // The row shows the table as it now is, in its place: the list is read again, not the rows.
    CShoppingList& list = m_app.ShoppingList();
    // Done after a refused write too, so that the typed text gives way to the stored value. It
    // follows ReportFailure, which reads the last database error that a new query could replace.
    support.LoadShoppingList(list);
    CFillRows fresh;
    list.FillListCtrl(fresh);
    // Found by id, not by position, because the fresh list may be ordered differently: if the row
    // shown at 3 has id 12, it stays at 3 wherever id 12 now stands in the table's order.
    for (CFillRow& shown : fresh)
        if (shown.id == id)
        {
            // The picture is carried over, so a row marked for a recipe keeps its mark through an
            // edit.
            shown.image = m_rows[static_cast<size_t>(row)].image;
            m_rows[static_cast<size_t>(row)] = shown;
            break;
        }
    return commit;
}

// The item's department and its master entry change in one transaction, and each failing step
// returns before the commit. The unit and item are read from the table, since the caller passes
// only the id and the new department.
bool CShoppingGridModel::StoreDepartment(int id, const wxString& dept, bool& listsChanged)
{
    CSupportDB& support = m_app.Support();
    CDbTransaction transaction(support);
    if (!transaction.IsActive() ||
        support.Execute("UPDATE ShoppingList SET Dept = ? WHERE ShoppingListID = ?", {dept, id}) != 1)
        return false;
    const wxString unit =
        support.GetStringValue("SELECT UnitOfMeasure FROM ShoppingList WHERE ShoppingListID = ?", {id});
    const wxString item =
        support.GetStringValue("SELECT ItemName FROM ShoppingList WHERE ShoppingListID = ?", {id});
    // The item names its master entry whole, letter case aside: "_" and "%" are no wildcards.
    const int known =
        support.GetRecordCount("SELECT ID FROM IngredientMasterTable WHERE KeywordKey = foldcase(?)", {item});
    // A negative count is a failed query, not an unknown item, so no master entry is added on the
    // strength of it.
    if (known < 0)
        return false;
    if (known == 0 && !item.empty())
    {
        if (support.SetIngredientMasterEntry(item, 0, dept, unit) < 0)
            return false;
        listsChanged = true;
    }
    if (!item.Contains("%"))
    {
        if (support.Execute("UPDATE IngredientMasterTable SET StdDeptName = ? WHERE KeywordKey = foldcase(?)",
                            {dept, item}) != 1)
            return false;
        listsChanged = true;
    }
    if (!transaction.Commit())
        return false;
    // Waits for the commit, so that the lists are refilled from what was really stored.
    if (listsChanged)
    {
        // Longest first, so that matching finds "peanut butter" before "butter".
        m_app.ReloadIngredientMasterLists();
    }
    return true;
}

bool CShoppingGridModel::DeleteRows(const std::vector<int>& rows)
{
    CUserPrompt& prompt = m_app.Prompt();
    // Tested before the empty selection, so the combined view gives its explanation even when no
    // row is selected.
    if (m_combined)
    {
        prompt.Message(kCombinedDeleteRefused, CUserPrompt::DefaultCaption(), CUserPrompt::Buttons::Ok,
                       CUserPrompt::Icon::Information);
        return false;
    }
    if (rows.empty())
        return false;
    if (prompt.Message(kDeleteQuestion, kDeleteCaption, CUserPrompt::Buttons::YesNo,
                       CUserPrompt::Icon::Question) != CUserPrompt::Answer::Yes)
        return false;
    CSupportDB& support = m_app.Support();
    bool ok = false;
    {
        CDbTransaction transaction(support);
        ok = transaction.IsActive();
        // The row numbers stay valid throughout the loop, because m_rows is not touched until the
        // reload below. After the first failed delete, ok keeps the rest from running.
        for (int row : rows)
            if (ok && RowId(row) >= 0)
                ok = support.Execute("DELETE FROM ShoppingList WHERE ShoppingListID = ?", {RowId(row)}) == 1;
        ok = ok && transaction.Commit();
    }
    if (!ok)
        ReportFailure();
    else
        m_app.WindowState().m_bShoppingListChanged = true;
    LoadItemByItem();
    return ok;
}

void CShoppingGridModel::ReportFailure()
{
    // The cause in the cook's words where there is one (a full disk, a damaged file), else SQLite's.
    m_app.Prompt().Error(wxString::Format(kStoreFailed, m_app.Support().GetLastErrorDescription()));
}

} // namespace panlark
