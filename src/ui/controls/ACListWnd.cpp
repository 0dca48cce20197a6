/*
 * Shows the suggestion model's matches in a pop-up under the control and turns mouse actions into
 * changes of the model. Sync reads the model and shows, places or hides the window, while
 * PlaceScrollBar reports back how many rows fit. Painting, hit testing and the scroll bar all rely
 * on the same layout: a one-pixel frame, rows of m_itemHeight, and the grip in the bottom-right
 * corner. A clicked entry goes through the owner into the control. One timer watches the parent
 * window and another hides the list shortly after a click.
 */
#include "ui/controls/ACListWnd.h"

#include "core/controls/SuggestionList.h"
#include "ui/controls/ACEdit.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{

// GetMetric gives -1 for a metric the platform lacks. Zero is refused too, as it would leave the
// grip and the scroll bar without any size.
int Metric(wxSystemMetric metric, const wxWindow* window, int fallback)
{
    const int value = wxSystemSettings::GetMetric(metric, window);
    return value > 0 ? value : fallback;
}

wxColour SystemColour(wxSystemColour colour)
{
    return wxSystemSettings::GetColour(colour);
}

} // namespace

CACListWnd::CACListWnd(wxWindow* control, CACEdit& owner, panlark::CSuggestionList& model)
    : m_control(control), m_owner(owner), m_model(model), m_checkTimer(this, CheckTimerId)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style; it also stops a separate background
    // erase, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(control, wxBORDER_NONE);
    m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_scrollBar->Hide();

    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    int width = 0;
    int height = 0;
    // "Hg" has both an ascender and a descender, and the font is the one OnPaint draws with, so a
    // row holds any ordinary line of text. If nothing is measured, m_itemHeight keeps its default.
    GetTextExtent("Hg", &width, &height, nullptr, nullptr, &font);
    if (height > 0)
        m_itemHeight = height;

    Bind(wxEVT_PAINT, &CACListWnd::OnPaint, this);
    Bind(wxEVT_MOTION, &CACListWnd::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &CACListWnd::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CACListWnd::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CACListWnd::OnRightDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CACListWnd::OnCaptureLost, this);
    Bind(wxEVT_MOUSEWHEEL, &CACListWnd::OnMouseWheel, this);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEUP, &CACListWnd::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &CACListWnd::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEUP, &CACListWnd::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &CACListWnd::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &CACListWnd::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, &CACListWnd::OnScroll, this);
    Bind(wxEVT_TIMER, &CACListWnd::OnCheckTimer, this, CheckTimerId);
    // This timer was made without an owner and so sends its events to itself; m_checkTimer sends
    // them to the window under CheckTimerId.
    m_hideTimer.Bind(wxEVT_TIMER, &CACListWnd::OnHideTimer, this);
}

wxRect CACListWnd::ParentRect() const
{
    // Without a parent the rectangle is empty each time, so OnCheckTimer sees no change and leaves
    // the list open.
    return m_control->GetParent() ? m_control->GetParent()->GetScreenRect() : wxRect();
}

wxSize CACListWnd::MinimumSize() const
{
    const int scroll = Metric(wxSYS_HSCROLL_Y, this, 16);
    // With a 16 pixel scroll bar metric the smallest size is 64 by 18.
    return wxSize(4 * scroll, scroll + 2);
}

wxRect CACListWnd::GripRect() const
{
    const wxSize client = GetClientSize();
    const int width = Metric(wxSYS_VSCROLL_X, this, 16);
    const int height = Metric(wxSYS_HSCROLL_Y, this, 16);
    // One pixel is left free at the right and bottom for the frame: in a 200 by 100 client area a
    // 16 pixel grip starts at (183, 83) and ends at (198, 98).
    return wxRect(client.x - 1 - width, client.y - 1 - height, width, height);
}

wxRect CACListWnd::ItemsRect() const
{
    const wxSize client = GetClientSize();
    const int scroll = IsScrollBarShown() ? Metric(wxSYS_VSCROLL_X, this, 16) : 0;
    // In a client area 200 wide the rows get 198 pixels, or 182 beside a 16 pixel scroll bar,
    // which then starts at 183. Clamping to 0 keeps a tiny window from giving negative sizes.
    return wxRect(1, 1, std::max(client.x - 2 - scroll, 0), std::max(client.y - 2, 0));
}

bool CACListWnd::IsScrollBarShown() const
{
    return m_scrollBar->IsShown();
}

int CACListWnd::HitTest(const wxPoint& point) const
{
    wxRect items = ItemsRect();
    // Items begin 2 pixels from the left.
    items.x += 1;
    items.width -= 1;
    if (!items.Contains(point))
        return -1;
    // With top index 5 and rows of 16 pixels, a point at y 40 gives 5 + 39 / 16 = 7. The empty
    // space below the last match gives -1.
    const int index = m_model.GetTopIndex() + (point.y - items.y) / m_itemHeight;
    return index < static_cast<int>(m_model.GetDisplayList().size()) ? index : -1;
}

void CACListWnd::Sync()
{
    if (!m_model.IsShown())
    {
        m_checkTimer.Stop();
        if (IsShown())
            Hide();
        return;
    }
    const int count = static_cast<int>(m_model.GetDisplayList().size());
    wxSize size = m_userSize;
    // Until the user has dragged the corner, the list is as wide as the control and as high as its
    // rows, up to MaxRows, plus 2 pixels for the frame.
    if (size == wxSize())
        size = wxSize(m_control->GetSize().x,
                      std::min(count, panlark::CSuggestionList::MaxRows) * m_itemHeight + 2);
    SetSize(wxRect(m_control->GetScreenRect().GetBottomLeft() + wxPoint(0, 1), size));
    PlaceScrollBar();
    if (!IsShown())
    {
        // Remembered only when the list appears. Renewing it at every Sync would hide a move of
        // the parent from OnCheckTimer.
        m_parentRect = ParentRect();
        Show();
        m_checkTimer.Start(CheckPeriodMs);
    }
    Refresh();
}

void CACListWnd::PlaceScrollBar()
{
    const wxSize client = GetClientSize();
    const int count = static_cast<int>(m_model.GetDisplayList().size());
    // Only whole rows count: a height of 50 with rows of 16 gives 48 / 16 = 3. At least 1 is
    // reported, even if the window is lower than a row.
    const int visible = std::max((client.y - 2) / m_itemHeight, 1);
    m_model.SetVisibleCount(visible);
    const bool needed = count > visible;
    if (needed)
    {
        const int width = Metric(wxSYS_VSCROLL_X, this, 16);
        const wxRect grip = GripRect();
        // The bar ends where the grip starts, so that the corner stays free for dragging.
        m_scrollBar->SetSize(client.x - 1 - width, 1, width, std::max(grip.y - 1, 1));
        m_scrollBar->SetScrollbar(m_model.GetTopIndex(), visible, count, visible);
    }
    m_scrollBar->Show(needed);
}

void CACListWnd::HideList()
{
    // A delay still pending from a click must not run on once the list has been hidden in another
    // way.
    m_hideTimer.Stop();
    m_model.Hide();
    Sync();
}

void CACListWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect client(GetClientSize());
    dc.SetPen(wxPen(SystemColour(wxSYS_COLOUR_WINDOWTEXT)));
    dc.SetBrush(wxBrush(SystemColour(wxSYS_COLOUR_WINDOW)));
    // The pen draws the one-pixel frame that ItemsRect leaves free; the brush clears the rest.
    dc.DrawRectangle(client);

    const wxRect items = ItemsRect();
    {
        // The clip lets a last, partly fitting row be drawn without running over the frame. It has
        // to end with this block, because the grip lies outside the items when the scroll bar
        // shows.
        wxDCClipper clip(dc, items);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        const auto& display = m_model.GetDisplayList();
        int y = items.y;
        // A negative top index would become a huge number as size_t and nothing would be drawn.
        for (size_t i = static_cast<size_t>(std::max(m_model.GetTopIndex(), 0));
             i < display.size() && y < items.GetBottom(); ++i, y += m_itemHeight)
        {
            const wxRect row(items.x + 1, y, items.width - 1, m_itemHeight);
            const bool selected = static_cast<int>(i) == m_model.GetSelection();
            if (selected)
            {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(SystemColour(wxSYS_COLOUR_HIGHLIGHT)));
                dc.DrawRectangle(row);
            }
            dc.SetTextForeground(
                SystemColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
            const wxString text = wxControl::Ellipsize(display[i], dc, wxELLIPSIZE_END, row.width);
            dc.DrawText(text, row.x, row.y + (row.height - dc.GetCharHeight()) / 2);
        }
    }

    // The size grip: diagonal lines rising to the right in the corner.
    const wxRect grip = GripRect();
    wxDCClipper clip(dc, grip);
    // Without the scroll bar the grip lies over the rows, so it gets no background of its own and
    // only its lines are drawn there.
    if (IsScrollBarShown())
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(SystemColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(grip);
    }
    const wxSystemColour pens[] = {wxSYS_COLOUR_WINDOW, wxSYS_COLOUR_BTNFACE, wxSYS_COLOUR_BTNSHADOW,
                                   wxSYS_COLOUR_BTNSHADOW};
    // The four colours repeat to form the ridges; the clip cuts off what reaches beyond the grip.
    for (int i = 0; i < 20; ++i)
    {
        dc.SetPen(wxPen(SystemColour(pens[i % 4])));
        dc.DrawLine(grip.GetRight() - i, grip.GetBottom() + 1, grip.GetRight() + 1, grip.GetBottom() - i);
    }
}

void CACListWnd::OnMouseMove(wxMouseEvent& event)
{
    if (m_sizing)
    {
        const wxPoint moved = ClientToScreen(event.GetPosition()) - m_sizingFrom;
        const wxSize minimum = MinimumSize();
        // The size comes from the whole distance since the drag began, not from the last step, so
        // holding at the minimum adds no drift. A width of 200 dragged left by 150 gives 64, not
        // 50, with a 16 pixel metric. Later Syncs keep this size.
        m_userSize = wxSize(std::max(m_sizingStart.x + moved.x, minimum.x),
                            std::max(m_sizingStart.y + moved.y, minimum.y));
        SetSize(m_userSize);
        PlaceScrollBar();
        Refresh();
        return;
    }
    SetCursor(wxCursor(GripRect().Contains(event.GetPosition()) ? wxCURSOR_SIZENWSE : wxCURSOR_ARROW));
    const int index = HitTest(event.GetPosition());
    if (index >= 0 && index != m_model.GetSelection())
    {
        m_model.SelectItem(index);
        Refresh();
    }
}

void CACListWnd::OnLeftDown(wxMouseEvent& event)
{
    if (GripRect().Contains(event.GetPosition()))
    {
        m_sizing = true;
        m_sizingFrom = ClientToScreen(event.GetPosition());
        m_sizingStart = GetSize();
        // With the mouse captured, the drag goes on when the pointer leaves the window.
        CaptureMouse();
        return;
    }
    const int index = HitTest(event.GetPosition());
    if (index < 0)
        return;
    // The selection comes first, because TakeSelectedEntry takes whatever the model has selected.
    m_model.SelectItem(index);
    m_owner.TakeSelectedEntry();
    Refresh();
    Update();
    // The chosen row stays in sight a moment before the list goes.
    m_hideTimer.StartOnce(HideAfterClickMs);
}

void CACListWnd::OnLeftUp(wxMouseEvent&)
{
    if (!m_sizing)
        return;
    m_sizing = false;
    if (HasCapture())
        ReleaseMouse();
}

void CACListWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so nothing is released here. wxWidgets expects this event to be
    // handled by any window that captures the mouse.
    m_sizing = false;
}

void CACListWnd::OnRightDown(wxMouseEvent&)
{
    HideList();
}

void CACListWnd::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelDelta() == 0)
        return;
    // Turning the wheel up gives a positive rotation: 120 / 120 with 3 lines per action lowers the
    // top index by 3.
    m_model.SetTopIndex(m_model.GetTopIndex() -
                        event.GetWheelRotation() / event.GetWheelDelta() * event.GetLinesPerAction());
    // Moves the scroll bar's thumb to the new top index; in OnScroll the bar is already there.
    PlaceScrollBar();
    Refresh();
}

void CACListWnd::OnScroll(wxScrollEvent& event)
{
    m_model.SetTopIndex(event.GetPosition());
    Refresh();
}

void CACListWnd::OnCheckTimer(wxTimerEvent&)
{
    // The pop-up is placed in screen coordinates and would stay behind when the parent moves.
    if (ParentRect() != m_parentRect)
        HideList();
}

void CACListWnd::OnHideTimer(wxTimerEvent&)
{
    HideList();
}
