#include "ui/view/DBResultCtrl.h"

#include "core/app/AppContext.h"
#include "core/view/RecipeSearch.h"
#include "ui/controls/ResourceArt.h"
#include "ui/view/RecipeDragDrop.h"
#include "ui/view/ResultsPageOwner.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>
#include <utility>

namespace
{

constexpr int kCardLeft = 1; // the card's left edge in the first cell
constexpr int kTitleLeft = 21;
// What the toolkit's text drawing keeps free on both sides of a text.
constexpr int kTextPadding = 6;
constexpr int kStarsWidth = 52;

// A cell of the list: it shows its row (the value is the row's position) and reports clicks.
class CResultCellRenderer : public wxDataViewCustomRenderer
{
public:
    explicit CResultCellRenderer(CDBResultCtrl& list)
        : wxDataViewCustomRenderer("long", wxDATAVIEW_CELL_ACTIVATABLE,
                                   wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL),
          m_list(list)
    {
    }

    bool SetValue(const wxVariant& value) override
    {
        m_row = static_cast<int>(value.GetLong());
        return true;
    }
    bool GetValue(wxVariant& value) const override
    {
        value = static_cast<long>(m_row);
        return true;
    }
    bool ActivateCell(const wxRect&, wxDataViewModel*, const wxDataViewItem& item, unsigned int column,
                      const wxMouseEvent* mouse) override
    {
        // Only the first column's cell starts at the row's left edge; the others count from it.
        int x = mouse ? mouse->GetX() : -1;
        if (mouse && column != CDBResultCtrl::TitleColumn)
            x += m_list.GetColumn(CDBResultCtrl::TitleColumn)->GetWidth();
        m_list.OnCellActivated(item, x, mouse);
        return true;
    }

protected:
    CDBResultCtrl& m_list;
    int m_row = 0;
};

class CTitleRenderer : public CResultCellRenderer
{
public:
    CTitleRenderer(CDBResultCtrl& list, wxImageList*& cards) : CResultCellRenderer(list), m_cards(cards) {}

    wxSize GetSize() const override
    {
        // The toolkit takes the height of every row from one row in the middle of the list, and
        // the columns' widths are set, so a title's width changes nothing: a row not read yet is
        // measured without it rather than read now, with every row above it.
        const panlark::CResultListModel& model = m_list.Model();
        const int title = model.IsRowRead(m_row) ? GetTextExtent(model.GetTitle(m_row)).x : 0;
        return wxSize(kTitleLeft + title + kTextPadding, RowHeight());
    }
    bool Render(wxRect cell, wxDC* dc, int state) override
    {
        const int image = m_list.Model().GetImage(m_row);
        if (m_cards && image >= 0 && image < m_cards->GetImageCount())
            m_cards->Draw(image, *dc, cell.x + kCardLeft, cell.y + (cell.height - 16) / 2,
                          wxIMAGELIST_DRAW_TRANSPARENT);
        // The toolkit cuts a title too long for the column with no sign of the cut: it ends in an
        // ellipsis instead, measured in the list's font within the text's own padding (the cell is
        // as wide as GetSize asks, or as the column when that is narrower).
        dc->SetFont(m_list.GetFont());
        RenderText(wxControl::Ellipsize(m_list.Model().GetTitle(m_row), *dc, wxELLIPSIZE_END,
                                        cell.width - kTitleLeft - kTextPadding),
                   kTitleLeft, cell, dc, state);
        return true;
    }

    int RowHeight() const
    {
        const wxFont font =
            GetOwner() && GetOwner()->GetOwner() ? GetOwner()->GetOwner()->GetFont() : wxNullFont;
        const int text = font.IsOk() ? font.GetPixelSize().y : 0;
        return std::max(18, text + 4);
    }

private:
    wxImageList*& m_cards;
};

class CStarsRenderer : public CResultCellRenderer
{
public:
    using CResultCellRenderer::CResultCellRenderer;

    wxSize GetSize() const override { return wxSize(kStarsWidth + 4, 18); }
    bool Render(wxRect cell, wxDC* dc, int) override
    {
        const int stars = m_list.Model().GetStars(m_row);
        if (stars < 0)
            return true;
        const wxBitmap picture =
            panlark::ResourceBitmap(panlark::RatingImageIds()[static_cast<size_t>(stars)]);
        if (picture.IsOk())
            dc->DrawBitmap(picture, cell.x + 2, cell.y + (cell.height - picture.GetHeight()) / 2, true);
        return true;
    }
};

} // namespace

// The rows as the control sees them: each row's value is its position in the model.
class CDBResultCtrl::CViewModel : public wxDataViewVirtualListModel
{
public:
    CViewModel() : wxDataViewVirtualListModel(0) {}

    unsigned int GetColumnCount() const override { return 2; }
    wxString GetColumnType(unsigned int) const override { return "long"; }
    void GetValueByRow(wxVariant& value, unsigned int row, unsigned int) const override
    {
        value = static_cast<long>(row);
    }
    bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return false; }
};

CDBResultCtrl::CDBResultCtrl(wxWindow* parent, wxWindowID id, panlark::IResultsPageOwner& owner)
    : wxDataViewCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                     wxDV_MULTIPLE | wxDV_ROW_LINES | wxBORDER_THEME),
      m_owner(owner), m_viewModel(new CViewModel)
{
    SetName("ResultList");
    AssociateModel(m_viewModel);
    AppendColumn(new wxDataViewColumn("Recipe", new CTitleRenderer(*this, m_cardImages), TitleColumn, 200,
                                      wxALIGN_LEFT, wxDATAVIEW_COL_RESIZABLE));
    AppendColumn(new wxDataViewColumn("Rating", new CStarsRenderer(*this), RatingColumn, 80, wxALIGN_LEFT,
                                      wxDATAVIEW_COL_RESIZABLE));

    Bind(wxEVT_KEY_DOWN, &CDBResultCtrl::OnKeyDown, this);
    Bind(wxEVT_IDLE, &CDBResultCtrl::OnIdle, this);
    m_pressTimer.Bind(wxEVT_TIMER,
                      [this](wxTimerEvent&)
                      {
                          if (!m_pressDragged && wxGetMouseState().LeftIsDown())
                              return;
                          RunPendingPress();
                      });
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CDBResultCtrl::OnSelectionChanged, this);
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU,
         [this](wxDataViewEvent& event)
         {
             if (m_handlers.contextMenu)
                 m_handlers.contextMenu(RowOfItem(event.GetItem()));
         });
    // A row dragged elsewhere carries its recipe in the list's own format.
    EnableDragSource(wxDataFormat(panlark::CDraggedRecipe::kFormat));
    Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG,
         [this](wxDataViewEvent& event)
         {
             m_pressDragged = true;
             const std::optional<panlark::CDraggedRecipe> dragged =
                 m_handlers.beginDrag ? m_handlers.beginDrag(RowOfItem(event.GetItem())) : std::nullopt;
             if (!dragged)
             {
                 event.Veto();
                 return;
             }
             event.SetDataObject(new CRecipeDataObject(*dragged));
             event.SetDragFlags(wxDrag_CopyOnly);
         });
    Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK,
         [this](wxDataViewEvent& event)
         {
             if (m_handlers.headingClick)
                 m_handlers.headingClick(event.GetColumn());
         });
}

CDBResultCtrl::~CDBResultCtrl()
{
    m_viewModel->DecRef();
}

void CDBResultCtrl::SetCardImages(wxImageList* images)
{
    m_cardImages = images;
    Refresh();
}

void CDBResultCtrl::SetColumnWidths(int width)
{
    GetColumn(RatingColumn)->SetWidth(80);
    GetColumn(TitleColumn)->SetWidth(std::max(40, width - 102));
}

int CDBResultCtrl::Fill(const panlark::RecipeListQuery& query)
{
    m_lastSearch = false;
    // The open box stays: its rows are read as the list shows them.
    return Fill(m_owner.GetContext().RecipeBox(), query, panlark::CResultListModel::Reading::OnDemand);
}

int CDBResultCtrl::Fill(CRecipeDB& box, const panlark::RecipeListQuery& query)
{
    m_lastSearch = false;
    return Fill(box, query, panlark::CResultListModel::Reading::Whole);
}

void CDBResultCtrl::Search(const panlark::RecipeListQuery& query, std::function<void(int rows)> listed)
{
    CRecipeDB& box = m_owner.GetContext().RecipeBox();
    m_lastSearch = true;
    if (!panlark::SearchBesideTheWindow(box))
    {
        Fill(box, query, panlark::CResultListModel::Reading::OnDemand);
        if (listed)
            listed(m_model.RowCount());
        return;
    }
    // A read ahead of the rows before ends here.
    m_readingAhead = false;
    m_listed = std::move(listed);
    m_model.FillBeside(box, query, [this] { CallAfter(&CDBResultCtrl::ShowSearched); });
    if (m_handlers.searching)
        m_handlers.searching();
}

void CDBResultCtrl::ShowSearched()
{
    const std::vector<int> selected = GetSelectedRows();
    const std::optional<int> appended = m_model.TakeSearched(m_owner.GetContext().Prompt());
    if (!appended)
        return;

    if (*appended > 0)
    {
        RowsReplaced(selected);
        SelectShownRecipe();
    }
    // The page no longer says that it searches, also after a failure.
    if (m_handlers.rowsListed)
        m_handlers.rowsListed(m_model.RowCount());
    if (*appended < 0 && !m_model.FailureCause().empty() && m_handlers.boxNotRead)
        m_handlers.boxNotRead();
    if (const std::function<void(int)> listed = std::exchange(m_listed, {}))
        listed(m_model.RowCount());
}

int CDBResultCtrl::Fill(CRecipeDB& box, const panlark::RecipeListQuery& query,
                        panlark::CResultListModel::Reading reading)
{
    // A search beside the window under way is taken back.
    m_listed = {};
    CAppContext& context = m_owner.GetContext();
    const std::vector<int> selected = GetSelectedRows();
    const int result = m_model.Fill(box, query, context.Prompt(), reading);
    if (result < 0)
    {
        if (!m_model.FailureCause().empty() && m_handlers.boxNotRead)
            m_handlers.boxNotRead();
        return -1;
    }
    if (result > 0)
    {
        RowsReplaced(selected);
        SelectShownRecipe();
        m_readingAhead = true;
        wxWakeUpIdle();
    }
    if (m_handlers.rowsListed)
        m_handlers.rowsListed(m_model.RowCount());
    return 0;
}

void CDBResultCtrl::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // The rows below the first screen are read while the user looks at it, so that the list soon
    // holds the box as it was filled; a turn's share at a time, so that a key or a scroll
    // meanwhile waits for no more than that. A posted call would not do: the calls posted while
    // the window handles those posted before run in the same go, and the turns would run on
    // without a break for input or drawing.
    if (!m_readingAhead)
        return;
    if (m_model.ReadAhead(panlark::ReadAheadTurn()))
        event.RequestMore();
    else
        m_readingAhead = false;
}

int CDBResultCtrl::Clear()
{
    m_listed = {};
    m_readingAhead = false;
    m_model.Clear();
    m_viewModel->Reset(0);
    m_lastClickRow = -1;
    if (m_handlers.rowsListed)
        m_handlers.rowsListed(0);
    return 0;
}

int CDBResultCtrl::Refill()
{
    const panlark::RecipeListQuery query = m_model.LastQuery();
    const bool search = m_lastSearch;
    Clear();
    if (!search)
        return Fill(query);
    Search(query);
    return 0;
}

int CDBResultCtrl::SetRecipeTitle(const wxString& boxFile, int recipeId, const wxString& title)
{
    m_model.SetRecipeTitle(boxFile, recipeId, title);
    RedrawRowsShown();
    return 0;
}

void CDBResultCtrl::ShowStoredRecipe(int recipeId)
{
    if (m_model.RowCount() == 0)
        return;
    if (const std::optional<ResultRow> stored =
            panlark::StoredResultRow(m_owner.GetContext().RecipeBox(), recipeId))
        if (m_model.UpdateRecipe(*stored) > 0)
            RedrawRowsShown();
}

void CDBResultCtrl::RedrawRowsShown()
{
    const int count = GetCountPerPage();
    if (count <= 0)
        return;
    const int top = std::max(0, RowOfItem(GetTopItem()));
    const int end = std::min(m_model.RowCount(), top + count + 1);
    for (int row = top; row < end; ++row)
        m_viewModel->RowChanged(static_cast<unsigned int>(row));
}

int CDBResultCtrl::SelectRecipe(const wxString& boxFile, int recipeId)
{
    const int row = m_model.FindRecipe(boxFile, recipeId);
    if (row < 0)
        return -1;
    Select(ItemOfRow(row));
    return 0;
}

void CDBResultCtrl::Sort(panlark::ResultSortOrder order)
{
    const std::vector<int> selected = GetSelectedRows();
    const std::vector<int> moved = m_model.Sort(order);
    // Where each old row went.
    std::vector<int> newPosition(moved.size());
    for (size_t position = 0; position < moved.size(); ++position)
        newPosition[static_cast<size_t>(moved[position])] = static_cast<int>(position);
    std::vector<int> stillSelected;
    for (int row : selected)
        stillSelected.push_back(newPosition[static_cast<size_t>(row)]);
    RowsReplaced(stillSelected);
}

void CDBResultCtrl::RemoveRecipes(const std::vector<ResultRow>& rows)
{
    std::vector<std::pair<wxString, int>> recipes;
    for (const ResultRow& row : rows)
        recipes.emplace_back(row.boxFile, row.recipeId);
    m_model.RemoveRecipes(recipes);
    RowsReplaced({});
    if (m_handlers.rowsListed)
        m_handlers.rowsListed(m_model.RowCount());
}

void CDBResultCtrl::RowsReplaced(const std::vector<int>& selected)
{
    m_viewModel->Reset(static_cast<unsigned int>(m_model.RowCount()));
    m_lastClickRow = -1;
    for (int row : selected)
        if (row >= 0 && row < m_model.RowCount())
            Select(ItemOfRow(row));
}

int CDBResultCtrl::ShownRecipeRow() const
{
    CAppContext& context = m_owner.GetContext();
    const CRecipe& shown = context.CurrentRecipe();
    if (shown.RecipeID < 0)
        return -1;
    const wxString box =
        shown.RecipeBoxFile.empty() ? context.RecipeBox().GetDatabasePath() : shown.RecipeBoxFile;
    return m_model.FindRecipe(box, shown.RecipeID);
}

void CDBResultCtrl::SelectShownRecipe()
{
    if (GetSelectedItemsCount() > 0)
        return;
    const int row = ShownRecipeRow();
    if (row < 0)
        return;
    SelectRow(row);
    EnsureRowVisible(row);
}

void CDBResultCtrl::ChooseShownRecipe()
{
    const int row = ShownRecipeRow();
    const std::vector<int> selected = GetSelectedRows();
    if (row >= 0 && std::find(selected.begin(), selected.end(), row) != selected.end())
        return;
    UnselectAll();
    SelectShownRecipe();
}

void CDBResultCtrl::SetRowImage(int row, int image)
{
    m_model.SetRowImage(row, image);
    if (row >= 0 && row < m_model.RowCount())
        m_viewModel->RowChanged(static_cast<unsigned int>(row));
}

void CDBResultCtrl::SetMultiSelect(bool multi)
{
    m_multiSelect = multi;
    if (!multi && GetSelectedItemsCount() > 1)
    {
        const wxDataViewItem current = GetCurrentItem();
        UnselectAll();
        if (current.IsOk())
            Select(current);
    }
}

std::vector<int> CDBResultCtrl::GetSelectedRows() const
{
    wxDataViewItemArray items;
    GetSelections(items);
    std::vector<int> rows;
    rows.reserve(items.size());
    for (const wxDataViewItem& item : items)
        rows.push_back(RowOfItem(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CDBResultCtrl::GetCurrentRow() const
{
    const wxDataViewItem current = GetCurrentItem();
    return current.IsOk() ? RowOfItem(current) : -1;
}

wxDataViewItem CDBResultCtrl::ItemOfRow(int row) const
{
    return m_viewModel->GetItem(static_cast<unsigned int>(row));
}

int CDBResultCtrl::RowOfItem(const wxDataViewItem& item) const
{
    return item.IsOk() ? static_cast<int>(m_viewModel->GetRow(item)) : -1;
}

int CDBResultCtrl::FirstSelectedRow() const
{
    const std::vector<int> rows = GetSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void CDBResultCtrl::SelectRow(int row)
{
    if (row >= 0 && row < m_model.RowCount())
    {
        Select(ItemOfRow(row));
        SetCurrentItem(ItemOfRow(row));
    }
}

void CDBResultCtrl::EnsureRowVisible(int row)
{
    if (row >= 0 && row < m_model.RowCount())
        EnsureVisible(ItemOfRow(row));
}

int CDBResultCtrl::RecipeIdOfRow(int row) const
{
    return row >= 0 && row < m_model.RowCount() ? m_model.GetRowRecipeID(row) : -1;
}

wxString CDBResultCtrl::BoxFileOfRow(int row) const
{
    return m_model.GetRow(row).boxFile;
}

void CDBResultCtrl::OnCellActivated(const wxDataViewItem& item, int xInCell, const wxMouseEvent* press)
{
    // Enter and Space activate cells too; they do nothing here.
    if (!press || !item.IsOk())
        return;
    const int row = RowOfItem(item);
    // The toolkit tells each press; the second on the same row within the double-click time and
    // distance is a double click. The time between the presses is the user's: the press times the
    // toolkit stamped, so that a slow first click (a recipe loading) does not split a double click.
    const long stamp = press->GetTimestamp();
    const wxLongLong now = wxGetLocalTimeMillis();
    const long elapsed =
        stamp != 0 && m_lastClickStamp != 0 ? stamp - m_lastClickStamp : (now - m_lastClickTime).ToLong();
    const wxPoint point(xInCell, row);
    const bool second =
        row == m_lastClickRow && elapsed >= 0 && elapsed <= wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) &&
        std::abs(xInCell - m_lastClickPoint.x) <= std::max(4, wxSystemSettings::GetMetric(wxSYS_DCLICK_X));
    m_lastClickRow = second ? -1 : row;
    m_lastClickStamp = stamp;
    m_lastClickTime = now;
    m_lastClickPoint = point;
    m_pressDragged = false;
    // The toolkit sets the selection after it reported the press: the handlers see the new one.
    CallAfter([this, row, xInCell, second] { FinishPress(row, xInCell, second); });
}

void CDBResultCtrl::FinishPress(int row, int xInCell, bool second)
{
    // A press may start a drag (a recipe dragged onto the calendar or the shopping list): the
    // recipe is shown only when the button comes up without one, so the view dropped on stays.
    m_pendingPress = [this, row, xInCell, second]
    {
        if (m_pressDragged)
            return;
        if (second && m_handlers.doubleClick)
            m_handlers.doubleClick(row);
        else if (!second && m_handlers.click)
            m_handlers.click(row, xInCell);
    };
    if (wxGetMouseState().LeftIsDown() && !m_pressDragged)
    {
        m_pressTimer.Start(20);
        return;
    }
    RunPendingPress();
}

void CDBResultCtrl::RunPendingPress()
{
    m_pressTimer.Stop();
    const std::function<void()> press = std::move(m_pendingPress);
    m_pendingPress = nullptr;
    if (press)
        press();
}

void CDBResultCtrl::OnSelectionChanged(wxDataViewEvent& event)
{
    if (!m_multiSelect && GetSelectedItemsCount() > 1)
        SetMultiSelect(false);
    // The keyboard goes to the list once its selection changed.
    if (!HasFocus())
        SetFocus();
    event.Skip();
}

void CDBResultCtrl::ShowCurrentRowRecipe()
{
    const int row = GetCurrentRow();
    if (row < 0)
        return;
    const ResultRow current = m_model.GetRow(row);
    m_owner.LoadRecipe(current.recipeId, current.boxFile, false);
    m_owner.ShowRecipe();
}

void CDBResultCtrl::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The window's shortcuts (Ctrl+A, Alt+F ...) are not the list's.
    if (event.HasAnyModifiers() && event.GetModifiers() != wxMOD_SHIFT)
    {
        event.Skip();
        return;
    }
    switch (key)
    {
    case WXK_UP:
    case WXK_DOWN:
        // The list moves the selection first; the recipe of the row it moved to is shown then.
        event.Skip();
        CallAfter([this] { ShowCurrentRowRecipe(); });
        return;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        m_owner.DeleteSelectedRecipes();
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return;
    default:
        break;
    }
    if (const std::optional<panlark::RecipeListQuery> query = panlark::TypeAheadQuery(key))
    {
        Clear();
        Fill(*query);
        return;
    }
    event.Skip();
}
