/*
 * Shows an item's full text in a popup over the item and takes it away when the mouse leaves. Show
 * measures the text, has PlaceTitleTip work out the rectangles, and stores the text, font and text
 * rectangle that OnPaint later draws from. Create must have succeeded first, as it binds handlers
 * both on the tip and on the parent. Those handlers share the hover rectangle to decide when to
 * hide, and the tip's own pass mouse and key events on, so that the windows below still get them.
 */
#include "ui/controls/TitleTip.h"

#include "ui/controls/WordWrap.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace
{

panlark::Edges EdgesOf(const wxRect& rect)
{
    return {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
}

wxRect RectOf(const panlark::Edges& edges)
{
    return wxRect(edges.left, edges.top, edges.Width(), edges.Height());
}

} // namespace

CTitleTip::~CTitleTip()
{
    // The weak reference turns null when the parent is destroyed first, and then there is nothing
    // left to unbind.
    if (m_pParent)
    {
        m_pParent->Unbind(wxEVT_MOTION, &CTitleTip::OnParentMouse, this);
        m_pParent->Unbind(wxEVT_LEAVE_WINDOW, &CTitleTip::OnParentMouse, this);
    }
}

bool CTitleTip::Create(wxWindow* parent)
{
    // On failure m_pParent is not set, so a later Show returns at once.
    if (!parent || !wxPopupWindow::Create(parent, wxBORDER_SIMPLE))
        return false;
    m_pParent = parent;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTitleTip::OnPaint, this);
    Bind(wxEVT_MOTION, &CTitleTip::OnTipMouse, this);
    Bind(wxEVT_LEFT_DOWN, &CTitleTip::OnTipMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &CTitleTip::OnTipMouse, this);
    Bind(wxEVT_MIDDLE_DOWN, &CTitleTip::OnTipMouse, this);
    Bind(wxEVT_KEY_DOWN, &CTitleTip::OnTipKey, this);
    parent->Bind(wxEVT_MOTION, &CTitleTip::OnParentMouse, this);
    parent->Bind(wxEVT_LEAVE_WINDOW, &CTitleTip::OnParentMouse, this);
    return true;
}

wxFont CTitleTip::TipFont() const
{
    if (m_font)
        return *m_font;
    return m_pParent ? m_pParent->GetFont() : GetFont();
}

std::vector<wxString> CTitleTip::WrapLines(wxDC& dc, int width) const
{
    // Word by word; a word wider than the line stands on a line of its own.
    std::vector<wxString> lines;
    wxStringTokenizer words(" " + m_strText + " ", " ", wxTOKEN_RET_EMPTY);
    AppendWrappedWords(dc, words, width, lines);
    return lines;
}

void CTitleTip::Show(const wxRect& itemRect, const wxString& text, int xOffset, int maxChars,
                     const wxRect* hoverRect, const wxFont* font)
{
    if (!m_pParent || itemRect.IsEmpty() || IsShown())
        return;
    m_rectHover = hoverRect ? *hoverRect : itemRect;
    // Contains leaves out the far edges, so one more pixel takes them in: an item at x 10, 100
    // wide, now holds x 110 as well.
    m_rectHover.width += 1;
    m_rectHover.height += 1;
    // As a tooltip does, it only comes up for the program in use.
    if (!wxWindow::FindFocus())
        return;

    m_strText = text;
    m_font = font ? std::optional<wxFont>(*font) : std::nullopt;
    wxClientDC dc(m_pParent);
    dc.SetFont(TipFont());
    const wxSize extent = dc.GetTextExtent(" " + text + " ");

    panlark::TitleTipRequest request;
    // Only the position is converted to screen coordinates; the size is the same in both.
    request.item = EdgesOf(wxRect(m_pParent->ClientToScreen(itemRect.GetPosition()), itemRect.GetSize()));
    request.textWidth = extent.x;
    request.textHeight = extent.y;
    request.xOffset = xOffset;
    request.maxChars = maxChars;
    request.averageCharWidth = dc.GetCharWidth();
    request.screenWidth = wxSystemSettings::GetMetric(wxSYS_SCREEN_X, m_pParent);
    request.screenHeight = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y, m_pParent);
    request.parentClientLeft = m_pParent->ClientToScreen(wxPoint(0, 0)).x;
    // The callback gives the text's height at a given width: three wrapped lines of a font 15
    // pixels high make 45. An empty result leaves the tip hidden.
    const auto placement = panlark::PlaceTitleTip(
        request,
        [&](int width) { return static_cast<int>(WrapLines(dc, width).size()) * dc.GetCharHeight(); });
    if (!placement)
        return;

    m_rectText = RectOf(placement->text);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    SetSize(RectOf(placement->window));
    wxPopupWindow::Show(true);
    Raise();
    Refresh();
}

void CTitleTip::Hide()
{
    if (IsShown())
        wxPopupWindow::Show(false);
}

void CTitleTip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(TipFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The text rectangle is in screen coordinates, while drawing is relative to the window: text
    // at x 205 in a window at x 200 starts at 5.
    const wxPoint origin = m_rectText.GetPosition() - GetScreenPosition();
    int y = origin.y;
    for (const wxString& line : WrapLines(dc, m_rectText.width))
    {
        dc.DrawText(line, origin.x, y);
        y += dc.GetCharHeight();
    }
}

bool CTitleTip::IsOverHoverRect(const wxPoint& screenPoint) const
{
    // The hover rectangle is kept in the parent's client coordinates, so the point is converted
    // before the test.
    return m_pParent && m_rectHover.Contains(m_pParent->ScreenToClient(screenPoint));
}

void CTitleTip::OnParentMouse(wxMouseEvent& event)
{
    event.Skip();
    // Moving from the item onto the tip itself leaves the parent but not the hover rectangle.
    if (IsShown() && !IsOverHoverRect(wxGetMousePosition()))
        Hide();
}

void CTitleTip::OnTipMouse(wxMouseEvent& event)
{
    const wxPoint screen = ClientToScreen(event.GetPosition());
    // A move inside the hover rectangle keeps the tip up, but a click goes on to hide it wherever
    // it falls.
    if (event.GetEventType() == wxEVT_MOTION && IsOverHoverRect(screen))
        return;
    // Hiding comes before the lookup, so that the search for the window under the pointer does not
    // find the tip.
    Hide();
    // The move or the click goes to the window under the pointer, as if the tip had not been there.
    wxWindow* target = wxFindWindowAtPoint(screen);
    if (!target || target == this)
        target = m_pParent;
    if (!target)
        return;
    // The copy needs the target's id and client position, since the original's are the tip's own.
    wxMouseEvent passed(event);
    passed.SetEventObject(target);
    passed.SetId(target->GetId());
    passed.SetPosition(target->ScreenToClient(screen));
    // The event is queued, so the target handles it after this handler has returned.
    target->GetEventHandler()->AddPendingEvent(passed);
}

void CTitleTip::OnTipKey(wxKeyEvent& event)
{
    Hide();
    if (m_pParent)
    {
        wxKeyEvent passed(event);
        passed.SetEventObject(m_pParent);
        m_pParent->GetEventHandler()->AddPendingEvent(passed);
    }
}
