#pragma once

#include "core/controls/GridLayout.h"

#include <wx/grid.h>

#include <array>
#include <cstddef>
#include <functional>
#include <span>

namespace panlark
{

// What the program's editable list grids (the recipe's ingredient lines, the shopping list) share
// in filling their columns and rows from their models, each grid keeping its own cells.

// The headings and widths of the grid's columns; makeAttr gives each column's cell attributes. A
// text wider than its cell ends in an ellipsis, so that a cut never passes for the whole text.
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
        wxGridCellAttr* attr = makeAttr(column);
        attr->SetFitMode(wxGridFitMode::Ellipsize());
        grid.SetColAttr(column, attr);
    }
}

// The grid's columns in the width of its window: each at the width the cook set (or its default),
// the columns of wholeColumns (quantities and units) at least as wide as their widest text, since a
// cut quantity reads as another one. The room left in the window goes to stretchColumns: first to
// those whose text is cut, up to their widest text (not to the columns of sizedByCook, which the
// cook has just made as wide as they are), then to all of them in proportion to their widths. A
// text still wider than its cell shows the ellipsis.
void FitGridColumns(wxGrid& grid, std::span<const int> setWidths, std::span<const int> wholeColumns,
                    std::span<const int> stretchColumns, std::span<const int> sizedByCook = {});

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
