/*
 * Shows the shopping list in a grid whose rows mirror the grid model, and turns clicks, keys and
 * edits into calls on that model. A finished edit goes through OnCellChanging to the model's
 * Commit, and the cell is then filled from the model, never from the typed text. Deletions go
 * through DeleteRowsAsked, after which the page redraws everything. Row numbers are shared by grid
 * and model, so an open edit must end before rows are replaced or deleted.
 */
#include "ui/plan/gxListCtrlShoppingList.h"

#include "core/app/AppContext.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ModelGrid.h"
#include "ui/edit/GridEditing.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxEditCellShoppingList.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace
{

// Column 0 shows the row's picture in its first pixels: a click there only selects the row.
constexpr int kPictureEdge = 22;

// Column 0: the row's picture from the shared list, then the quantity.
class CItemImageRenderer : public wxGridCellStringRenderer
{
public:
    explicit CItemImageRenderer(gxListCtrlShoppingList& grid) : m_grid(grid) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        // Calls the base renderer to paint only the background. The string renderer's own Draw
        // would also write the text across the full cell, under the picture.
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        const auto& rows = m_grid.GetModel().Rows();
        // The grid can be painted after the model has changed but before ShowRows has caught up,
        // so a row may be missing from the model.
        if (row >= 0 && row < static_cast<int>(rows.size()))
            DrawRowImage(m_grid.GetSmallImages(), rows[static_cast<size_t>(row)].image, dc, rect);
        wxRect text = rect;
        text.x += kPictureEdge;
        // In a cell 80 pixels wide the text starts at 22 and gets 58; a cell narrower than the
        // picture gives 0, not a negative width.
        text.width = std::max(0, rect.width - kPictureEdge);
        SetTextColoursAndFont(grid, attr, dc, isSelected);
        grid.DrawTextRectangle(dc, grid.GetCellValue(row, col), text, attr);
    }
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override
    {
        const wxSize text = wxGridCellStringRenderer::GetBestSize(grid, attr, dc, row, col);
        // Adds the picture's room to the text: text of 30 by 15 pixels asks for 52 by 18.
        return wxSize(text.x + kPictureEdge, std::max(text.y, 18));
    }
    wxGridCellRenderer* Clone() const override { return new CItemImageRenderer(m_grid); }

private:
    gxListCtrlShoppingList& m_grid;
};

} // namespace

gxListCtrlShoppingList::gxListCtrlShoppingList(CTabShoppingList& page, wxWindow* parent, wxWindowID id,
                                               panlark::CShoppingGridModel& model)
    : wxGrid(parent, id, wxDefaultPosition, wxSize(-1, 120), wxWANTS_CHARS | wxBORDER_SUNKEN), m_page(page),
      m_model(model)
{
    CreateGrid(0, panlark::kShoppingGridColumnCount, wxGridSelectRows);
    SetupEditGrid(*this);
    SetDefaultRowSize(20, true);

    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &gxListCtrlShoppingList::OnCellClick, this);
    Bind(wxEVT_GRID_CELL_CHANGING, &gxListCtrlShoppingList::OnCellChanging, this);
    Bind(wxEVT_GRID_COL_SIZE, &gxListCtrlShoppingList::OnColumnSized, this);
    Bind(wxEVT_KEY_DOWN, &gxListCtrlShoppingList::OnKeyDown, this);
}

void gxListCtrlShoppingList::SetupColumns(const std::array<int, panlark::kShoppingGridColumnCount>& widths)
{
    panlark::SetupGridColumns(*this, panlark::kShoppingGridColumns, widths,
                              [this](int col)
                              {
                                  auto* attr = new wxGridCellAttr;
                                  if (col == 0)
                                  {
                                      // The attribute takes over the renderer and the editor, so
                                      // neither is deleted here. The editor leaves the same 22
                                      // pixels free as the renderer, which keeps the picture
                                      // visible during an edit.
                                      attr->SetRenderer(new CItemImageRenderer(*this));
                                      attr->SetEditor(new gxEditCellShoppingList(*this, kPictureEdge));
                                  }
                                  else
                                      attr->SetEditor(new gxEditCellShoppingList(*this));
                                  return attr;
                              });
    m_fit.SetWidths({widths.begin(), widths.end()});
}

std::array<int, panlark::kShoppingGridColumnCount> gxListCtrlShoppingList::GetColumnWidths() const
{
    return panlark::GridColumnWidths<panlark::kShoppingGridColumnCount>(*this);
}

void gxListCtrlShoppingList::ShowRows()
{
    // The edit must end before the rows are replaced, or its value would be committed to whatever
    // row then has that number.
    EndCellEdit();
    BeginBatch();
    panlark::ReplaceGridRows(*this, m_model.RowCount(), [this](int row) { SetRowTexts(row); });
    // The quantity and unit columns grow to their widest text: "1 7/8" must not read "1 7".
    m_fit.Fit();
    EndBatch();
    ForceRefresh();
}

void gxListCtrlShoppingList::SetRowTexts(int row)
{
    // Into the table itself: the cell being left must not reopen its editor.
    for (int col = 0; col < panlark::kShoppingGridColumnCount; ++col)
        GetTable()->SetValue(row, col, m_model.CellText(row, col));
}

void gxListCtrlShoppingList::ResizeToFill(int width, int height)
{
    SetSize(0, 0, width, height);
    m_fit.Fit();
    Refresh(true);
}

// Returns false, opening nothing, for a cell outside the grid, a row the model keeps read-only, or
// a column squeezed below 5 pixels, where an editor could not be used.
bool gxListCtrlShoppingList::BeginCellEdit(int row, int column)
{
    if (row < 0 || row >= GetNumberRows() || column < 0 || column >= panlark::kShoppingGridColumnCount ||
        !m_model.IsRowEditable(row) || GetColSize(column) < 5)
        return false;
    return OpenGridCellEditor(*this, row, column);
}

void gxListCtrlShoppingList::EndCellEdit()
{
    EndGridCellEdit(*this);
}

// The grid reports selected rows in no promised order, so they are sorted. With nothing selected
// the cursor's row stands in: cursor on row 3 gives just 3. The result is empty only when there is
// no such row either.
std::vector<int> gxListCtrlShoppingList::SelectedRowsInOrder() const
{
    const wxArrayInt selected = GetSelectedRows();
    std::vector<int> rows(selected.begin(), selected.end());
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && GetNumberRows() > 0 && GetGridCursorRow() >= 0)
        rows.push_back(GetGridCursorRow());
    return rows;
}

// Handles a key that may leave the cell being edited; NavigateShoppingGrid decides where to go
// from the cursor, the row count and the page size.
void gxListCtrlShoppingList::OnEditorKey(panlark::GridKey key)
{
    using Kind = panlark::CGridMove::Kind;
    const int row = GetGridCursorRow();
    const int column = GetGridCursorCol();
    const panlark::CGridMove move =
        panlark::NavigateShoppingGrid(row, column, key, GetNumberRows(), GetRowsPerPage());
    switch (move.kind)
    {
    case Kind::Stay:
    // Handled as Stay: the grid has no blank line to add, as new items are typed in the page's
    // entry row.
    case Kind::AskNewLine:
        return;
    case Kind::Leave:
        EndCellEdit();
        // Gives the keyboard back to the grid, so that Delete then reaches OnKeyDown.
        SetFocus();
        return;
    case Kind::Cell:
        BeginCellEdit(move.row, move.column);
        return;
    }
}

bool gxListCtrlShoppingList::DeleteRowsAsked(const std::vector<int>& rows)
{
    EndCellEdit();
    // False means the model deleted nothing, so the page is not redrawn.
    if (!m_model.DeleteRows(rows))
        return false;
    m_page.OnItemsDeleted();
    return true;
}

// The choices for a column's combo box, or null for the quantity in column 0, which has none. The
// lists belong to the application context, and the caller must not delete them.
const panlark::CFillRows* gxListCtrlShoppingList::EditorList(int column)
{
    CAppContext& app = m_page.GetOwner().GetContext();
    switch (column)
    {
    case 1:
        return &app.Measures();
    case 2:
        return &app.IngredientKeywords();
    case 3:
        return &app.Lists().m_cboPrepNotes;
    case 4:
        return &app.Lists().m_cboDepartments;
    default:
        return nullptr;
    }
}

int gxListCtrlShoppingList::GetRowsPerPage() const
{
    return GridRowsPerPage(*this);
}

void gxListCtrlShoppingList::OnCellClick(wxGridEvent& event)
{
    // Ctrl and Shift clicks select several rows, as the grid does by itself.
    if (event.ControlDown() || event.ShiftDown())
    {
        EndCellEdit();
        event.Skip();
        return;
    }
    const int row = event.GetRow();
    const int column = event.GetCol();
    EndCellEdit();
    // A click on the picture, in the first 22 pixels, only selects. Otherwise the editor opens
    // once the click is over; row and column are copied because the event no longer exists by
    // then.
    if (panlark::SelectClickedCell(*this, event, kPictureEdge))
        CallAfter([this, row, column] { BeginCellEdit(row, column); });
}

void gxListCtrlShoppingList::OnCellChanging(wxGridEvent& event)
{
    const int row = event.GetRow();
    const panlark::CShoppingCellCommit commit = m_model.Commit(row, event.GetCol(), event.GetString());
    // The cell shows what the table holds, not what was typed.
    event.Veto();
    if (row < GetNumberRows())
        SetRowTexts(row);
    ForceRefresh();
    if (commit.listsChanged)
        m_page.OnIngredientListsChanged();
    if (commit.emptiedItem)
    {
        // Asked once the edit has ended; the row is found again by its table row.
        const int id = m_model.RowId(row);
        CallAfter(
            [this, id]
            {
                // Other deferred work may have moved or removed the row meanwhile. If its id is no
                // longer found, nothing is deleted.
                for (int at = 0; at < m_model.RowCount(); ++at)
                    if (m_model.RowId(at) == id)
                    {
                        DeleteRowsAsked({at});
                        return;
                    }
            });
    }
}

void gxListCtrlShoppingList::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        // Not skipped, so the grid does not handle Delete a second time.
        DeleteRowsAsked(SelectedRowsInOrder());
        return;
    default:
        event.Skip();
    }
}

void gxListCtrlShoppingList::OnColumnSized(wxGridSizeEvent& event)
{
    event.Skip();
    m_fit.TakeShownWidths(event.GetRowOrCol());
    // The page stores the widths only after the event has ended and m_fit has taken the new width.
    CallAfter([this] { m_page.OnGridColumnResized(); });
}
