#pragma once

#include "core/controls/GridLayout.h"

#include <wx/grid.h>

#include <array>
#include <cstddef>
#include <functional>

namespace panlark
{

// What the program's editable list grids (the recipe's ingredient lines, the shopping list) share
// in filling their columns and rows from their models, each grid keeping its own cells.

// The headings and widths of the grid's columns; makeAttr gives each column's cell attributes.
template <std::size_t N>
void SetupGridColumns(wxGrid& grid, const std::array<CGridColumn, N>& columns,
                      const std::array<int, N>& widths,
                      const std::function<wxGridCellAttr*(int column)>& makeAttr)
{
    for (std::size_t col = 0; col < N; ++col)
    {
        const int column = static_cast<int>(col);
        grid.SetColLabelValue(column, columns[col].heading);
        grid.SetColSize(column, widths[col]);
        grid.SetColAttr(column, makeAttr(column));
    }
}

template <std::size_t N>
std::array<int, N> GridColumnWidths(const wxGrid& grid)
{
    std::array<int, N> widths{};
    for (std::size_t col = 0; col < N; ++col)
        widths[col] = grid.GetColSize(static_cast<int>(col));
    return widths;
}

// The grid's rows all made again: rowCount rows, fill giving each its texts.
void ReplaceGridRows(wxGrid& grid, int rowCount, const std::function<void(int row)>& fill);

// A plain click on a cell: its row becomes the only one selected, with the cursor on the cell.
// True when the click fell at pictureEdge or right of it, past the row's picture.
bool SelectClickedCell(wxGrid& grid, const wxGridEvent& event, int pictureEdge);

} // namespace panlark
