/*
 * Moves the result list's selection by one row and works out the results pane's width.
 */
#include "core/app/ViewNavigation.h"

#include <algorithm>

namespace panlark
{

int StepRecipeRow(CRecipeRowList& rows, bool forward)
{
    // Read before the deselection, which would leave no row to step from.
    const int first = rows.FirstSelectedRow();
    if (first < 0)
        return -1;
    rows.DeselectAllRows();
    const int last = rows.RowCount() - 1;
    int row = 0;
    if (forward)
        row = first < last ? first + 1 : last;
    else
        row = first > 0 ? first - 1 : 0;
    row = std::max(row, 0);
    rows.SelectRow(row);
    rows.EnsureRowVisible(row);
    return row;
}

int ResultsPaneWidth(int windowWidth)
{
    // A width of 1001 gives 330, then 310.
    const int third = static_cast<int>(0.33 * windowWidth);
    return std::max(third - 20, 0);
}

} // namespace panlark
