#pragma once

#include "core/controls/GridLayout.h"
#include "core/support/FillRow.h"

#include <wx/string.h>

#include <array>
#include <vector>

class CAppContext;
class CApplicationSettings;

namespace panlark
{

// The shopping-list grid's columns: "Qty" (with the row's picture on its left), "Unit", "Item",
// "Notes" and "Dept".
inline constexpr int kShoppingGridColumnCount = 5;
using CShoppingGridColumn = CGridColumn;
extern const std::array<CShoppingGridColumn, kShoppingGridColumnCount> kShoppingGridColumns;

// The widths of the settings iColSLW1 to iColSLW5; a width of 0 or less is replaced by its
// default, in the settings too.
std::array<int, kShoppingGridColumnCount> ShoppingGridWidths(CApplicationSettings& settings);
void StoreShoppingGridWidths(CApplicationSettings& settings,
                             const std::array<int, kShoppingGridColumnCount>& widths);

// Where a key pressed in the editor of cell (row, column) takes it, in a grid of rowCount rows
// showing rowsPerPage rows. Enter and Escape end the edit (what was typed is stored); Tab and
// Shift+Tab walk the five columns and wrap to the next or previous row; a move to a row that does
// not exist leaves the editor where it is. The grid never asks for a new row.
CGridMove NavigateShoppingGrid(int row, int column, GridKey key, int rowCount, int rowsPerPage);

// What a committed cell did.
struct CShoppingCellCommit
{
    bool stored = false;
    bool failed = false;       // the table refused it; the user was told
    bool listsChanged = false; // the ingredient master changed: the name and department lists were refilled
    // The item was emptied: nothing was stored, the row shows its item again, and the grid asks
    // whether the row is to go (DeleteRows).
    bool emptiedItem = false;
};

// The shopping-list grid without its window: one row per line of the context's shopping list as
// last loaded (item by item, or combined), each row's id the line's ShoppingListID (-1 in the
// combined list), and what cell edits and the Delete key write to the ShoppingList table.
class CShoppingGridModel
{
public:
    static constexpr int kItemImage = 17;
    static constexpr int kMarkedItemImage = 18;
    static constexpr const char* kDeleteQuestion = "Delete from shopping list?";
    static constexpr const char* kDeleteCaption = "Delete";
    static constexpr const char* kCombinedDeleteRefused =
        "Shopping list items can only be deleted in uncombined view.\nPlease click the 'Combine' button "
        "again to view the uncombined list.";
    static constexpr const char* kStoreFailed = "Sorry, the shopping list item could not be saved.\n\n%s";

    explicit CShoppingGridModel(CAppContext& app) : m_app(app) {}

    // Reload the context's list from the table, item by item or combined, and make the rows from
    // it; the view flag follows. The number of rows, -1 when the query failed (no rows then).
    int LoadItemByItem();
    int LoadCombined();
    // Only the flag: whether the rows are the combined list.
    bool IsCombined() const { return m_combined; }
    void SetCombined(bool combined) { m_combined = combined; }
    // Empties the rows (the table and the list are the caller's).
    void ClearRows() { m_rows.clear(); }

    const CFillRows& Rows() const { return m_rows; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The text of a cell; "" outside the rows.
    wxString CellText(int row, int column) const;
    int RowId(int row) const;
    void SetRowImage(int row, int image);
    // Cells take typed text only in the item-by-item list, whose rows name table rows.
    bool IsRowEditable(int row) const { return RowId(row) >= 0; }

    // Stores a cell left with this text in its table row: the quantity read as a number with its
    // fraction text, the unit, the item with its master entry, the notes, or the department, which
    // also becomes the master entry's department (an item the master does not know is added to it
    // first). The row then shows what the table holds. A stored cell marks the list as changed; a
    // failed write is reported. An item left blank is never stored (see emptiedItem).
    CShoppingCellCommit Commit(int row, int column, const wxString& text);

    // The Delete key on these rows: refused with a message in the combined list; else, after the
    // question, every row goes from the table in one transaction and the list is reloaded item by
    // item. True when rows were deleted.
    bool DeleteRows(const std::vector<int>& rows);

    // Tells the user that the table refused a change, with the database's reason.
    void ReportFailure();

private:
    void MakeRows();
    bool StoreDepartment(int id, const wxString& dept, bool& listsChanged);

    CAppContext& m_app;
    CFillRows m_rows;
    bool m_combined = false;
};

} // namespace panlark
