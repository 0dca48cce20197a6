/*
 * Works out where a key takes the cell editor without moving it: the switch picks a target cell
 * and the lambda named to checks its row against the grid.
 */
#include "core/controls/GridLayout.h"

#include <algorithm>

namespace panlark
{

CGridMove NavigateGrid(int row, int column, GridKey key, int rowCount, int rowsPerPage, int firstColumn,
                       int lastColumn, bool asksNewLine)
{
    using Kind = CGridMove::Kind;
    auto to = [rowCount, asksNewLine](int r, int c)
    {
        if (r < 0 || (r >= rowCount && !asksNewLine))
            return CGridMove{};
        return CGridMove{r >= rowCount ? Kind::AskNewLine : Kind::Cell, r, c};
    };
    auto tab = [&] { return column < lastColumn ? to(row, column + 1) : to(row + 1, firstColumn); };
    switch (key)
    {
    case GridKey::Enter:
    case GridKey::Escape:
        return {Kind::Leave, row, column};
    case GridKey::Up:
        return to(row - 1, column);
    case GridKey::Down:
        return to(row + 1, column);
    case GridKey::Tab:
        return tab();
    case GridKey::ShiftTab:
        if (column > firstColumn)
            return to(row, column - 1);
        if (row > 0)
            return to(row - 1, lastColumn);
        // In the first editable cell of the top row there is nothing before, so the key goes
        // forward as Tab does.
        return tab();
    case GridKey::CtrlHome:
        return to(0, column);
    case GridKey::CtrlEnd:
        // In an empty grid this asks for row -1, which becomes Stay.
        return to(rowCount - 1, column);
    case GridKey::PageUp:
        return to(std::max(0, row - rowsPerPage), column);
    case GridKey::PageDown:
        // Capped at the last row, so paging down does not ask for a new line: row 8 of 10 with 5
        // per page goes to 9.
        return to(std::min(rowCount - 1, row + rowsPerPage), column);
    }
    return {};
}

} // namespace panlark
