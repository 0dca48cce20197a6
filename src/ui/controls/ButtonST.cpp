/*
 * Draws a push button by itself and turns mouse and key input into a toggle, a menu or an opened
 * address, followed by a wxEVT_BUTTON. The setters store pictures, colours and modes, the handlers
 * change the hover, held and checked state, and a repaint then reads all of it afresh. Painting
 * runs in a fixed order, background, border, picture, caption, focus rectangle, and the earlier
 * steps can shrink the rectangles that the later ones use. Bitmaps, icons and resource ids end in
 * one SetBitmaps overload, where slot 0 is the main picture and slot 1 the optional second one.
 */
#include "ui/controls/ButtonST.h"

#include "core/app/WaveResources.h"
#include "core/controls/ButtonRules.h"
#include "ui/controls/NoProgramDlg.h"
#include "ui/controls/ResourceArt.h"
#include "ui/controls/XInfoTip.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sound.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(CButtonST, wxControl);

namespace
{

// Alpha is dropped here, so a colour that goes through ToRgb and back through ToColour comes out
// opaque.
panlark::Rgb ToRgb(const wxColour& colour)
{
    return panlark::Rgb{colour.Red(), colour.Green(), colour.Blue()};
}

wxColour ToColour(panlark::Rgb rgb)
{
    return wxColour(rgb.red, rgb.green, rgb.blue);
}

// A copy of an image with every pixel that is drawn changed by `map`.
wxBitmap MapPixels(const wxBitmap& bitmap, panlark::Rgb (*map)(panlark::Rgb))
{
    wxImage image = bitmap.ConvertToImage();
    const bool masked = image.HasMask();
    const panlark::Rgb mask{image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()};
    unsigned char* data = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i)
    {
        // The data holds three bytes a pixel, red, green and blue, so pixel 5 starts at byte 15.
        unsigned char* p = data + 3 * i;
        const panlark::Rgb pixel{p[0], p[1], p[2]};
        // Pixels in the mask colour must stay exact: once mapped they would no longer match the
        // mask and would be drawn.
        if (masked && pixel == mask)
            continue;
        const panlark::Rgb mapped = map(pixel);
        p[0] = mapped.red;
        p[1] = mapped.green;
        p[2] = mapped.blue;
    }
    return wxBitmap(image);
}

// The bitmap with its pixels of the transparent colour left undrawn.
wxBitmap WithTransparentColour(const wxBitmap& bitmap, const wxColour& transparent)
{
    // An invalid colour, such as the wxNullColour that the icon setters pass, leaves the bitmap
    // with the transparency it has.
    if (!transparent.IsOk())
        return bitmap;
    wxImage image = bitmap.ConvertToImage();
    // Alpha becomes a mask, so a half see-through pixel ends up either drawn or left out. The
    // given colour then goes unused, as it does for a bitmap that already has a mask.
    if (image.HasAlpha())
        image.ConvertAlphaToMask();
    if (!image.HasMask())
        image.SetMaskColour(transparent.Red(), transparent.Green(), transparent.Blue());
    return wxBitmap(image);
}

// A picture of the program's at a size (0 x 0: its own).
wxBitmap SizedResourceBitmap(int id, int width, int height)
{
    wxBitmap bitmap = panlark::ResourceBitmap(id);
    // Both sides must be above zero to scale: a request for 32 x 0 keeps the picture's own size. A
    // picture that was not found is returned as it is, and the callers test it with IsOk.
    if (bitmap.IsOk() && width > 0 && height > 0 && bitmap.GetSize() != wxSize(width, height))
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(width, height, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}

// The longest address kept, as the field it is copied into holds.
constexpr size_t kMaxLinkLength = 259;

} // namespace

// Makes no window yet; Create has to follow. The dynamic class macro above needs a constructor
// without arguments.
CButtonST::CButtonST()
{
    Init();
}

CButtonST::CButtonST(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, label, pos, size, style);
}

CButtonST::~CButtonST() = default;

// The colours stay invalid until Create fills them through ResetColors.
void CButtonST::Init()
{
    for (int i = 0; i < ColorCount; ++i)
        m_colors[i] = wxColour();
}

bool CButtonST::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
{
    // wxWANTS_CHARS lets Return reach OnKeyDown instead of being used up by the dialog's key
    // handling. The native border is off because PaintBorder draws its own.
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxWANTS_CHARS))
        return false;
    // The label has to be set before SetInitialSize, which takes missing dimensions from the best
    // size, and that is measured from the caption.
    SetLabel(label);
    // The buffered paint DC in OnPaint needs this style. It also stops the background from being
    // erased separately, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ResetColors(false);
    SetInitialSize(size);

    Bind(wxEVT_PAINT, &CButtonST::OnPaint, this);
    Bind(wxEVT_ENTER_WINDOW, &CButtonST::OnEnter, this);
    // Motion shares the handler for entering, because during a drag with the mouse captured the
    // pointer can go out and come back, and hover has to follow its position.
    Bind(wxEVT_MOTION, &CButtonST::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &CButtonST::OnLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CButtonST::OnLeftDown, this);
    // A fast second click counts as a click.
    Bind(wxEVT_LEFT_DCLICK, &CButtonST::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CButtonST::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CButtonST::OnCaptureLost, this);
    Bind(wxEVT_SET_FOCUS, &CButtonST::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CButtonST::OnFocus, this);
    Bind(wxEVT_KEY_DOWN, &CButtonST::OnKeyDown, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CButtonST::OnSysColourChanged, this);
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             Refresh();
             event.Skip();
         });
    return true;
}

// Setters may run before Create. With no native window there is nothing to refresh, and the stored
// state shows at the first paint.
void CButtonST::Repaint(bool repaint)
{
    if (repaint && GetHandle())
        Refresh();
}

int CButtonST::SetBitmaps(int firstId, const wxColour& transparent1, int secondId,
                          const wxColour& transparent2)
{
    const wxBitmap first = panlark::ResourceBitmap(firstId);
    if (!first.IsOk())
    {
        m_images[0] = m_images[1] = wxBitmap();
        Repaint(true);
        return BadImage;
    }
    // GreyCopy and DarkerCopy are markers, not resource ids, so they have to be sorted out before
    // the second id is looked up. An id of 0 means no second picture.
    if (secondId == GreyCopy || secondId == DarkerCopy)
        return SetBitmaps(first, transparent1, wxNullBitmap, transparent1, secondId);
    wxBitmap second;
    if (secondId != 0)
    {
        second = panlark::ResourceBitmap(secondId);
        if (!second.IsOk())
        {
            m_images[0] = m_images[1] = wxBitmap();
            Repaint(true);
            return BadImage;
        }
    }
    return SetBitmaps(first, transparent1, second, transparent2);
}

// Both slots are emptied first, so after BadImage no old picture remains. A requested copy takes
// precedence over the second bitmap.
int CButtonST::SetBitmaps(const wxBitmap& first, const wxColour& transparent1, const wxBitmap& second,
                          const wxColour& transparent2, int secondCopy)
{
    m_images[0] = m_images[1] = wxBitmap();
    if (!first.IsOk())
    {
        Repaint(true);
        return BadImage;
    }
    m_images[0] = WithTransparentColour(first, transparent1);
    // The copy is made from slot 0, not from first, because its mask is already in place there and
    // MapPixels can skip the transparent pixels.
    if (secondCopy == GreyCopy)
        m_images[1] = MapPixels(m_images[0], panlark::GreyRgb);
    else if (secondCopy == DarkerCopy)
        m_images[1] = MapPixels(m_images[0], panlark::DarkerRgb);
    else if (second.IsOk())
        m_images[1] = WithTransparentColour(second, transparent2);
    InvalidateBestSize();
    Repaint(true);
    return Done;
}

int CButtonST::SetIcons(const wxIcon& first, const wxIcon& second, int secondCopy)
{
    const wxBitmap secondBitmap = second.IsOk() ? wxBitmap(second) : wxNullBitmap;
    // Passing a null bitmap is the common way to empty both slots, repaint and return BadImage.
    if (!first.IsOk())
        return SetBitmaps(wxNullBitmap, wxNullColour);
    return SetBitmaps(wxBitmap(first), wxNullColour, secondBitmap, wxNullColour, secondCopy);
}

int CButtonST::SetIcons(int firstId, int cx1, int cy1, int secondId, int cx2, int cy2)
{
    const wxBitmap first = SizedResourceBitmap(firstId, cx1, cy1);
    if (!first.IsOk())
        return SetBitmaps(wxNullBitmap, wxNullColour);
    if (secondId == GreyCopy || secondId == DarkerCopy)
        return SetBitmaps(first, wxNullColour, wxNullBitmap, wxNullColour, secondId);
    wxBitmap second;
    if (secondId != 0)
    {
        second = SizedResourceBitmap(secondId, cx2, cy2);
        if (!second.IsOk())
            return SetBitmaps(wxNullBitmap, wxNullColour);
    }
    return SetBitmaps(first, wxNullColour, second);
}

// The margins go to zero because the button becomes exactly as large as the picture. Without a
// picture only the margins change.
int CButtonST::FitToImage()
{
    m_marginX = 0;
    m_marginY = 0;
    if (m_images[0].IsOk())
    {
        const wxSize size = m_images[0].GetSize();
        // The minimum is set as well, or a sizer could give the button another size in the layout
        // below.
        SetMinSize(size);
        SetSize(size);
        if (GetContainingSizer())
            GetParent()->Layout();
    }
    return Done;
}

int CButtonST::SetImageAlignment(int alignment, bool repaint)
{
    if (alignment < ImageLeft || alignment > ImageOverlap)
        return BadAlignment;
    m_alignment = alignment;
    // DoGetBestClientSize arranges picture and caption by the alignment, so the cached best size
    // no longer holds.
    InvalidateBestSize();
    Repaint(repaint);
    return Done;
}

// The offset moves picture and caption while the button is drawn pressed: style 0 by one pixel
// right and down, style 1 by two pixels down. Another style is refused and leaves the offset
// alone.
int CButtonST::SetPressedOffsetStyle(int style, bool repaint)
{
    if (style == 0)
        m_pressedOffset = wxPoint(1, 1);
    else if (style == 1)
        m_pressedOffset = wxPoint(0, 2);
    else
        return BadPressedStyle;
    Repaint(repaint);
    return Done;
}

int CButtonST::SetFlat(bool flat, bool repaint)
{
    m_flat = flat;
    // OnEnter tracks hover for flat buttons only, so a leftover hover would keep the hot colours
    // until the pointer left.
    if (!flat)
        m_mouseOver = false;
    Repaint(repaint);
    return Done;
}

int CButtonST::SetDrawBorder(bool drawBorder, bool repaint)
{
    m_drawBorder = drawBorder;
    Repaint(repaint);
    return Done;
}

int CButtonST::SetFlatFocus(bool flatFocus, bool repaint)
{
    m_flatFocus = flatFocus;
    Repaint(repaint);
    return Done;
}

void CButtonST::SetCheckBoxMode(bool checkBox)
{
    m_checkBoxMode = checkBox;
    Repaint(true);
}

// Outside check box mode the value is ignored, yet the result is still Done. Any non-zero value is
// stored as 1, so GetInt in the click event is 0 or 1 after it.
int CButtonST::SetCheck(int check, bool repaint)
{
    if (m_checkBoxMode)
    {
        m_check = check != 0 ? 1 : 0;
        Repaint(repaint);
    }
    return Done;
}

int CButtonST::ResetColors(bool repaint)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    // Only the parity of the index picks the colour: index 0 gets the button face, index 1 the
    // button text. The background indexes must therefore stay even and the text indexes odd.
    for (int i = 0; i < ColorCount; ++i)
        m_colors[i] = (i % 2 == 0) ? face : text;
    Repaint(repaint);
    return Done;
}

int CButtonST::SetColor(int index, const wxColour& colour, bool repaint)
{
    if (index < 0 || index >= ColorCount)
        return BadColorIndex;
    m_colors[index] = colour;
    Repaint(repaint);
    return Done;
}

int CButtonST::GetColor(int index, wxColour* colour) const
{
    if (index < 0 || index >= ColorCount)
        return BadColorIndex;
    // A null pointer is allowed and turns the call into a mere check of the index.
    if (colour)
        *colour = m_colors[index];
    return Done;
}

// Works on the colour stored now, not on the system default, so repeated shifts build on each
// other.
int CButtonST::ShiftColor(int index, int amount, bool repaint)
{
    if (index < 0 || index >= ColorCount)
        return BadColorIndex;
    if (amount < -255 || amount > 255)
        return BadArgument;
    m_colors[index] = ToColour(panlark::ShiftRgb(ToRgb(m_colors[index]), amount));
    Repaint(repaint);
    return Done;
}

int CButtonST::SetTooltipText(const wxString& text, bool activate)
{
    // Empty text changes nothing: an earlier tooltip stays in force.
    if (text.empty())
        return Done;
    m_tooltip = text;
    return EnableTooltip(activate);
}

// In balloon mode this has no effect, since OnEnter shows the text in the balloon instead.
int CButtonST::EnableTooltip(bool enable)
{
    if (m_tooltip.empty() || m_balloonTooltip)
        return Done;
    if (enable)
        SetToolTip(m_tooltip);
    else
        UnsetToolTip();
    return Done;
}

int CButtonST::UseBalloonTooltip()
{
    m_balloonTooltip = true;
    // The desktop's own tooltip would come up beside the balloon.
    UnsetToolTip();
    return Done;
}

int CButtonST::SetHoverCursor(wxStockCursor cursor, bool repaint)
{
    // wxCURSOR_NONE serves as the request to remove the cursor; the null cursor gives the button
    // back the default one.
    return SetHoverCursor(cursor == wxCURSOR_NONE ? wxNullCursor : wxCursor(cursor), repaint);
}

int CButtonST::SetHoverCursor(const wxCursor& cursor, bool repaint)
{
    m_hoverCursor = cursor.IsOk() ? cursor : wxNullCursor;
    SetCursor(m_hoverCursor);
    Repaint(repaint);
    return Done;
}

// Slot 0 is played when hover begins, slot 1 on a click. Resetting the record first also drops the
// sound loaded for the old name, so an empty or unknown name leaves the slot silent.
int CButtonST::SetSound(const wxString& sound, bool resource, bool onClick, bool async)
{
    Sound& record = m_sounds[onClick ? 1 : 0];
    record = Sound();
    if (sound.empty())
        return Done;
    if (resource ? !panlark::FindWaveResource(sound) : !wxFileExists(sound))
        return BadImage;
    record.name = sound;
    record.resource = resource;
    record.async = async;
    return Done;
}

void CButtonST::PlaySound(int which)
{
    Sound& record = m_sounds[which];
    if (record.name.empty())
        return;
    // The sound is loaded at its first use and kept. The pointer is set even when loading fails,
    // so a bad sound is not tried again at each hover or click.
    if (!record.loaded)
    {
        record.loaded = std::make_unique<wxSound>();
        if (record.resource)
        {
            const std::vector<uint8_t>* wave = panlark::FindWaveResource(record.name);
            if (wave)
                record.loaded->Create(wave->size(), wave->data());
        }
        else
            record.loaded->Create(record.name);
    }
    // A sound nobody can hear (no sound device) is no fault of the button.
    if (record.loaded->IsOk())
        record.loaded->Play(record.async ? wxSOUND_ASYNC : wxSOUND_SYNC);
}

// The button owns the menu from here on, so the caller must not delete it. Attaching another menu,
// or null, drops the one before.
int CButtonST::AttachMenu(wxMenu* menu, wxWindow* owner, bool repaint)
{
    m_menu.reset(menu);
    m_menuOwner = menu ? owner : nullptr;
    m_menuShown = false;
    Repaint(repaint);
    return Done;
}

int CButtonST::SetMenuNotify(wxEvtHandler* target, wxEventType type, long data)
{
    m_menuNotify = target;
    m_menuNotifyType = type;
    m_menuNotifyData = data;
    return Done;
}

int CButtonST::SetLinkUrl(const wxString& url)
{
    // Characters past the limit are cut off without an error. An empty address switches the
    // opening off.
    m_linkUrl = url.Left(kMaxLinkLength);
    return Done;
}

// Has to come before CaptureBackground, which refuses to work on a button that is not transparent.
// It also drops an older copy, so capture again after each call.
int CButtonST::SetTransparent(bool repaint)
{
    m_transparent = true;
    m_background = wxNullBitmap;
    Repaint(repaint);
    return Done;
}

// The source is read at the button's position, so dc must use the parent's client coordinates: a
// button of 80 x 24 at (20, 30) copies the pixels from (20, 30) to (99, 53).
int CButtonST::CaptureBackground(wxDC* dc)
{
    if (!m_transparent || !dc)
        return BadArgument;
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return BadArgument;
    wxBitmap copy(size);
    {
        // The inner block ends the memory DC, which releases the bitmap before it is stored and
        // drawn from elsewhere.
        wxMemoryDC memory(copy);
        memory.Blit(0, 0, size.x, size.y, dc, GetPosition().x, GetPosition().y);
    }
    m_background = copy;
    return Done;
}

bool CButtonST::Enable(bool enable)
{
    // False means that the button was in this state already, so there is nothing to reset or
    // redraw.
    if (!wxControl::Enable(enable))
        return false;
    // With the held state cleared, a mouse release that still arrives does not click.
    if (!enable)
    {
        m_mouseOver = false;
        m_mouseDown = false;
    }
    Refresh();
    return true;
}

// The mouse holds the button down only while the pointer is over it, so dragging off and letting
// go cancels the press. Without the mouse, the check keeps it down in check box mode, and an open
// menu does otherwise.
bool CButtonST::IsDrawnPressed() const
{
    const bool held =
        m_mouseDown && HasCapture() && GetClientRect().Contains(ScreenToClient(wxGetMousePosition()));
    return held || (m_checkBoxMode ? m_check == 1 : m_menuShown);
}

bool CButtonST::ShowsFirstImage() const
{
    return panlark::ShowsFirstImage(IsDrawnPressed(), m_mouseOver, m_checkBoxMode, m_images[1].IsOk());
}

wxSize CButtonST::DoGetBestClientSize() const
{
    wxSize image = m_images[0].IsOk() ? m_images[0].GetSize() : wxSize(0, 0);
    wxSize text(0, 0);
    if (!GetLabel().empty())
    {
        wxClientDC dc(const_cast<CButtonST*>(this));
        dc.SetFont(GetFont());
        text = dc.GetMultiLineTextExtent(wxControl::RemoveMnemonics(GetLabel()));
        text.IncBy(12, 8);
    }
    // For a 32 x 32 picture, margins of 3 and a caption measured at 50 x 16, text becomes 62 x 24.
    // Above gives 62 x 63, overlap 62 x 32, and beside 101 x 36.
    if (m_alignment == ImageAbove)
        return wxSize(std::max(image.x + 2 * m_marginX, text.x), image.y + m_marginY + text.y + 4);
    if (m_alignment == ImageOverlap)
        return wxSize(std::max(image.x, text.x), std::max(image.y, text.y));
    // The margin counts only beside a caption, as PaintImage centres a lone picture across the
    // width without it.
    const int marginX = text.x > 0 ? m_marginX : 0;
    return wxSize(image.x + marginX + text.x + 4, std::max(image.y + 4, text.y));
}

void CButtonST::PaintBackground(wxDC& dc, wxRect& rect)
{
    const bool focused = HasFocus();
    // The black frame takes one pixel on each side, and rect shrinks with it so that everything
    // drawn later stays inside: 100 x 30 becomes 98 x 28.
    if (!m_flat && (focused || m_defaultButton))
    {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
        rect.Deflate(1);
    }
    // Hot wins over focus, and focus over normal. PaintCaption picks the text colour in the same
    // order, so the two must change together.
    wxColour fill = m_colors[NormalBackground];
    if (m_mouseOver || IsDrawnPressed())
        fill = m_colors[HotBackground];
    else if (focused)
        fill = m_colors[FocusBackground];
    // OnPaint has already put the parent's look behind a transparent button, and a fill would
    // cover it. The frame above is still drawn.
    if (m_transparent)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
}

void CButtonST::PaintBorder(wxDC& dc, const wxRect& rect)
{
    auto colour = [](wxSystemColour index) { return wxSystemSettings::GetColour(index); };
    auto frame3d = [&dc, &rect](const wxColour& topLeft, const wxColour& bottomRight)
    {
        dc.SetPen(wxPen(topLeft));
        dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetLeft(), rect.GetTop());
        dc.DrawLine(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetTop());
        dc.SetPen(wxPen(bottomRight));
        dc.DrawLine(rect.GetRight(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
        // DrawLine leaves out its end point, so this line runs one pixel further to fill the lower
        // right corner.
        dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
    };

    if (IsDrawnPressed())
    {
        if (m_flat)
        {
            // These are the two colours of the hover frame below, swapped, which makes the button
            // look sunken.
            if (m_drawBorder)
                frame3d(colour(wxSYS_COLOUR_BTNSHADOW), colour(wxSYS_COLOUR_BTNHIGHLIGHT));
        }
        else
        {
            dc.SetPen(wxPen(colour(wxSYS_COLOUR_BTNSHADOW)));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(rect);
        }
        return;
    }
    if (m_flat)
    {
        if (m_mouseOver && m_drawBorder)
            frame3d(colour(wxSYS_COLOUR_BTNHIGHLIGHT), colour(wxSYS_COLOUR_BTNSHADOW));
        return;
    }
    // A raised border of two lines on each side.
    const int l = rect.GetLeft(), t = rect.GetTop(), r = rect.GetRight() + 1, b = rect.GetBottom() + 1;
    // r and b lie one past the last pixel: at (0, 0) with 100 x 30 they are 100 and 30, so the
    // outer bottom line is at y 29 and the inner one at 28. The dark lines come after the light
    // ones because they overpaint their ends in the shared corners.
    dc.SetPen(wxPen(colour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(l, b - 1, l, t);
    dc.DrawLine(l, t, r, t);
    dc.SetPen(wxPen(colour(wxSYS_COLOUR_3DLIGHT)));
    dc.DrawLine(l + 1, b - 1, l + 1, t + 1);
    dc.DrawLine(l + 1, t + 1, r, t + 1);
    dc.SetPen(wxPen(colour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawLine(l, b - 1, r - 1, b - 1);
    dc.DrawLine(r - 1, b - 1, r - 1, t - 1);
    dc.SetPen(wxPen(colour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(l + 1, b - 2, r - 2, b - 2);
    dc.DrawLine(r - 2, b - 2, r - 2, t);
}

void CButtonST::PaintImage(wxDC& dc, bool hasCaption, const wxRect& rect, wxRect& captionRect)
{
    // If the chosen slot is empty, captionRect stays whole and the caption is centred on the full
    // area.
    const wxBitmap& image = ShowsFirstImage() ? m_images[0] : m_images[1];
    if (!image.IsOk())
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    wxPoint at = rect.GetTopLeft();
    switch (m_alignment)
    {
    case ImageLeft:
        // In an area 100 wide with a margin of 4 and a picture 16 wide, the picture starts at 4
        // and the caption gets the 80 pixels from 20 on.
        if (hasCaption)
        {
            at.x += m_marginX;
            // The caption takes what the picture leaves, up to the same right edge.
            captionRect.x += m_marginX + width;
            captionRect.width -= m_marginX + width;
        }
        else
            at.x += (rect.GetWidth() - width) / 2;
        at.y += (rect.GetHeight() - height) / 2;
        break;
    case ImageAbove:
        at.x += (rect.GetWidth() - width) / 2;
        if (hasCaption)
        {
            at.y += m_marginY;
            captionRect.y += height;
            captionRect.height -= height;
        }
        else
            at.y += (rect.GetHeight() - height) / 2;
        break;
    case ImageRight:
        if (hasCaption)
        {
            // SetRight keeps the left edge and so narrows the caption. The picture is placed from
            // the client width, not from rect: 100 wide, margin 4 and picture 16 put it at x 80.
            captionRect.SetRight(captionRect.GetRight() - (m_marginX + width));
            at.x = GetClientSize().x - m_marginX - width;
            at.y += (rect.GetHeight() - height) / 2;
        }
        else
            at.x += (rect.GetWidth() - width) / 2; // and it keeps the top
        break;
    // Overlap leaves the picture in the top left corner and the caption centred on the whole area,
    // drawn later and so on top.
    default:
        break;
    }
    // PaintCaption tests the same condition, so picture and caption move together. In check box
    // mode neither moves.
    if (IsDrawnPressed() && !m_checkBoxMode)
        at += m_pressedOffset;
    if (!IsEnabled())
        dc.DrawBitmap(image.ConvertToDisabled(), at, true);
    else
        dc.DrawBitmap(image, at, true);
}

void CButtonST::PaintCaption(wxDC& dc, const wxString& text, wxRect captionRect)
{
    if (IsDrawnPressed() && !m_checkBoxMode)
        captionRect.Offset(m_pressedOffset);
    dc.SetFont(GetFont());
    if (!IsEnabled())
    {
        // The disabled caption is drawn twice for an engraved look. The light copy, one pixel
        // lower and to the right, must come first or it would cover the dark one.
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        wxRect shadow = captionRect;
        shadow.Offset(1, 1);
        dc.DrawLabel(text, shadow, wxALIGN_CENTRE);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        dc.DrawLabel(text, captionRect, wxALIGN_CENTRE);
        return;
    }
    wxColour colour = m_colors[NormalText];
    if (m_mouseOver || IsDrawnPressed())
        colour = m_colors[HotText];
    else if (HasFocus())
        colour = m_colors[FocusText];
    dc.SetTextForeground(colour);
    dc.DrawLabel(text, captionRect, wxALIGN_CENTRE);
}

void CButtonST::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    wxRect rect = GetClientRect();
    // Transparent: the copy of the parent's pixels it was given, else the parent's colour (GTK does
    // not keep the parent's pixels under a child that paints nothing).
    if (m_transparent && m_background.IsOk())
        dc.DrawBitmap(m_background, 0, 0);
    else if (m_transparent)
    {
        wxWindow* parent = GetParent();
        dc.SetBackground(wxBrush(parent ? parent->GetBackgroundColour() : GetBackgroundColour()));
        dc.Clear();
    }
    // This call can shrink rect, so the border and the caption rectangle have to be worked out
    // after it.
    PaintBackground(dc, rect);
    PaintBorder(dc, rect);

    const wxString caption = GetLabel();
    wxRect captionRect = rect;
    PaintImage(dc, !caption.empty(), rect, captionRect);
    if (!caption.empty())
        PaintCaption(dc, caption, captionRect);

    // A flat button shows the focus only when m_flatFocus asks for it. The rectangle is measured
    // from the whole client area and comes last, so that no picture covers it.
    if (HasFocus() && (!m_flat || m_flatFocus))
        wxRendererNative::Get().DrawFocusRect(this, dc, GetClientRect().Deflate(3));
}

void CButtonST::SetHover(bool hover)
{
    // OnEnter calls this on every mouse move it lets through, so without this test the hover sound
    // would start again with each one.
    if (hover == m_mouseOver)
        return;
    m_mouseOver = hover;
    Refresh();
    if (hover)
        PlaySound(0);
}

void CButtonST::OnEnter(wxMouseEvent& event)
{
    event.Skip();
    const bool inside = GetClientRect().Contains(event.GetPosition());
    // Only a real entry shows the balloon, not each later move, although both events arrive here.
    if (m_balloonTooltip && !m_tooltip.empty() && inside && event.GetEventType() == wxEVT_ENTER_WINDOW)
    {
        if (!m_balloon)
        {
            m_balloon = std::make_unique<CXInfoTip>();
            m_balloon->Create(this);
        }
        m_balloon->Show(m_tooltip);
    }
    // A left button already held when the pointer arrives belongs to a drag from elsewhere and
    // starts no hover. A press on this button has set m_mouseDown, so its own drag passes.
    if (!m_flat || !IsEnabled() || (event.LeftIsDown() && !m_mouseOver && !m_mouseDown))
        return;
    // Hover follows the pointer while the program is in use, or always when asked to.
    SetHover(inside && (m_trackWhenInactive || (wxTheApp && wxTheApp->IsActive())));
}

void CButtonST::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    if (m_balloon)
        m_balloon->Hide();
    SetHover(false);
}

void CButtonST::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    SetFocus();
    m_mouseDown = true;
    // The capture brings the release here even when it happens outside the button, and
    // IsDrawnPressed relies on it too.
    if (!HasCapture())
        CaptureMouse();
    Refresh();
}

// The held state and the capture are given up before Click, which may open a menu or run a handler
// that needs the mouse itself. A release outside the button ends the press without a click.
void CButtonST::OnLeftUp(wxMouseEvent& event)
{
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh();
    if (GetClientRect().Contains(event.GetPosition()))
        Click();
}

// wxWidgets expects a window that captures the mouse to handle this event. The capture is gone
// already, so it must not be released again, and the press ends without a click.
void CButtonST::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_mouseDown = false;
    Refresh();
}

// Both directions repaint, as the frame, the colours and the focus rectangle depend on the focus.
// Hover is cleared directly, since SetHover would only add a second refresh.
void CButtonST::OnFocus(wxFocusEvent& event)
{
    if (event.GetEventType() == wxEVT_KILL_FOCUS)
        m_mouseOver = false;
    Refresh();
    event.Skip();
}

void CButtonST::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // These keys click as soon as they go down, with no held state. The event is not skipped, so
    // the key is not handled a second time.
    if ((key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && IsEnabled())
    {
        Click();
        return;
    }
    event.Skip();
}

void CButtonST::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // The whole colour table is filled again, so a caller that wants its own colours must set them
    // anew after such a change.
    ResetColors(true);
    event.Skip();
}

void CButtonST::ShowMenu()
{
    m_menuShown = true;
    Refresh();
    // The menu call below blocks, so the pressed look is painted at once instead of waiting for
    // the event loop.
    Update();
    // The target is called directly, before the menu opens, so it can still change the items. It
    // finds the menu in the event's client data.
    if (m_menuNotify && m_menuNotifyType != wxEVT_NULL)
    {
        wxCommandEvent notify(m_menuNotifyType, GetId());
        notify.SetEventObject(this);
        notify.SetClientData(m_menu.get());
        notify.SetExtraLong(m_menuNotifyData);
        m_menuNotify->ProcessEvent(notify);
    }
    // Opens at the button's lower left corner and returns when the menu closes, with wxID_NONE if
    // nothing was chosen.
    const int chosen = GetPopupMenuSelectionFromUser(*m_menu, wxPoint(0, GetClientSize().y));
    m_menuShown = false;
    Refresh();
    if (chosen != wxID_NONE && m_menuOwner)
    {
        // The command is queued, so the owner's handler does not run inside ShowMenu while the
        // button is still at work.
        wxCommandEvent command(wxEVT_MENU, chosen);
        command.SetEventObject(m_menuOwner);
        m_menuOwner->GetEventHandler()->AddPendingEvent(command);
    }
}

// The three modes exclude each other in this order: with both a menu and an address set, only the
// menu opens. The button event follows in each case, after the menu has closed, and carries the
// new check state, so a box toggled from 0 reports 1.
void CButtonST::Click()
{
    if (m_balloon)
        m_balloon->Hide();
    PlaySound(1);
    if (m_checkBoxMode)
    {
        m_check = m_check ? 0 : 1;
        Refresh();
    }
    else if (m_menu)
        ShowMenu();
    else if (!m_linkUrl.empty())
    {
        if (m_linkOpener)
            m_linkOpener(m_linkUrl);
        else
            CNoProgramDlg::OpenAddress(this, m_linkUrl);
    }
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    click.SetInt(m_check);
    ProcessWindowEvent(click);
}
