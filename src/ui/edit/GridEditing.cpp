/*
 * Gives editable grids a common setup, row pictures and cell editing, and refits their columns
 * when their size changes. OpenGridCellEditor goes through EndGridCellEdit first, so one edit is
 * closed before the next begins. CGridColumnFit keeps the set widths and the dragged columns and
 * passes both to each fit. SetWidths must come before TakeShownWidths, which only overwrites
 * widths already held.
 */
#include "ui/edit/GridEditing.h"

#include "ui/controls/ModelGrid.h"
#include "ui/edit/gxEditCell.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <utility>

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
    // For a cell at y = 100 that is 20 high, a picture 16 high is drawn at y = 102, two pixels in
    // from the cell's left edge.
    images->Draw(image, dc, cell.x + 2, cell.y + (cell.height - height) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
}

int GridRowsPerPage(const wxGrid& grid)
{
    // The lower limit of 1 avoids a division by zero. A row only partly in view does not count:
    // 205 pixels with rows of 20 give 10.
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

// The size handler captures this object, so it must live as long as the grid can send sizes.
CGridColumnFit::CGridColumnFit(wxGrid& grid, std::vector<int> wholeColumns, std::vector<int> stretchColumns)
    : m_grid(grid), m_whole(std::move(wholeColumns)), m_stretch(std::move(stretchColumns))
{
    // One fit for a burst of sizes (a window dragged wider), once the grid has its new size.
    m_grid.Bind(wxEVT_SIZE,
                [this](wxSizeEvent& event)
                {
                    event.Skip();
                    // The exchange sets the flag and returns its old value: the first size event
                    // finds false and queues a fit, and later ones return until it has run.
                    if (std::exchange(m_fitPending, true))
                        return;
                    m_grid.CallAfter(
                        [this]
                        {
                            // Cleared before the fit, so that a size change during it can queue
                            // another.
                            m_fitPending = false;
                            Fit();
                        });
                });
}

void CGridColumnFit::SetWidths(std::vector<int> widths)
{
    m_set = std::move(widths);
    Fit();
}

void CGridColumnFit::TakeShownWidths(int draggedColumn)
{
    if (std::find(m_sizedByCook.begin(), m_sizedByCook.end(), draggedColumn) == m_sizedByCook.end())
        m_sizedByCook.push_back(draggedColumn);
    // Takes the widths of all held columns, not just the dragged one, and stops at the shorter of
    // the two counts: with four widths held and five columns, the fifth is not stored.
    for (int col = 0; col < static_cast<int>(m_set.size()) && col < m_grid.GetNumberCols(); ++col)
        m_set[static_cast<size_t>(col)] = m_grid.GetColSize(col);
}

void CGridColumnFit::Fit()
{
    // Measuring the columns' texts ends an open edit: the cell being typed into keeps its place,
    // and the grid is fitted again with its next rows or size.
    if (m_grid.IsCellEditControlEnabled())
        return;
    panlark::FitGridColumns(m_grid, m_set, m_whole, m_stretch, m_sizedByCook);
}
