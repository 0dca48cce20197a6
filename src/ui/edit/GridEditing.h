#pragma once

#include <wx/grid.h>

#include <vector>

class wxDC;
class wxImageList;

// What the program's editable list grids (the recipe's ingredient lines, the shopping list) share:
// their look, the picture at the left of a row, and opening and closing a cell's editor.

// No row labels, left-aligned headings, no dragging of rows, columns or the grid's size, and no
// frame around the cursor's cell.
void SetupEditGrid(wxGrid& grid);

// Draws picture `image` of the list at the left of the cell, centred in its height; nothing when
// there is no list or no such picture.
void DrawRowImage(wxImageList* images, int image, wxDC& dc, const wxRect& cell);

// The rows one page of the grid shows (at least one).
int GridRowsPerPage(const wxGrid& grid);

// Ends an open edit, storing what was typed.
void EndGridCellEdit(wxGrid& grid);

// Makes the cell the only selected row's cursor, shows it and opens its editor, which takes the
// focus once it is realised. False when no editor was opened.
bool OpenGridCellEditor(wxGrid& grid, int row, int column);

// Keeps an editable grid's columns fitted to its window (panlark::FitGridColumns) from the widths
// the cook set: whenever the grid changes size, and when its owner fits it after showing new rows.
class CGridColumnFit
{
public:
    CGridColumnFit(wxGrid& grid, std::vector<int> wholeColumns, std::vector<int> stretchColumns);
    CGridColumnFit(const CGridColumnFit&) = delete;
    CGridColumnFit& operator=(const CGridColumnFit&) = delete;

    // The widths the cook set (the defaults until then).
    void SetWidths(std::vector<int> widths);
    // The cook dragged the edge of a column: the widths shown become the widths set, and that
    // column is not widened for its texts again while the grid lives.
    void TakeShownWidths(int draggedColumn);
    void Fit();

private:
    wxGrid& m_grid;
    std::vector<int> m_set;
    std::vector<int> m_whole;
    std::vector<int> m_stretch;
    std::vector<int> m_sizedByCook;
    bool m_fitPending = false;
};
