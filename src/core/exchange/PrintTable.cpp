/*
 * Draws a table on a page from its definition, then places texts in its cells. Draw first settles
 * the column widths, from which the heading boxes, vertical lines, fills and cell texts take their
 * positions, so texts belong after it. Row positions are worked out from the definition on each
 * call: changing its point size, heading rows or lines per row after Draw would move later texts
 * off the drawn grid. m_bottom equals the table's top until DrawBorder has run.
 */
#include "core/exchange/PrintTable.h"

#include "core/exchange/Page.h"
#include "core/exchange/PrintTableDef.h"

#include <numeric>

using panlark::CPrintRect;
namespace printtext = panlark::printtext;

CPrintTable::CPrintTable(CPage& page, PrintTableDef& def, int top, int left, int right,
                         std::vector<int> widths)
    : m_page(page), m_def(def), m_top(top), m_left(left), m_right(right), m_bottom(top),
      m_widths(std::move(widths))
{
}

void CPrintTable::Draw()
{
    m_page.SaveState();
    const int columns = static_cast<int>(m_widths.size());
    if (m_def.equalWidths && columns > 0)
        for (int& width : m_widths)
            width = (m_right - m_left) / columns;
    // The last column takes what the others leave, so the widths add up to the table's: 1000 units
    // in 3 equal columns give 333, 333 and 334. back() needs at least one column.
    if (columns > 0)
        m_widths.back() += (m_right - m_left) - std::accumulate(m_widths.begin(), m_widths.end(), 0);
    DrawHeadings();
    // Sets m_bottom, where the vertical lines end, so it has to run before them.
    DrawBorder();
    DrawHorizontalLines();
    DrawVerticalLines();
    if (m_def.rowGrouping == 0)
        for (int row = 0; row < m_def.rows; ++row)
            for (int column = 0; column < columns; ++column)
                FillCell(row, column);
    m_page.RestoreState();
}

int CPrintTable::HeadingHeight() const
{
    const double points = m_def.pointSize / 72.0;
    // A point is 1/72 inch: at 10 points a heading row is 0.139 inch high, or 0.208 when it is the
    // only one.
    return m_page.InchesToUnitsY(m_def.headingRows == 1 ? points * 1.5 : points);
}

int CPrintTable::RowHeight() const
{
    return m_page.InchesToUnitsY(m_def.pointSize / 72.0 * 1.5 * m_def.linesPerRow);
}

int CPrintTable::BodyTop() const
{
    return m_top + HeadingHeight() * m_def.headingRows;
}

CPrintRect CPrintTable::CellRect(int row, int column) const
{
    int left = m_left;
    for (int c = 0; c < column && c < static_cast<int>(m_widths.size()); ++c)
        left += m_widths[static_cast<size_t>(c)];
    // A column past the last gets a rectangle of no width at the end of the columns, not an index
    // outside the vector.
    const int width = column < static_cast<int>(m_widths.size()) ? m_widths[static_cast<size_t>(column)] : 0;
    const int top = BodyTop() + row * RowHeight();
    return {left, top, left + width, top + RowHeight()};
}

void CPrintTable::DrawHeadings()
{
    if (m_def.headingRows <= 0)
        return;
    const int height = HeadingHeight() * m_def.headingRows;
    int left = m_left;
    for (size_t c = 0; c < m_widths.size(); ++c)
    {
        const CPrintRect box{left, m_top, left + m_widths[c], m_top + height};
        m_page.DrawBoxUnits(box, m_def.gridPenWidth, m_def.headingFill, panlark::EPrintPen::Solid);
        wxString heading = m_def.column[c].heading;
        if (heading.empty())
            heading = wxString::Format("Col %d", static_cast<int>(c) + 1);
        m_page.DrawTextIn(box, heading,
                          printtext::kBold | printtext::kCentre | printtext::kVCentre |
                              printtext::kSingleLine,
                          m_def.pointSize);
        left = box.right;
    }
}

void CPrintTable::DrawBorder()
{
    // Set ahead of the grid test, so the bottom is known even when no border is drawn.
    m_bottom = BodyTop() + m_def.rows * RowHeight();
    if (!m_def.noGrid && m_def.outerBorder)
        m_page.DrawBoxUnits({m_left, m_top, m_right, m_bottom}, m_def.gridPenWidth, 0,
                            panlark::EPrintPen::Solid);
}

void CPrintTable::DrawHorizontalLines()
{
    if (m_def.noGrid || !m_def.horizontalLines)
        return;
    const int every = m_def.rowGrouping > 0 ? m_def.rowGrouping : 1;
    // A grouping of 3 rules 7 rows after the third and the sixth, but 6 rows after the third
    // alone: the table's bottom edge is left to the border.
    for (int row = every; row < m_def.rows; row += every)
    {
        const int y = BodyTop() + row * RowHeight();
        m_page.DrawLineUnits(m_left, y, m_right, y, m_def.gridPenWidth, panlark::EPrintPen::Solid);
    }
}

void CPrintTable::DrawVerticalLines()
{
    if (m_def.noGrid || !m_def.verticalLines)
        return;
    int x = m_left;
    // The last column's right edge is left to the border. Written as c + 1, the test also holds
    // for no columns, where size() - 1 would wrap round.
    for (size_t c = 0; c + 1 < m_widths.size(); ++c)
    {
        x += m_widths[c];
        m_page.DrawLineUnits(x, BodyTop(), x, m_bottom, m_def.gridPenWidth, panlark::EPrintPen::Solid);
    }
}

void CPrintTable::FillCell(int row, int column)
{
    const int fill = m_def.column[static_cast<size_t>(column)].fillFlags;
    if (panlark::FillOf(fill) == panlark::EPrintFill::Hollow)
        return;
    // Inside the grid lines, which stay visible.
    const int pen = m_def.gridPenWidth;
    const CPrintRect cell = CellRect(row, column);
    m_page.FillRectUnits({cell.left + pen, cell.top + pen, cell.right - pen, cell.bottom - pen}, fill);
}

int CPrintTable::Print(int row, int column, const wxString& text, int size, int flags, int inset)
{
    if (row < 0 || row >= m_def.rows || column < 0 || column >= static_cast<int>(m_widths.size()))
        return 0;
    const CPrintRect cell = CellRect(row, column);
    const CPrintRect inner{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
    // kKeepFlags is replaced by the page's flags here because it is 0xFFFF: the bits added below
    // would change nothing in it.
    int textFlags = flags == printtext::kKeepFlags ? m_page.State().textFlags : flags;
    if (m_def.linesPerRow == 1)
        textFlags |= printtext::kSingleLine | printtext::kVCentre;
    const int fill = m_def.column[static_cast<size_t>(column)].fillFlags;
    const long long colour = fill >= 3 ? 0xFFFFFF : -1;
    return m_page.DrawTextIn(inner, text, textFlags, size > 0 ? size : m_def.pointSize, fill, colour)
        .Height();
}

int CPrintTable::PrintCell(int row, int column, const wxString& text, int size, int flags)
{
    return Print(row, column, text, size, flags, 2);
}

// With an inset of 1, a column 100 units wide leaves the text 98 units; PrintCell leaves it 96.
int CPrintTable::PrintCellNoGrid(int row, int column, const wxString& text, int size, int flags)
{
    return Print(row, column, text, size, flags, 1);
}
