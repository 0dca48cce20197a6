#pragma once

#include "core/edit/IngredientGridModel.h"
#include "ui/edit/GridEditing.h"
#include "ui/edit/gxEditCell.h"

#include <wx/grid.h>

class wxImageList;
class CTabRecipeMain;

// The recipe editor's ingredient grid: one row per line of the current recipe, the line's picture
// in column 0 (14 heading, 15 not linked, 16 linked), then "Q", "Unit", "Ingredient",
// "Notes/Prep" and the read-only "Scaled". A click on a cell of columns 1 to 4 opens its editor
// (gxEditCell); a cell left changed is stored at once. Insert adds a line and Delete on the grid
// removes the selected one, each after a question (a name left blank asks the same; Del in an open
// editor edits its text); a column resized reaches the page.
class gxListCtrl : public wxGrid, public IGridCellHost
{
public:
    gxListCtrl(CTabRecipeMain& page, wxWindow* parent, wxWindowID id, panlark::CIngredientGridModel& model);

    // The columns with their headings and the widths the cook set, fitted to the grid's width.
    void SetupColumns(const std::array<int, panlark::kIngredientGridColumnCount>& widths);
    std::array<int, panlark::kIngredientGridColumnCount> GetColumnWidths() const;
    // The shared 16 x 16 pictures; not owned.
    void SetSmallImages(wxImageList* images) { m_images = images; }
    wxImageList* GetSmallImages() const { return m_images; }

    // The rows from the model's rows (what is open is ended first).
    void ShowRows();
    // Opens the editor over a cell; below the last row it asks for a new line first. False when
    // no editor was opened.
    bool BeginCellEdit(int row, int column);
    // Ends an open edit, storing what was typed.
    void EndCellEdit();
    // A key pressed in the cell editor.
    void OnEditorKey(panlark::GridKey key) override;
    // Delete on a row: after the question, its line goes. Whether it went.
    bool DeleteRowAsked(int row);
    // The editor offers the measures (column 2), ingredient names (3) or preparation notes (4).
    const panlark::CFillRows* EditorList(int column) override;
    bool IsUnitColumn(int column) const override { return column == 2; }
    wxGrid& HostGrid() override { return *this; }
    // The picture of the row of that line.
    void SetLineImage(int lineId, int image);
    // The rows a page of the grid shows.
    int GetRowsPerPage() const;

    panlark::CIngredientGridModel& GetModel() { return m_model; }
    CTabRecipeMain& GetPage() { return m_page; }

private:
    void OnCellClick(wxGridEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);
    void OnCellChanging(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnColumnSized(wxGridSizeEvent& event);
    void SetRowTexts(int row);

    CTabRecipeMain& m_page;
    panlark::CIngredientGridModel& m_model;
    wxImageList* m_images = nullptr;
    // "Q", "Unit" and "Scaled" show whole; "Ingredient" and "Notes/Prep" share the room left.
    CGridColumnFit m_fit{*this, {1, 2, panlark::kScaledColumn}, {3, 4}};
};
