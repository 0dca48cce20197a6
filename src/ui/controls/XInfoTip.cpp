#include "ui/controls/XInfoTip.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/popupwin.h>
#include <wx/region.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr int kShowDelayMs = 500;
constexpr int kCheckPeriodMs = 5500;
constexpr int kMarginX = 12;
constexpr int kMarginY = 10;
constexpr int kIconGap = 5;
constexpr int kPointerHeight = 25;
// The body's corners are quarter ellipses 12 by 10 pixels across.
constexpr int kCornerX = 6;
constexpr int kCornerY = 5;
constexpr int kIconSize = 32;
// Below this contrast ratio a text is hard to read.
constexpr double kReadableContrast = 4.5;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(const wxColour& colour)
{
    auto linear = [](unsigned char channel)
    {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour Opaque(const wxColour& colour)
{
    return wxColour(colour.Red(), colour.Green(), colour.Blue());
}

// The outline of the balloon of this size: the rounded body (0, 0, w, h) and, below its right end,
// the pointer whose lowest corner (w - 12, h + 15) is the spot the tip points at.
std::vector<wxPoint> BalloonOutline(const wxSize& size)
{
    const int right = size.x - 1;
    const int bottom = size.y - kPointerHeight - 1;
    std::vector<wxPoint> points;
    // A quarter ellipse around a corner's centre, from angle `from` on, in screen orientation.
    auto corner = [&points](int cx, int cy, double from)
    {
        for (int step = 0; step <= 3; ++step)
        {
            const double angle = from + step * std::numbers::pi / 6;
            points.emplace_back(cx + static_cast<int>(std::lround(kCornerX * std::cos(angle))),
                                cy + static_cast<int>(std::lround(kCornerY * std::sin(angle))));
        }
    };
    constexpr double pi = std::numbers::pi;
    corner(kCornerX, kCornerY, pi);                 // top left
    corner(right - kCornerX, kCornerY, 1.5 * pi);   // top right
    corner(right - kCornerX, bottom - kCornerY, 0); // bottom right
    // The pointer: down from the body, to its tip 15 pixels below the body, and back up at 45
    // degrees.
    points.emplace_back(right - 11, bottom);
    points.emplace_back(right - 11, bottom + kPointerHeight - 9);
    points.emplace_back(right - 27, bottom);
    corner(kCornerX, bottom - kCornerY, 0.5 * pi); // bottom left
    return points;
}

} // namespace

// The balloon window: a pop-up that is never activated, has no taskbar entry and takes no focus.
class CXInfoTip::CBalloon : public wxPopupWindow
{
public:
    CBalloon(CXInfoTip* owner, wxWindow* parent)
        : wxPopupWindow(parent, wxBORDER_NONE | wxFRAME_SHAPED), m_owner(owner)
    {
        SetName("Info tip");
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_showTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ComeUp(); });
        m_checkTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Check(); });
        Bind(wxEVT_PAINT, &CBalloon::OnPaint, this);
        const auto close = [this](wxMouseEvent&) { Close(); };
        Bind(wxEVT_LEFT_DOWN, close);
        Bind(wxEVT_RIGHT_DOWN, close);
        Bind(wxEVT_MIDDLE_DOWN, close);
    }
    ~CBalloon() override
    {
        if (m_owner)
            m_owner->m_balloon = nullptr;
    }

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    void Wait() { m_showTimer.StartOnce(kShowDelayMs); }
    void Close()
    {
        m_showTimer.Stop();
        m_checkTimer.Stop();
        Hide();
    }
    void Detach()
    {
        m_owner = nullptr;
        Close();
    }

    // Takes the text and icon, and takes the size and shape they need.
    void Prepare(const wxString& text, int icon)
    {
        m_text = text;
        const bool noIcon =
            (icon & (wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION | wxICON_INFORMATION)) == 0;
        m_icon = noIcon ? wxBitmap()
                        : wxArtProvider::GetBitmap(wxArtProvider::GetMessageBoxIconId(icon),
                                                   wxART_MESSAGE_BOX, wxSize(kIconSize, kIconSize));
        m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        wxClientDC dc(this);
        dc.SetFont(m_font);
        const wxSize extent = m_text.empty() ? wxSize(0, 0) : dc.GetMultiLineTextExtent(m_text);
        const wxSize size = BalloonSize(extent, m_icon.IsOk() ? m_icon.GetSize() : wxSize(0, 0));
        SetSize(size);
        m_outline = BalloonOutline(size);
        SetShape(wxRegion(m_outline.size(), m_outline.data(), wxWINDING_RULE));
        Refresh();
    }

    // Shown with the pointer on the point, kept inside the screen the point is on.
    void ShowAt(const wxPoint& point)
    {
        const wxSize size = GetSize();
        wxPoint at(point.x - size.x + kMarginX, point.y - size.y + kMarginY);
        const int display = wxDisplay::GetFromPoint(point);
        const wxRect area =
            wxDisplay(display == wxNOT_FOUND ? 0 : static_cast<unsigned>(display)).GetClientArea();
        at.x = std::clamp(at.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x));
        at.y = std::clamp(at.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y));
        Move(at);
        wxPopupWindow::Show();
        Raise();
        m_checkTimer.Start(kCheckPeriodMs);
    }

private:
    void ComeUp()
    {
        if (m_owner)
            m_owner->ComeUp();
    }
    void Check()
    {
        if (m_owner)
            m_owner->Check();
    }

    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        wxColour back;
        wxColour text;
        GetTipColours(back, text);
        dc.SetBackground(wxBrush(back));
        dc.Clear();
        dc.SetBrush(wxBrush(back));
        dc.SetPen(wxPen(text));
        if (!m_outline.empty())
            dc.DrawPolygon(m_outline.size(), m_outline.data());
        int x = kMarginX;
        if (m_icon.IsOk())
        {
            dc.DrawBitmap(m_icon, kMarginX, kMarginY, true);
            x += m_icon.GetWidth() + kIconGap;
        }
        dc.SetFont(m_font);
        dc.SetTextForeground(text);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(m_text, x, kMarginY);
    }

    CXInfoTip* m_owner;
    wxTimer m_showTimer;
    wxTimer m_checkTimer;
    wxString m_text;
    wxBitmap m_icon;
    wxFont m_font;
    std::vector<wxPoint> m_outline;
};

CXInfoTip::CXInfoTip() = default;

CXInfoTip::~CXInfoTip()
{
    for (const auto& [window, tool] : m_tools)
        window->Unbind(wxEVT_DESTROY, &CXInfoTip::OnToolDestroyed, this);
    // The balloon is its parent's child and goes with it; it only stops calling back here.
    if (m_balloon)
        m_balloon->Detach();
}

bool CXInfoTip::Create(wxWindow* parent)
{
    if (!parent)
        return false;
    if (m_balloon)
        m_balloon->Detach();
    m_parent = parent;
    m_balloon = new CBalloon(this, parent);
    return true;
}

void CXInfoTip::Show(const wxString& text, const wxPoint* screenPoint)
{
    m_point = screenPoint ? *screenPoint : wxGetMousePosition();
    m_text = text;
    if (m_balloon)
        m_balloon->Wait();
}

void CXInfoTip::Hide()
{
    if (m_balloon)
        m_balloon->Close();
}

void CXInfoTip::SetIcon(int icon)
{
    m_icon = icon;
    if (m_balloon && m_balloon->IsShown())
        m_balloon->Prepare(m_text, m_icon);
}

void CXInfoTip::AddTool(wxWindow* window, const wxString& text, int icon)
{
    if (!window)
        return;
    if (!HasTool(window))
        window->Bind(wxEVT_DESTROY, &CXInfoTip::OnToolDestroyed, this);
    m_tools[window] = TipToolInfo{text, icon};
}

void CXInfoTip::RemoveTool(wxWindow* window)
{
    if (m_tools.erase(window) > 0)
        window->Unbind(wxEVT_DESTROY, &CXInfoTip::OnToolDestroyed, this);
}

void CXInfoTip::OnToolDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Children send theirs up too: only the registered window itself leaves the table.
    if (wxWindow* window = event.GetWindow(); window && m_tools.erase(window) > 0)
        window->Unbind(wxEVT_DESTROY, &CXInfoTip::OnToolDestroyed, this);
}

void CXInfoTip::RelayEvent(const wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN)
    {
        Hide();
        return;
    }
    if (type != wxEVT_MOTION)
        return;
    const wxPoint cursor = wxGetMousePosition();
    if (cursor == m_point)
        return;
    wxWindow* under = wxFindWindowAtPoint(cursor);
    // The balloon's own rectangle reaches past its pointer: over it the tip stays.
    if (under && under == m_balloon)
        return;
    if (under)
        if (const auto tool = m_tools.find(under); tool != m_tools.end())
        {
            SetIcon(tool->second.icon);
            Show(tool->second.text, &cursor);
        }
    if (cursor != m_point)
        Hide();
}

bool CXInfoTip::IsShown() const
{
    return m_balloon && m_balloon->IsShown();
}

wxWindow* CXInfoTip::GetWindow() const
{
    return m_balloon;
}

void CXInfoTip::ComeUp()
{
    if (!m_balloon || !m_parent || !m_parent->IsShownOnScreen())
        return;
    m_balloon->Prepare(m_text, m_icon);
    m_balloon->ShowAt(m_point);
}

void CXInfoTip::Check()
{
    if (wxGetMousePosition() != m_point)
        Hide();
}

void CXInfoTip::GetTipColours(wxColour& background, wxColour& text)
{
    background = Opaque(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    text = Opaque(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    if (!background.IsOk() || !text.IsOk() || Contrast(background, text) < kReadableContrast)
    {
        background = wxColour(255, 255, 225);
        text = *wxBLACK;
    }
}

wxSize CXInfoTip::BalloonSize(const wxSize& textExtent, const wxSize& iconSize)
{
    int width = textExtent.x + 2 * kMarginX;
    int height = textExtent.y + 2 * kMarginY;
    if (iconSize.x > 0)
        width += iconSize.x + kIconGap;
    height = std::max(height, iconSize.y);
    return wxSize(width, height + kPointerHeight);
}
