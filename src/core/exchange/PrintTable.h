#pragma once

#include "core/exchange/PrintState.h"

#include <wx/string.h>

#include <vector>

class CPage;
struct PrintTableDef;

// A table drawn on a page from its definition: headings, border, lines and cell fills, and the
// texts placed in its cells afterwards. Positions are page units (the page converts a definition
// in inches before making it).
class CPrintTable
{
public:
    // widths: the columns' widths in units (the definition's number of columns).
    CPrintTable(CPage& page, PrintTableDef& def, int top, int left, int right, std::vector<int> widths);

    // Draws the whole table: equal widths when asked, the last column fitted to the table's width,
    // the headings, the border (which sets the bottom), the lines, then, when every row is ruled,
    // each cell's fill. The state is as before afterwards.
    void Draw();
    // A text in a cell, inset 2 units (1 in the no-grid layout), on the column's fill (white text on
    // fills of 3 and above), in the table's point size unless one is given; one line centred
    // vertically when a row holds one line. The height it took.
    int PrintCell(int row, int column, const wxString& text, int size = 0,
                  int flags = panlark::printtext::kKeepFlags);
    int PrintCellNoGrid(int row, int column, const wxString& text, int size = 0,
                        int flags = panlark::printtext::kKeepFlags);
    // Bold, centred headings boxed in the heading fill; an empty heading prints "Col n".
    void DrawHeadings();
    // The border, and the bottom: top + heading rows x heading height + rows x row height.
    void DrawBorder();
    void DrawHorizontalLines();
    void DrawVerticalLines();
    // A heading row: one point size high (1.5 times when there is one heading row); a body row:
    // 1.5 point sizes for each of its lines.
    int HeadingHeight() const;
    int RowHeight() const;
    void FillCell(int row, int column);

    int Top() const { return m_top; }
    int Bottom() const { return m_bottom; }
    const std::vector<int>& Widths() const { return m_widths; }
    // A cell's rectangle (row 0 is the first body row).
    panlark::CPrintRect CellRect(int row, int column) const;

private:
    int Print(int row, int column, const wxString& text, int size, int flags, int inset);
    int BodyTop() const;

    CPage& m_page;
    PrintTableDef& m_def;
    int m_top;
    int m_left;
    int m_right;
    int m_bottom;
    std::vector<int> m_widths;
};
