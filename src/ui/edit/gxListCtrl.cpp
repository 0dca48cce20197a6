/*
 * Shows the model's ingredient lines in a wxGrid and passes what the user does there back to the
 * model. Texts are copied from the model into the cells, while the picture in column 0 is read
 * from it at each drawing. Grid rows and model rows share their numbers, so adding or deleting a
 * line changes the model first and the grid straight after. Clicks and editor keys lead to
 * BeginCellEdit; a changed cell comes back through OnCellChanging, where the model accepts or
 * refuses it. Work that opens an editor or a dialog from a grid event waits in CallAfter until
 * that event is done.
 */
#include "ui/edit/gxListCtrl.h"

#include "core/app/AppContext.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ModelGrid.h"
#include "ui/edit/GridEditing.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxEditCell.h"

#include <wx/dc.h>
#include <wx/imaglist.h>

namespace
{

// Clicks left of this x open no editor: they land on the line's picture.
constexpr int kPictureEdge = 29;

// Column 0: the line's picture from the shared list, by the model's row image.
class CLineImageRenderer : public wxGridCellRenderer
{
public:
    explicit CLineImageRenderer(gxListCtrl& grid) : m_grid(grid) {}

    // The base class paints the background, with the selection colour, and the picture goes on
    // top. The row is checked against the model because grid and model differ by one row for a
    // moment while a line is added or deleted.
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override
    {
        wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        const auto& rows = m_grid.GetModel().Rows();
        if (row >= 0 && row < static_cast<int>(rows.size()))
            DrawRowImage(m_grid.GetSmallImages(), rows[static_cast<size_t>(row)].image, dc, rect);
    }
    wxSize GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) override { return wxSize(20, 18); }
    wxGridCellRenderer* Clone() const override { return new CLineImageRenderer(m_grid); }

private:
    gxListCtrl& m_grid;
};

} // namespace

gxListCtrl::gxListCtrl(CTabRecipeMain& page, wxWindow* parent, wxWindowID id,
                       panlark::CIngredientGridModel& model)
    : wxGrid(parent, id, wxDefaultPosition, wxSize(-1, 120)), m_page(page), m_model(model)
{
    // Starts without rows; ShowRows brings them in from the model.
    CreateGrid(0, panlark::kIngredientGridColumnCount, wxGridSelectRows);
    SetupEditGrid(*this);
    SetSelectionMode(wxGridSelectRows);
    SetupColumns(panlark::IngredientGridWidths(page.GetOwner().GetContext().Settings()));

    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &gxListCtrl::OnCellClick, this);
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &gxListCtrl::OnCellDoubleClick, this);
    Bind(wxEVT_GRID_CELL_CHANGING, &gxListCtrl::OnCellChanging, this);
    Bind(wxEVT_GRID_COL_SIZE, &gxListCtrl::OnColumnSized, this);
    Bind(wxEVT_KEY_DOWN, &gxListCtrl::OnKeyDown, this);
}

// Gives column 0 the picture renderer, the editable columns a gxEditCell of their own and makes
// the rest read-only. Each attribute takes over the renderer or editor handed to it, so nothing
// here deletes them.
void gxListCtrl::SetupColumns(const std::array<int, panlark::kIngredientGridColumnCount>& widths)
{
    panlark::SetupGridColumns(*this, panlark::kIngredientGridColumns, widths,
                              [this](int col)
                              {
                                  auto* attr = new wxGridCellAttr;
                                  if (col == 0)
                                  {
                                      attr->SetRenderer(new CLineImageRenderer(*this));
                                      attr->SetReadOnly();
                                  }
                                  else if (panlark::CIngredientGridModel::IsEditableColumn(col))
                                      attr->SetEditor(new gxEditCell(*this));
                                  else
                                      attr->SetReadOnly();
                                  return attr;
                              });
    m_fit.SetWidths({widths.begin(), widths.end()});
}

std::array<int, panlark::kIngredientGridColumnCount> gxListCtrl::GetColumnWidths() const
{
    return panlark::GridColumnWidths<panlark::kIngredientGridColumnCount>(*this);
}

void gxListCtrl::ShowRows()
{
    // Stores the open text while its row still shows the line it belongs to; after the exchange
    // the same row could be another line.
    EndCellEdit();
    panlark::ReplaceGridRows(*this, m_model.RowCount(), [this](int row) { SetRowTexts(row); });
    m_fit.Fit();
}

void gxListCtrl::SetRowTexts(int row)
{
    // Starts at 1, since column 0 has a picture drawn from the model and no text.
    for (int col = 1; col < panlark::kIngredientGridColumnCount; ++col)
        SetCellValue(row, col, m_model.CellText(row, col));
}

// A row at or past the end means a new line. With 5 rows (0 to 4), row 5 asks first, then the
// model appends its line and the grid its row, and the editor opens on the row the model reported.
// A refusal, or a negative row from the model, leaves the grid as it was.
bool gxListCtrl::BeginCellEdit(int row, int column)
{
    if (row < 0)
        return false;
    if (row >= GetNumberRows())
    {
        if (!m_model.ConfirmNewLine())
            return false;
        const int added = m_model.AppendBlankLine();
        if (added < 0)
            return false;
        AppendRows(1);
        SetRowTexts(added);
        row = added;
    }
    // A column dragged almost shut has no room for an editor. The check comes after the append, so
    // a new line stays even when no editor opens on it.
    if (!panlark::CIngredientGridModel::IsEditableColumn(column) || GetColSize(column) < 5)
        return false;
    return OpenGridCellEditor(*this, row, column);
}

void gxListCtrl::EndCellEdit()
{
    EndGridCellEdit(*this);
}

// Called by gxEditCell through CallAfter, so the key event is over and the editor may be hidden
// here. The cursor cell is where the edit took place, and the new place is worked out from it.
void gxListCtrl::OnEditorKey(panlark::GridKey key)
{
    using Kind = panlark::CGridMove::Kind;
    const int row = GetGridCursorRow();
    const int column = GetGridCursorCol();
    const panlark::CGridMove move =
        panlark::NavigateIngredientGrid(row, column, key, GetNumberRows(), GetRowsPerPage());
    switch (move.kind)
    {
    case Kind::Stay:
        return;
    case Kind::Leave:
        EndCellEdit();
        SetFocus();
        return;
    case Kind::AskNewLine:
    case Kind::Cell:
        // The question takes the focus, which ends the edit: the editor opens again where it was
        // when the answer is No.
        if (!BeginCellEdit(move.row, move.column) && !IsCellEditControlEnabled())
            BeginCellEdit(row, column);
        return;
    }
}

bool gxListCtrl::DeleteRowAsked(int row)
{
    // Ends the edit first, so that the typed text goes to its own line and not to the one that
    // moves up into the row.
    EndCellEdit();
    if (!m_model.DeleteLine(row))
        return false;
    DeleteRows(row);
    return true;
}

// The lists belong to the application context; the editor copies their texts each time an edit
// begins. Null leaves the combo box without entries, as for the quantity in column 1.
const panlark::CFillRows* gxListCtrl::EditorList(int column)
{
    CAppContext& app = m_page.GetOwner().GetContext();
    switch (column)
    {
    case 2:
        return &app.Measures();
    case 3:
        return &app.IngredientKeywords();
    case 4:
        return &app.Lists().m_cboPrepNotes;
    default:
        return nullptr;
    }
}

void gxListCtrl::SetLineImage(int lineId, int image)
{
    m_model.SetLineImage(lineId, image);
    // The picture is not a cell value, so the grid does not notice the change by itself and has to
    // be redrawn.
    ForceRefresh();
}

int gxListCtrl::GetRowsPerPage() const
{
    return GridRowsPerPage(*this);
}

void gxListCtrl::OnCellClick(wxGridEvent& event)
{
    // Row and column are copied, because the event no longer exists when the deferred call runs.
    const int row = event.GetRow();
    const int column = event.GetCol();
    EndCellEdit();
    if (panlark::SelectClickedCell(*this, event, kPictureEdge) &&
        panlark::CIngredientGridModel::IsEditableColumn(column))
        CallAfter([this, row, column] { BeginCellEdit(row, column); });
}

void gxListCtrl::OnCellDoubleClick(wxGridEvent& event)
{
    event.Skip();
    EndCellEdit();
    // After the click's own handling: the dialog runs a modal loop of its own.
    const int row = event.GetRow();
    CallAfter([this, row] { m_page.ShowLineDetails(row); });
}

// Comes before the grid takes over the new text: GetCellValue still gives the old one and the
// event carries the new. A veto therefore leaves the old text in the cell.
void gxListCtrl::OnCellChanging(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int column = event.GetCol();
    const panlark::CCellCommit commit =
        m_model.Commit(row, column, GetCellValue(row, column), event.GetString());
    if (commit.emptiedName)
    {
        // Asked once the edit has ended; the line is found again by its id.
        const long lineId = m_model.Rows()[static_cast<size_t>(row)].id;
        CallAfter(
            [this, lineId]
            {
                const auto& rows = m_model.Rows();
                for (size_t at = 0; at < rows.size(); ++at)
                    if (rows[at].id == lineId)
                    {
                        DeleteRowAsked(static_cast<int>(at));
                        return;
                    }
            });
    }
    // An emptied name is refused too, so a line whose deletion is declined still shows its former
    // name.
    if (commit.failed || commit.emptiedName)
    {
        event.Veto();
        return;
    }
    if (commit.stored)
        SetCellValue(row, panlark::kScaledColumn, m_model.CellText(row, panlark::kScaledColumn));
    if (commit.pageCommand != 0)
        m_page.OnIngredientEdited(commit.pageCommand);
}

void gxListCtrl::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        // The row count is one past the last row, which makes BeginCellEdit append a line and open
        // its quantity.
        if (m_model.ConfirmAddIngredient())
            BeginCellEdit(GetNumberRows(), 1);
        return;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
    {
        const wxArrayInt selected = GetSelectedRows();
        // The first selected row, else the cursor's row, else -1 for an empty grid.
        DeleteRowAsked(!selected.empty() ? selected[0] : (GetNumberRows() > 0 ? GetGridCursorRow() : -1));
        return;
    }
    default:
        event.Skip();
    }
}

void gxListCtrl::OnColumnSized(wxGridSizeEvent& event)
{
    event.Skip();
    m_fit.TakeShownWidths(event.GetRowOrCol());
    // The page hears of it after the grid has finished with the resize event.
    CallAfter([this] { m_page.OnColumnWidthsChanged(); });
}
