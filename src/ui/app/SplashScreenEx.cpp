/*
 * Shows a frameless picture with two texts painted over it, and hides it on a timeout or a press.
 * Create has to come first, because the style it stores decides how UseBitmap places the picture;
 * UseBitmap works out the size and position, which Show then applies. The setters for text, colour
 * and rectangles store their value and ask Redraw for a repaint, and OnPaint draws everything
 * afresh from those fields. Timer and presses end in Hide, which comes back through Show(false).
 */
#include "ui/app/SplashScreenEx.h"

#include "ui/controls/ResourceArt.h"
#include "ui/controls/WordWrap.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <vector>

namespace
{

// The text's lines within the width: at its line breaks, and with word breaking between words too.
std::vector<wxString> TextLines(const wxDC& dc, const wxString& text, int width, bool wordBreak)
{
    std::vector<wxString> lines;
    // Empty tokens are kept, so without word breaking "a\n\nb" gives three lines, the middle one
    // blank.
    wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (paragraphs.HasMoreTokens())
    {
        const wxString paragraph = paragraphs.GetNextToken();
        if (!wordBreak)
        {
            lines.push_back(paragraph);
            continue;
        }
        wxStringTokenizer words(paragraph, " ", wxTOKEN_STRTOK);
        AppendWrappedWords(dc, words, width, lines);
    }
    return lines;
}

} // namespace

CSplashScreenEx::CSplashScreenEx() : m_font(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT))
{
}

bool CSplashScreenEx::Create(wxWindow* parent, const wxString* text, unsigned timeout, unsigned style)
{
    m_splashParent = parent;
    m_hidden = true;
    m_text = text ? *text : wxString();
    m_timeout = timeout;
    m_style = style;
    // The size of 1 by 1 only serves until a picture is set; wxFRAME_SHAPED is what lets SetShape
    // cut the window later.
    if (!wxFrame::Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(1, 1),
                         wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW |
                             wxFRAME_SHAPED))
        return false;
    // The background is not erased before painting, which avoids flicker; OnPaint has to fill the
    // window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashScreenEx::OnPaint, this);
    m_timer.SetOwner(this);
    Bind(wxEVT_TIMER, &CSplashScreenEx::OnTimer, this);
    if (m_style & kHideOnKeyOrClick)
    {
        Bind(wxEVT_KEY_DOWN, &CSplashScreenEx::OnPress, this);
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN})
            Bind(type, &CSplashScreenEx::OnPress, this);
    }
    m_hidden = false;
    return true;
}

bool CSplashScreenEx::SetBitmap(int bitmapId, unsigned red, unsigned green, unsigned blue)
{
    // Dropped first, so a failed load leaves no picture, whereas SetBitmapFile touches nothing
    // until its image has loaded.
    m_bitmap = wxBitmap();
    return UseBitmap(panlark::ResourceBitmap(bitmapId), red, green, blue);
}

bool CSplashScreenEx::SetBitmapFile(const wxString& path, unsigned red, unsigned green, unsigned blue)
{
    wxImage image;
    if (!wxFileExists(path) || !image.LoadFile(path))
        return false;
    return UseBitmap(wxBitmap(image), red, green, blue);
}

bool CSplashScreenEx::UseBitmap(const wxBitmap& bitmap, unsigned red, unsigned green, unsigned blue)
{
    if (!bitmap.IsOk())
        return false;
    m_bitmap = bitmap;
    m_width = bitmap.GetWidth();
    m_height = bitmap.GetHeight();
    // A new picture resets the first text's rectangle, so SetTextRect must follow it; the second
    // rectangle stays as it was.
    m_textRect = wxRect(0, 0, m_width, m_height);

    if (m_style & kCenterScreen)
    {
        // The display's own origin counts: a picture of 400 by 300 on a 1920 by 1080 display that
        // starts at x 1920, y 0 goes to x 1920 + 760 = 2680, y 390. Screen centring wins when both
        // flags are set.
        const wxRect screen = wxDisplay(m_splashParent ? m_splashParent : this).GetGeometry();
        m_x = screen.x + (screen.width - m_width) / 2;
        m_y = screen.y + (screen.height - m_height) / 2;
    }
    else if ((m_style & kCenterParent) && m_splashParent)
    {
        const wxRect parent = m_splashParent->GetScreenRect();
        m_x = parent.x + (parent.width - m_width) / 2;
        m_y = parent.y + (parent.height - m_height) / 2;
    }

    if (red == kNoTransparency || green >= kNoTransparency || blue >= kNoTransparency)
        return true;
    const wxColour transparent(red & 0xFF, green & 0xFF, blue & 0xFF);
    m_region = wxRegion(m_bitmap, transparent);
    if (GetHandle())
    {
        SetSize(m_x, m_y, m_width, m_height);
        SetShape(m_region);
        Redraw();
    }
    return true;
}

bool CSplashScreenEx::Show(bool show)
{
    // The toolkit's effects show and hide the window through here again.
    if (m_inEffect)
        return wxFrame::Show(show);
    if (!show)
    {
        m_hidden = true;
        // A timeout still pending must not fire on a window already hidden.
        m_timer.Stop();
        return (m_style & kFadeOut) ? ShowFading(false, 50) : wxFrame::Show(false);
    }
    SetSize(m_x, m_y, m_width, m_height);
    const bool shown = (m_style & kFadeIn) ? ShowFading(true, 100) : wxFrame::Show(true);
    if (m_timeout != 0)
        m_timer.StartOnce(static_cast<int>(m_timeout));
    return shown;
}

bool CSplashScreenEx::ShowFading(bool show, unsigned milliseconds)
{
    // Without this flag the Show call made by the effect would start another fade, and so on
    // without end.
    m_inEffect = true;
    const bool done = show ? ShowWithEffect(wxSHOW_EFFECT_BLEND, milliseconds)
                           : HideWithEffect(wxSHOW_EFFECT_BLEND, milliseconds);
    m_inEffect = false;
    return done;
}

bool CSplashScreenEx::SetTextFont(const wxString& faceName, int tenthsOfPoint, unsigned style)
{
    // Dividing by 10.0 keeps half points: 85 gives 8.5. The current font stays if this one cannot
    // be made.
    wxFont font(wxFontInfo(tenthsOfPoint / 10.0).FaceName(faceName));
    if (!font.IsOk())
        return false;
    font.SetWeight((style & 1) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetStyle((style & 2) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    font.SetUnderlined((style & 4) != 0);
    m_font = font;
    return true;
}

bool CSplashScreenEx::SetDefaultTextFont()
{
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    return m_font.IsOk();
}

void CSplashScreenEx::SetText(const wxString& text)
{
    m_text = text;
    if (!m_hidden)
        Redraw();
}

void CSplashScreenEx::SetText2(const wxString& text)
{
    m_text2 = text;
    Redraw();
}

void CSplashScreenEx::SetTextColor(const wxColour& colour)
{
    m_textColour = colour;
    Redraw();
}

void CSplashScreenEx::SetTextRect(const wxRect& rect)
{
    m_textRect = rect;
    Redraw();
}

void CSplashScreenEx::SetTextRect2(const wxRect& rect)
{
    m_textRect2 = rect;
    Redraw();
}

void CSplashScreenEx::Redraw()
{
    // A value set while the window is not shown is not lost, as the next paint reads it from the
    // fields.
    if (!GetHandle() || !IsShown())
        return;
    Refresh(false);
    // Paints at once instead of waiting for the event loop, so a new text appears even while the
    // caller is busy.
    Update();
}

void CSplashScreenEx::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawWindow(dc);
    m_painted = true;
}

void CSplashScreenEx::DrawWindow(wxDC& dc)
{
    if (m_bitmap.IsOk())
        dc.DrawBitmap(m_bitmap, 0, 0, false);
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_textColour);
    DrawTextIn(dc, m_text, m_textRect);
    DrawTextIn(dc, m_text2, m_textRect2);
}

void CSplashScreenEx::DrawTextIn(wxDC& dc, const wxString& text, const wxRect& rect) const
{
    if (text.empty() || rect.IsEmpty())
        return;
    const std::vector<wxString> lines = TextLines(dc, text, rect.width, (m_format & kTextWordBreak) != 0);
    const int lineHeight = dc.GetCharHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = rect.y;
    // Three lines of 20 in a height of 100 start 20 down; six lines give -10, so the block
    // overruns equally above and below and the clipping cuts it.
    if (m_format & kTextVCenter)
        y += (rect.height - total) / 2;
    dc.SetClippingRegion(rect);
    for (const wxString& line : lines)
    {
        int x = rect.x;
        if (m_format & kTextCenter)
            x += (rect.width - dc.GetTextExtent(line).x) / 2;
        dc.DrawText(line, x, y);
        y += lineHeight;
    }
    dc.DestroyClippingRegion();
}

void CSplashScreenEx::OnTimer(wxTimerEvent&)
{
    Hide();
}

void CSplashScreenEx::OnPress(wxEvent&)
{
    Hide();
}
