#include "ui/edit/GridEditing.h"

#include "ui/edit/gxEditCell.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

#include <algorithm>

void SetupEditGrid(wxGrid& grid)
{
    grid.SetRowLabelSize(0);
    grid.SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid.SetColLabelSize(22);
    grid.EnableDragRowSize(false);
    grid.EnableDragColMove(false);
    grid.DisableDragGridSize();
    grid.SetCellHighlightPenWidth(0);
}

void DrawRowImage(wxImageList* images, int image, wxDC& dc, const wxRect& cell)
{
    if (!images || image < 0 || image >= images->GetImageCount())
        return;
    int width = 0;
    int height = 0;
    images->GetSize(image, width, height);
    images->Draw(image, dc, cell.x + 2, cell.y + (cell.height - height) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
}

int GridRowsPerPage(const wxGrid& grid)
{
    const int rowHeight = std::max(1, grid.GetDefaultRowSize());
    return std::max(1, grid.GetGridWindow()->GetClientSize().y / rowHeight);
}

void EndGridCellEdit(wxGrid& grid)
{
    if (grid.IsCellEditControlEnabled())
        grid.DisableCellEditControl();
}

bool OpenGridCellEditor(wxGrid& grid, int row, int column)
{
    EndGridCellEdit(grid);
    grid.ClearSelection();
    grid.SelectRow(row);
    grid.SetGridCursor(row, column);
    grid.MakeCellVisible(row, column);
    grid.EnableCellEditControl();
    FocusCellEditorLater(grid, row, column);
    return grid.IsCellEditControlShown();
}
