/*
 * Draws and runs a push button with a drop-down part. A press on the main part captures the mouse
 * and sets the pushed state, which ends in a click on release, or in nothing once the pointer
 * leaves or the capture is lost. A press on the drop-down part opens the menu at once, without
 * going through the pushed state. The handlers only change these states and ask for a repaint;
 * OnPaint derives the whole picture from them.
 */
#include "ui/controls/CoolBtn.h"

#include "ui/controls/ResourceArt.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

CCoolBtn::CCoolBtn(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                   const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS | wxTAB_TRAVERSAL)
{
    SetLabel(caption);
    // wxAutoBufferedPaintDC in OnPaint requires this style, which also stops the background being
    // erased separately and flickering.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Dimensions left at the default are taken from DoGetBestClientSize; no picture is set yet, so
    // its width is not counted here.
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &CCoolBtn::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CCoolBtn::OnLeftDown, this);
    // A fast second click is a click too.
    Bind(wxEVT_LEFT_DCLICK, &CCoolBtn::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CCoolBtn::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CCoolBtn::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CCoolBtn::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &CCoolBtn::OnKeyDown, this);
    const auto repaintOnFocus = [this](wxFocusEvent& event)
    {
        Refresh();
        event.Skip();
    };
    Bind(wxEVT_SET_FOCUS, repaintOnFocus);
    Bind(wxEVT_KILL_FOCUS, repaintOnFocus);
    Bind(wxEVT_SYS_COLOUR_CHANGED,
         [this](wxSysColourChangedEvent& event)
         {
             Refresh();
             event.Skip();
         });
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             Refresh();
             event.Skip();
         });
}

bool CCoolBtn::SetButtonImage(int bitmapId, const wxColour& mask)
{
    wxBitmap bitmap = panlark::ResourceBitmap(bitmapId);
    // A picture with alpha keeps its own transparency; otherwise the mask is built from the
    // colour, and the bitmap owns it from then on.
    if (bitmap.IsOk() && !bitmap.HasAlpha())
        bitmap.SetMask(new wxMask(bitmap, mask));
    m_image = bitmap;
    Refresh();
    return true;
}

bool CCoolBtn::AddMenuItem(int id, const wxString& text)
{
    wxMenuItem* item = text.empty() ? new wxMenuItem(&m_menu, id, wxString(), wxString(), wxITEM_SEPARATOR)
                                    : new wxMenuItem(&m_menu, id, text);
    const bool added = m_menu.Append(item) != nullptr;
    // Stays true once set, so removing the last item does not turn the arrow part back into a part
    // of the button.
    m_menuPresent = m_menuPresent || added;
    return added;
}

bool CCoolBtn::RemoveMenuItem(int id)
{
    wxMenuItem* item = m_menu.FindChildItem(id);
    // Destroy deletes the item as well as taking it out of the menu, so pointers to it are invalid
    // afterwards.
    return item && m_menu.Destroy(item);
}

void CCoolBtn::SetDefaultButton(bool isDefault)
{
    m_defaultButton = isDefault;
    Refresh();
}

bool CCoolBtn::IsOnDropDown(const wxPoint& point) const
{
    // On a button 120 pixels wide this is x from 104 on.
    return m_menuPresent && point.x >= GetClientSize().x - kDropDownWidth;
}

bool CCoolBtn::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    Refresh();
    return changed;
}

wxSize CCoolBtn::DoGetBestClientSize() const
{
    const wxSize text = GetTextExtent(GetLabelText());
    const int image = m_image.IsOk() ? m_image.GetWidth() + 2 : 0;
    // A caption 40 pixels wide with a 16 pixel picture gives 40 + 18 + 16 + 16 = 90; a text 13
    // high counts as 16 and gives a height of 24.
    return wxSize(text.x + image + kDropDownWidth + 16, std::max(text.y, 16) + 8);
}

void CCoolBtn::Click()
{
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

void CCoolBtn::OpenMenu()
{
    m_menuPushed = true;
    SetFocus();
    Refresh();
    // Paints the pushed arrow now, because PopupMenu does not return until the menu is closed.
    Update();
    // The chosen item's command goes up from the button to its parent.
    PopupMenu(&m_menu, 0, GetClientSize().y);
    m_menuPushed = false;
    Refresh();
}

void CCoolBtn::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxRect rect = GetClientRect();
    const bool enabled = IsEnabled();
    // The main part looks pressed only for its own press, not while the menu is open.
    const bool pressed = m_pushed && !m_menuPushed;

    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    int flags = 0;
    if (pressed)
        flags |= wxCONTROL_PRESSED;
    if (m_defaultButton)
        flags |= wxCONTROL_ISDEFAULT;
    if (!enabled)
        flags |= wxCONTROL_DISABLED;
    renderer.DrawPushButton(this, dc, rect, flags);

    const wxPoint shift = pressed ? wxPoint(1, 1) : wxPoint(0, 0);
    wxRect content = wxRect(rect).Deflate(4);
    content.Offset(shift);
    // Keeps the focus rectangle and the caption clear of the drop-down part.
    content.width -= kDropDownWidth;
    if ((HasFocus() || pressed) && !m_menuPushed)
        renderer.DrawFocusRect(this, dc, content);

    if (m_image.IsOk())
    {
        const wxBitmap image = enabled ? m_image : m_image.ConvertToDisabled();
        dc.DrawBitmap(image, 6 + shift.x, (rect.height - image.GetHeight()) / 2 + shift.y, true);
        const int taken = m_image.GetWidth() + 2;
        content.x += taken;
        content.width -= taken;
    }
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    dc.DrawLabel(GetLabelText(), content, wxALIGN_CENTER);

    // The drop-down part: a groove, then the arrow.
    const wxRect inner = wxRect(rect).Deflate(2);
    // At a width of 120, inner ends at 117, so the groove takes columns 101 and 102 and the arrow
    // 103 to 117.
    const int separator = inner.GetRight() - kDropDownWidth;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(separator, inner.GetTop(), separator, inner.GetBottom());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(separator + 1, inner.GetTop(), separator + 1, inner.GetBottom());
    wxRect arrow(separator + 2, inner.y, kDropDownWidth - 1, inner.height);
    if (m_menuPushed && enabled)
        renderer.DrawPushButton(this, dc, arrow, wxCONTROL_PRESSED);
    if (m_pushed)
        arrow.Offset(1, 1);
    renderer.DrawDropArrow(this, dc, arrow, enabled ? 0 : int(wxCONTROL_DISABLED));
}

void CCoolBtn::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    // A press that arrives while the menu still counts as open only ends that state: it sends no
    // click and opens no second menu.
    if (m_menuPushed)
    {
        m_menuPushed = false;
        Refresh();
        return;
    }
    // Tested before m_pushed is set, so the release that follows a press here sends no click.
    if (IsOnDropDown(event.GetPosition()))
    {
        OpenMenu();
        return;
    }
    m_pushed = true;
    SetFocus();
    // With the capture, motion and the release still arrive when the pointer is outside, which is
    // how OnMotion notices that it left.
    if (!HasCapture())
        CaptureMouse();
    Refresh();
}

void CCoolBtn::OnMotion(wxMouseEvent& event)
{
    // Leaving the button while pressed lets it go: releasing elsewhere sends nothing.
    if (m_pushed && !GetClientRect().Contains(event.GetPosition()))
    {
        m_pushed = false;
        if (HasCapture())
            ReleaseMouse();
        Refresh();
    }
    event.Skip();
}

void CCoolBtn::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // Also covers a release after OnMotion let the button go, or one whose press began elsewhere.
    if (!m_pushed)
        return;
    // The state and the capture are given up before Click, since its handler runs at once and may
    // open a window that needs the mouse.
    m_pushed = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh();
    Click();
}

void CCoolBtn::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone here, so it is not released again; the press ends without a
    // click.
    m_pushed = false;
    Refresh();
}

void CCoolBtn::OnKeyDown(wxKeyEvent& event)
{
    // The keys of a push button with the focus.
    if (event.GetKeyCode() == WXK_SPACE && IsEnabled())
    {
        // The key is not skipped, so it gets no further handling; holding it down sends a click
        // for each repeated key event.
        Click();
        return;
    }
    event.Skip();
}
