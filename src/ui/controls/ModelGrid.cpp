#include "ui/controls/ModelGrid.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace panlark
{

void ReplaceGridRows(wxGrid& grid, int rowCount, const std::function<void(int row)>& fill)
{
    if (grid.GetNumberRows() > 0)
        grid.DeleteRows(0, grid.GetNumberRows());
    grid.AppendRows(rowCount);
    for (int row = 0; row < rowCount; ++row)
        fill(row);
}

namespace
{

// The width of the column's widest text (its heading's included).
int WidestText(wxGrid& grid, int col)
{
    const int width = grid.GetColSize(col);
    grid.AutoSizeColumn(col, false);
    const int widest = grid.GetColSize(col);
    grid.SetColSize(col, width);
    return widest;
}

// Shares room among the columns in proportion to weight; the last column takes what rounding left.
void ShareRoom(std::vector<int>& widths, const std::vector<std::pair<int, int>>& weights, int room)
{
    int total = 0;
    for (const auto& [col, weight] : weights)
        total += weight;
    if (room <= 0 || total <= 0)
        return;
    int given = 0;
    int left = total;
    for (const auto& [col, weight] : weights)
    {
        left -= weight;
        const int share =
            left == 0 ? room - given : static_cast<int>(static_cast<long long>(room) * weight / total);
        widths[static_cast<size_t>(col)] += share;
        given += share;
    }
}

} // namespace

void FitGridColumns(wxGrid& grid, std::span<const int> setWidths, std::span<const int> wholeColumns,
                    std::span<const int> stretchColumns, std::span<const int> sizedByCook)
{
    const int columns = std::min(grid.GetNumberCols(), static_cast<int>(setWidths.size()));
    const auto valid = [columns](int col) { return col >= 0 && col < columns; };
    std::vector<int> widths(setWidths.begin(), setWidths.begin() + columns);
    grid.BeginBatch();
    for (const int col : wholeColumns)
        if (valid(col))
            widths[static_cast<size_t>(col)] =
                std::max(widths[static_cast<size_t>(col)], WidestText(grid, col));
    int room =
        grid.GetClientSize().x - grid.GetRowLabelSize() - std::accumulate(widths.begin(), widths.end(), 0);

    // The room first to the texts it shows whole.
    std::vector<std::pair<int, int>> cut;
    std::vector<std::pair<int, int>> stretching;
    for (const int col : stretchColumns)
    {
        if (!valid(col))
            continue;
        if (std::find(sizedByCook.begin(), sizedByCook.end(), col) == sizedByCook.end())
            if (const int lacking = WidestText(grid, col) - widths[static_cast<size_t>(col)]; lacking > 0)
                cut.emplace_back(col, lacking);
    }
    // Equal shares, none beyond what its text lacks, so that the room shows as many texts whole as
    // it can: the short ones first, the longest with what is left.
    std::sort(cut.begin(), cut.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (size_t i = 0; i < cut.size() && room > 0; ++i)
    {
        const int share = std::min(cut[i].second, room / static_cast<int>(cut.size() - i));
        widths[static_cast<size_t>(cut[i].first)] += share;
        room -= share;
    }
    for (const int col : stretchColumns)
        if (valid(col))
            stretching.emplace_back(col, widths[static_cast<size_t>(col)]);
    ShareRoom(widths, stretching, room);

    for (int col = 0; col < columns; ++col)
        if (grid.GetColSize(col) != widths[static_cast<size_t>(col)])
            grid.SetColSize(col, widths[static_cast<size_t>(col)]);
    grid.EndBatch();
}

bool SelectClickedCell(wxGrid& grid, const wxGridEvent& event, int pictureEdge)
{
    const int row = event.GetRow();
    grid.ClearSelection();
    grid.SelectRow(row);
    grid.SetGridCursor(row, event.GetCol());
    return grid.CalcUnscrolledPosition(event.GetPosition()).x >= pictureEdge;
}

} // namespace panlark
