#pragma once

#include <array>
#include <cstddef>

namespace panlark
{

// What the program's editable list grids (the recipe's ingredient lines, the shopping list) share
// without their windows: the column table, the widths kept in the settings and the keys that move
// the cell editor.

// A column: its heading and the width it has until the user sets one.
struct CGridColumn
{
    const char* heading;
    int defaultWidth;
};

// The widths the settings hold, one setting per column; a width of 0 or less gives way to the
// column's default, which also goes into the setting when storeDefaults.
template <std::size_t N>
std::array<int, N> StoredGridWidths(const std::array<int*, N>& stored,
                                    const std::array<CGridColumn, N>& columns, bool storeDefaults)
{
    std::array<int, N> widths{};
    for (std::size_t i = 0; i < N; ++i)
    {
        widths[i] = *stored[i] > 0 ? *stored[i] : columns[i].defaultWidth;
        if (storeDefaults)
            *stored[i] = widths[i];
    }
    return widths;
}

template <std::size_t N>
void StoreGridWidths(const std::array<int*, N>& stored, const std::array<int, N>& widths)
{
    for (std::size_t i = 0; i < N; ++i)
        *stored[i] = widths[i];
}

// The keys that move a grid's cell editor.
enum class GridKey
{
    Enter,
    Escape,
    Up,
    Down,
    Tab,
    ShiftTab,
    CtrlHome,
    CtrlEnd,
    PageUp,
    PageDown,
};

// Where a key takes the cell editor.
struct CGridMove
{
    enum class Kind
    {
        Stay,       // the editor stays where it is
        Cell,       // the editor moves to (row, column)
        AskNewLine, // (row, column) lies below the last row: a new line is asked for first
        Leave,      // the edit ends (stored) and the grid takes the focus
    };
    Kind kind = Kind::Stay;
    int row = 0;
    int column = 0;

    bool operator==(const CGridMove&) const = default;
};

// The move of a key pressed in the editor of cell (row, column) of a grid of rowCount rows that
// shows rowsPerPage rows, its editable columns firstColumn to lastColumn. Enter and Escape end the
// edit (what was typed is stored); Up, Down, Ctrl+Home, Ctrl+End, Page Up and Page Down move within
// the column; Tab and Shift+Tab walk the editable columns and wrap to the next or previous row. A
// move above the first row goes nowhere; one below the last asks for a new line when asksNewLine,
// and goes nowhere otherwise.
CGridMove NavigateGrid(int row, int column, GridKey key, int rowCount, int rowsPerPage, int firstColumn,
                       int lastColumn, bool asksNewLine);

} // namespace panlark
