#pragma once

#include "core/plan/ShoppingGridModel.h"
#include "ui/edit/GridEditing.h"
#include "ui/edit/gxEditCell.h"

#include <wx/grid.h>

class wxImageList;
class CTabShoppingList;

// The shopping-list grid: one row per line of the list as last loaded, the row's picture (17, or
// 18 for the recipe clicked last) left of the quantity, then "Unit", "Item", "Notes" and "Dept".
// A click on a cell opens its editor (gxEditCellShoppingList), except on the picture, where it
// only selects; Ctrl and Shift clicks select several rows. A cell left is stored at once and then
// shows what the table holds. Delete on the grid removes the selected rows, only in the
// item-by-item list (an item left blank asks the same question; Del in an open editor edits its
// text).
class gxListCtrlShoppingList : public wxGrid, public IGridCellHost
{
public:
    gxListCtrlShoppingList(CTabShoppingList& page, wxWindow* parent, wxWindowID id,
                           panlark::CShoppingGridModel& model);

    // The columns with their headings and the widths the cook set, fitted to the grid's width.
    void SetupColumns(const std::array<int, panlark::kShoppingGridColumnCount>& widths);
    std::array<int, panlark::kShoppingGridColumnCount> GetColumnWidths() const;
    // The shared 16 x 16 pictures; not owned.
    void SetSmallImages(wxImageList* images) { m_images = images; }
    wxImageList* GetSmallImages() const { return m_images; }

    // The rows from the model's rows (an open edit is ended first).
    void ShowRows();
    // Opens the editor over a cell of an existing row of the item-by-item list. False when none
    // was opened.
    bool BeginCellEdit(int row, int column);
    // For a parent that lets the grid fill it: the grid at its top left corner in that size,
    // drawn again, its columns fitted to the new width.
    void ResizeToFill(int width, int height);
    // Ends an open edit, storing what was typed.
    void EndCellEdit();
    // The rows selected, in order; the cursor's row when none is.
    std::vector<int> SelectedRowsInOrder() const;

    // ---- the cell editor's host ----
    void OnEditorKey(panlark::GridKey key) override;
    // The measures (column 1), ingredient names (2), preparation notes (3), departments (4).
    const panlark::CFillRows* EditorList(int column) override;
    bool IsUnitColumn(int column) const override { return column == 1; }
    wxGrid& HostGrid() override { return *this; }

    panlark::CShoppingGridModel& GetModel() { return m_model; }

private:
    void OnCellClick(wxGridEvent& event);
    void OnCellChanging(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnColumnSized(wxGridSizeEvent& event);
    void SetRowTexts(int row);
    int GetRowsPerPage() const;
    // Delete on these rows: the question, then the rows go and the page shows the list again.
    // Whether they went.
    bool DeleteRowsAsked(const std::vector<int>& rows);

    CTabShoppingList& m_page;
    panlark::CShoppingGridModel& m_model;
    wxImageList* m_images = nullptr;
    // "Qty" and "Unit" show whole; "Item", "Notes" and "Dept" share the room left.
    CGridColumnFit m_fit{*this, {0, 1}, {2, 3, 4}};
};
