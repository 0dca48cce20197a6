/*
 * Draws and runs a vertical bar of groups in which the active one shows its items between two
 * stacks of headers. Header and item positions are worked out anew from the model, the client size
 * and m_scroll, so painting and hit testing share the same geometry. Mouse handlers turn a point
 * into a header or item index, update the hot, pressed, scroll or group state and ask for a
 * repaint, and OnPaint only reads that state. Clicks leave as command events. After the model's
 * contents change, ModelChanged has to run, because the width and the scroll range depend on them.
 */
#include "ui/controls/ShortcutBar.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

wxDEFINE_EVENT(EVT_SHORTCUT_ITEM_CLICK, wxCommandEvent);
wxDEFINE_EVENT(EVT_SHORTCUT_ITEM_RIGHT_CLICK, wxCommandEvent);
wxDEFINE_EVENT(EVT_SHORTCUT_GROUP_OPENED, wxCommandEvent);

namespace
{

constexpr int kIconSize = 32;
// Pixels moved for one full notch of the wheel.
constexpr int kScrollStep = 24;
constexpr int kCaptionMargin = 8; // the caption's room inside a cell, with a pixel to spare each side
constexpr int kWidestBar = 160;

wxColour ToColour(panlark::Rgb rgb)
{
    return wxColour(rgb.red, rgb.green, rgb.blue);
}

} // namespace

CShortcutBar::CShortcutBar(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxFULL_REPAINT_ON_RESIZE)
{
    // wxAutoBufferedPaintDC requires this style; it also stops the system erasing the background
    // first, so OnPaint must fill the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CShortcutBar::OnPaint, this);
    // One handler serves these five events and tells them apart by type. Left button up is its
    // fall-through case, so another event bound to it needs a branch of its own.
    Bind(wxEVT_LEFT_DOWN, &CShortcutBar::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CShortcutBar::OnMouse, this);
    Bind(wxEVT_RIGHT_UP, &CShortcutBar::OnMouse, this);
    Bind(wxEVT_MOTION, &CShortcutBar::OnMouse, this);
    Bind(wxEVT_LEAVE_WINDOW, &CShortcutBar::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &CShortcutBar::OnWheel, this);
}

// Refits the bar to the model. The layout comes before the clamp because it may change the bar's
// height, on which MaxScroll depends. The hot index is dropped since it may now stand for another
// item; the next mouse move finds it again.
void CShortcutBar::ModelChanged()
{
    const int width = WidthForCaptions();
    if (width != GetMinSize().x)
    {
        SetMinSize(wxSize(width, -1));
        if (GetContainingSizer())
            GetParent()->Layout();
    }
    m_scroll = std::clamp(m_scroll, 0, MaxScroll());
    m_hotItem = -1;
    Refresh();
}

void CShortcutBar::SetNarrowestWidth(int width)
{
    m_narrowest = width;
    ModelChanged();
}

int CShortcutBar::WidthForCaptions() const
{
    // A caption breaks between words only, so its longest word sets the width; a word longer than
    // the limit still ends in an ellipsis.
    int widest = 0;
    // Measures with the window's font, the same one OnPaint selects, so the words fit as computed.
    const auto measure = [this, &widest](const wxString& caption)
    {
        // The '\0' turns off wxSplit's escape character, so a backslash in a caption stays
        // ordinary text.
        for (const wxString& word : wxSplit(caption, ' ', '\0'))
            widest = std::max(widest, GetTextExtent(word).x);
    };
    for (int group = 0; group < m_model.GroupCount(); ++group)
    {
        measure(m_model.GetGroup(group).caption);
        for (const panlark::ShortcutItem& item : m_model.GetGroup(group).items)
            measure(item.caption);
    }
    // The minimum size covers the whole window, borders included, while captions are drawn inside
    // the client area.
    const int border = GetWindowBorderSize().x;
    const int needed = widest + kCaptionMargin + border;
    // The upper limit is raised to m_narrowest because std::clamp needs low <= high. With a limit
    // of 160 and a narrowest width of 80, a need of 120 gives 120 and 300 gives 160; with a
    // narrowest width of 200 the result is 200.
    return std::clamp(needed, m_narrowest, std::max(m_narrowest, FromDIP(kWidestBar)));
}

// Only the pointers are kept, so the large list must live as long as the bar paints with it. With
// a null large list the items show captions alone.
void CShortcutBar::SetImageLists(wxImageList* large, wxImageList* small)
{
    m_large = large;
    m_small = small;
    Refresh();
}

// Sends no event; EVT_SHORTCUT_GROUP_OPENED comes only from a header click in OnMouse. Asking for
// the group already open keeps its scroll position.
void CShortcutBar::SetActiveGroup(int group)
{
    if (group == m_model.GetActiveGroup())
        return;
    m_model.SetActiveGroup(group);
    m_scroll = 0;
    ModelChanged();
}

int CShortcutBar::HeaderHeight() const
{
    return GetCharHeight() + 10;
}

// The parts are the gap above the icon, the icon, the gap below it, two caption lines and the
// bottom margin: 6 + 32 + 4 + 32 + 4 = 78 for a character height of 16. OnPaint places icon and
// text by the same gaps, so change both together.
int CShortcutBar::ItemHeight() const
{
    return 6 + kIconSize + 4 + 2 * GetCharHeight() + 4;
}

// With four groups, group 1 open, headers 26 high and a client height of 400, headers 0 and 1
// start at 0 and 26, headers 2 and 3 at 348 and 374. ItemArea is then the 296 pixels from 52 to
// 348.
wxRect CShortcutBar::GetHeaderRect(int group) const
{
    const int count = m_model.GroupCount();
    if (group < 0 || group >= count)
        return wxRect();
    const wxSize size = GetClientSize();
    const int h = HeaderHeight();
    const int active = m_model.GetActiveGroup();
    // Headers up to the open one stack at the top, the rest at the bottom.
    if (group <= active)
        return wxRect(0, group * h, size.x, h);
    return wxRect(0, size.y - (count - group) * h, size.x, h);
}

wxRect CShortcutBar::ItemArea() const
{
    const int count = m_model.GroupCount();
    const wxSize size = GetClientSize();
    if (count == 0)
        return wxRect(0, 0, size.x, size.y);
    const int h = HeaderHeight();
    const int active = m_model.GetActiveGroup();
    const int top = (active + 1) * h;
    const int bottom = size.y - (count - active - 1) * h;
    return wxRect(0, top, size.x, std::max(bottom - top, 0));
}

// Five items of 78 in an area of 296 give 390 - 296 = 94; items that all fit give 0.
int CShortcutBar::MaxScroll() const
{
    if (m_model.GroupCount() == 0)
        return 0;
    const int content = m_model.ItemCount(m_model.GetActiveGroup()) * ItemHeight();
    return std::max(content - ItemArea().height, 0);
}

// The part of the item that is visible; an item scrolled out of the area gives an empty rectangle.
wxRect CShortcutBar::GetItemRect(int item) const
{
    if (m_model.GroupCount() == 0 || item < 0 || item >= m_model.ItemCount(m_model.GetActiveGroup()))
        return wxRect();
    const wxRect area = ItemArea();
    const wxRect rect(area.x, area.y + item * ItemHeight() - m_scroll, area.width, ItemHeight());
    return rect.Intersect(area);
}

int CShortcutBar::HeaderAt(const wxPoint& point) const
{
    for (int group = 0; group < m_model.GroupCount(); ++group)
        if (GetHeaderRect(group).Contains(point))
            return group;
    return -1;
}

int CShortcutBar::ItemAt(const wxPoint& point) const
{
    if (m_model.GroupCount() == 0 || !ItemArea().Contains(point))
        return -1;
    // The Contains test above keeps the offset from being negative. For y 130, an area starting at
    // 52 and a scroll of 24, 102 / 78 gives item 1.
    const int item = (point.y - ItemArea().y + m_scroll) / ItemHeight();
    return item < m_model.ItemCount(m_model.GetActiveGroup()) ? item : -1;
}

// The event's int carries the group and its extra long the item. Handlers run before this returns.
void CShortcutBar::SendItemClick(int group, int item, bool right)
{
    wxCommandEvent event(right ? EVT_SHORTCUT_ITEM_RIGHT_CLICK : EVT_SHORTCUT_ITEM_CLICK, GetId());
    event.SetEventObject(this);
    event.SetInt(group);
    event.SetExtraLong(item);
    ProcessWindowEvent(event);
}

void CShortcutBar::OnMouse(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEAVE_WINDOW)
    {
        // Forgetting the pressed item means that dragging out of the bar and back does not count
        // as a click.
        m_hotItem = m_pressedItem = -1;
        Refresh();
        return;
    }
    const int item = ItemAt(point);
    if (type == wxEVT_MOTION)
    {
        if (item != m_hotItem)
        {
            m_hotItem = item;
            Refresh();
        }
        return;
    }
    if (type == wxEVT_LEFT_DOWN)
    {
        m_pressedItem = item;
        Refresh();
        return;
    }
    const int group = m_model.GetActiveGroup();
    if (type == wxEVT_RIGHT_UP)
    {
        if (item >= 0)
            SendItemClick(group, item, true);
        return;
    }
    // Left button up: a header opens its group; an item pressed and released is clicked.
    const int header = HeaderAt(point);
    // The pressed item is taken and cleared before any event goes out, so handlers find the bar at
    // rest.
    const int pressed = m_pressedItem;
    m_pressedItem = -1;
    Refresh();
    if (header >= 0)
    {
        if (header != group)
        {
            // The group is switched first, so a handler of the event already sees it as active.
            SetActiveGroup(header);
            wxCommandEvent opened(EVT_SHORTCUT_GROUP_OPENED, GetId());
            opened.SetEventObject(this);
            opened.SetInt(header);
            ProcessWindowEvent(opened);
        }
        return;
    }
    if (item >= 0 && item == pressed)
        SendItemClick(group, item);
}

void CShortcutBar::OnWheel(wxMouseEvent& event)
{
    // The max guards against dividing by zero. A positive rotation lowers the scroll, moving
    // towards the first item.
    const int steps = event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1);
    const int scroll = std::clamp(m_scroll - steps * kScrollStep, 0, MaxScroll());
    if (scroll != m_scroll)
    {
        m_scroll = scroll;
        Refresh();
    }
}

// Measures with the font selected in dc, so the caller sets that first. An empty caption yields
// one empty line.
wxArrayString CShortcutBar::WrapCaption(wxDC& dc, const wxString& caption, int width) const
{
    // At most two lines, broken between words; what does not fit ends in an ellipsis.
    wxArrayString lines;
    wxString line;
    for (const wxString& word : wxSplit(caption, ' ', '\0'))
    {
        const wxString candidate = line.empty() ? word : line + " " + word;
        // The first word of a line is taken even if it is too wide, which avoids an empty line
        // before it; Ellipsize shortens it below.
        if (line.empty() || dc.GetTextExtent(candidate).x <= width)
            line = candidate;
        else
        {
            lines.Add(line);
            line = word;
        }
    }
    lines.Add(line);
    while (lines.size() > 2)
    {
        // Surplus lines are joined to the second: "a", "b", "c", "d" become "a" and "b c d", which
        // is then cut to the width.
        lines[1] += " " + lines[2];
        lines.RemoveAt(2);
    }
    for (wxString& text : lines)
        text = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, width);
    return lines;
}

void CShortcutBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetFont(GetFont());

    const int active = m_model.GroupCount() ? m_model.GetActiveGroup() : -1;
    const wxRect area = ItemArea();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(active >= 0 ? ToColour(m_model.GetGroup(active).background)
                                    : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, size.x, size.y);

    // The open group's items.
    if (active >= 0)
    {
        // Keeps partly scrolled items from painting over the headers.
        dc.SetClippingRegion(area);
        const wxColour text = wxColour(30, 30, 30);
        for (int item = 0; item < m_model.ItemCount(active); ++item)
        {
            // The full cell, not the clipped one from GetItemRect, so that icon and caption keep
            // their places while partly hidden.
            const wxRect cell(area.x, area.y + item * ItemHeight() - m_scroll, area.width, ItemHeight());
            if (cell.GetBottom() < area.y || cell.y > area.GetBottom())
                continue;
            const auto& entry = m_model.GetItem(active, item);
            const wxRect iconRect(cell.x + (cell.width - kIconSize) / 2, cell.y + 6, kIconSize, kIconSize);
            if (item == m_hotItem || item == m_pressedItem)
            {
                dc.SetPen(wxPen(wxColour(120, 120, 130)));
                dc.SetBrush(
                    wxBrush(item == m_pressedItem ? wxColour(190, 190, 198) : wxColour(236, 236, 240)));
                dc.DrawRoundedRectangle(wxRect(iconRect).Inflate(3), 3);
            }
            // An image index outside the list leaves the item without an icon but still with its
            // caption.
            if (m_large && entry.image >= 0 && entry.image < m_large->GetImageCount())
                m_large->Draw(entry.image, dc, iconRect.x, iconRect.y, wxIMAGELIST_DRAW_TRANSPARENT);
            dc.SetTextForeground(text);
            const wxArrayString lines = WrapCaption(dc, entry.caption, cell.width - kCaptionMargin);
            int y = iconRect.GetBottom() + 4;
            for (const wxString& line : lines)
            {
                const int w = dc.GetTextExtent(line).x;
                dc.DrawText(line, cell.x + (cell.width - w) / 2, y);
                y += GetCharHeight();
            }
        }
        // Marks that more items lie above or below.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(90, 90, 100)));
        if (m_scroll > 0)
        {
            const wxPoint up[3] = {
                {size.x - 14, area.y + 12}, {size.x - 4, area.y + 12}, {size.x - 9, area.y + 6}};
            dc.DrawPolygon(3, up);
        }
        if (m_scroll < MaxScroll())
        {
            const int b = area.GetBottom();
            const wxPoint down[3] = {{size.x - 14, b - 11}, {size.x - 4, b - 11}, {size.x - 9, b - 5}};
            dc.DrawPolygon(3, down);
        }
        // The headers lie outside the item area and would be cut away if the clipping stayed.
        dc.DestroyClippingRegion();
    }

    // The headers, drawn like buttons.
    for (int group = 0; group < m_model.GroupCount(); ++group)
    {
        const wxRect header = GetHeaderRect(group);
        wxRendererNative::Get().DrawPushButton(this, dc, header,
                                               group == active ? int(wxCONTROL_PRESSED) : 0);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        const wxString caption = wxControl::Ellipsize(m_model.GetGroup(group).caption, dc, wxELLIPSIZE_END,
                                                      header.width - kCaptionMargin);
        dc.DrawLabel(caption, header, wxALIGN_CENTRE);
    }
}
