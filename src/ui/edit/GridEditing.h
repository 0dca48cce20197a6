#pragma once

#include <wx/grid.h>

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
