#include "ui/controls/ModelGrid.h"

namespace panlark
{

void ReplaceGridRows(wxGrid& grid, int rowCount, const std::function<void(int row)>& fill)
{
    if (grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
    grid.AppendRows(rowCount);
    for (int row = 0; row < rowCount; ++row)
        fill(row);
}

bool SelectClickedCell(wxGrid& grid, const wxGridEvent& event, int pictureEdge)
{
    const int row = event.GetRow();
    grid.ClearSelection();
    grid.SelectRow(row);
    grid.SetGridCursor(row, event.GetCol());
    return grid.CalcUnscrolledPosition(event.GetPosition()).x >= pictureEdge;
}

} // namespace panlark
