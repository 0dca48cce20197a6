/*
 * Draws page layouts on a wxDC by switching it between two coordinate systems: the page's pixels,
 * and the page's units set by the current mapping. Between calls the context stands in page units.
 * Text calls and FillDeviceRect switch to pixels and back, while lines, boxes, fills and pictures
 * draw in the units as they find them. Both systems are built on the scale and origin the context
 * had at construction, and the destructor puts those back.
 */
#include "ui/exchange/DcPrinter.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

using panlark::CPrintRect;

namespace
{

// Takes red from the high byte: 0xFF8000 gives red 255, green 128, blue 0.
wxColour ColourOf(uint32_t rgb)
{
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The four brushes of the fills; hollow paints nothing.
wxBrush BrushOf(int fillFlags)
{
    switch (panlark::FillOf(fillFlags))
    {
    case panlark::EPrintFill::Gray:
        return wxBrush(wxColour(128, 128, 128));
    case panlark::EPrintFill::LightGray:
        return wxBrush(wxColour(192, 192, 192));
    case panlark::EPrintFill::DarkGray:
        return wxBrush(wxColour(64, 64, 64));
    case panlark::EPrintFill::Black:
        return wxBrush(*wxBLACK);
    case panlark::EPrintFill::Hollow:
        break;
    }
    return *wxTRANSPARENT_BRUSH;
}

wxPen PenOf(panlark::EPrintPen style, int width, uint32_t colour)
{
    // A width of 0 or less becomes 1.
    wxPen pen(ColourOf(colour), std::max(width, 1));
    switch (style)
    {
    case panlark::EPrintPen::Dotted:
        pen.SetStyle(wxPENSTYLE_DOT);
        break;
    case panlark::EPrintPen::Dashed:
        pen.SetStyle(wxPENSTYLE_LONG_DASH);
        break;
    case panlark::EPrintPen::DashDot:
        pen.SetStyle(wxPENSTYLE_DOT_DASH);
        break;
    case panlark::EPrintPen::DashDotDot:
    {
        // wxWidgets has no ready style for this pattern, so it is given as dash and gap lengths.
        // The array is static because wxPen keeps a pointer to it and does not copy it.
        static const wxDash dashDotDot[] = {6, 2, 1, 2, 1, 2};
        pen.SetStyle(wxPENSTYLE_USER_DASH);
        pen.SetDashes(WXSIZEOF(dashDotDot), dashDotDot);
        break;
    }
    case panlark::EPrintPen::Solid:
        break;
    }
    return pen;
}

// Right and bottom lie just outside a CPrintRect, but wxRect's two-point constructor includes both
// corners. Left 10 and right 20 become the points 10 and 19, a width of 10.
wxRect RectOf(const CPrintRect& rect)
{
    return wxRect(wxPoint(rect.left, rect.top), wxPoint(rect.right - 1, rect.bottom - 1));
}

} // namespace

CDcPrinter::CDcPrinter(wxDC& dc, const wxSize& pagePixelsPerInch)
    : m_dc(dc), m_pixelsPerInch(pagePixelsPerInch),
      // wxWidgets takes a font's points on any context as the pixels they have on the screen.
      m_fontScale(wxGetDisplayPPI().y > 0 ? static_cast<double>(pagePixelsPerInch.y) / wxGetDisplayPPI().y
                                          : 1.0)
{
    // Read before any mapping is set, since every later scale and origin is computed from these
    // values.
    m_dc.GetUserScale(&m_baseScaleX, &m_baseScaleY);
    m_baseOrigin = m_dc.GetDeviceOrigin();
}

CDcPrinter::~CDcPrinter()
{
    UsePagePixels();
}

void CDcPrinter::SetMapping(const panlark::CPrintMapping& mapping)
{
    // The base class goes first, because UsePageUnits reads the mapping back through GetMapping.
    CPrinter::SetMapping(mapping);
    UsePageUnits();
}

void CDcPrinter::UsePagePixels()
{
    m_dc.SetUserScale(m_baseScaleX, m_baseScaleY);
    m_dc.SetDeviceOrigin(m_baseOrigin.x, m_baseOrigin.y);
}

// In any mode but the anisotropic one, page units are the same as page pixels.
void CDcPrinter::UsePageUnits()
{
    const panlark::CPrintMapping& mapping = GetMapping();
    if (mapping.mode != panlark::kMapAnisotropic)
    {
        UsePagePixels();
        return;
    }
    // The 1000 x 1000 window over the printable rectangle.
    const CPrintRect& viewport = mapping.viewport;
    // Right and bottom serve as the extents of the 1000 units, counted from left and top. With
    // left 100, right 4800 and a base scale of 1, unit 500 falls on 100 + 500 * 4.8 = 2500. A
    // preview at 0.25 gets origin 25 and scale 1.2, so the same unit falls on 625, a quarter of
    // that.
    m_dc.SetUserScale(m_baseScaleX * viewport.right / 1000.0, m_baseScaleY * viewport.bottom / 1000.0);
    m_dc.SetDeviceOrigin(m_baseOrigin.x + static_cast<int>(viewport.left * m_baseScaleX),
                         m_baseOrigin.y + static_cast<int>(viewport.top * m_baseScaleY));
}

// On a 600-pixel page with a 96-pixel screen the scale is 6.25, so 12 points are asked for as 75.
// At 96 pixels per inch those are 100 pixels, which is 12 points at 600.
wxFont CDcPrinter::FontFor(const panlark::CPrintFont& font) const
{
    wxFontInfo info(font.pointSize * m_fontScale);
    info.Family(wxFONTFAMILY_SWISS).FaceName(font.face).Bold(font.bold).Italic(font.italic);
    info.Underlined(font.underline).Strikethrough(font.strikeOut);
    return wxFont(info);
}

panlark::CPrintExtent CDcPrinter::MeasureLine(const panlark::CPrintFont& font, const wxString& line)
{
    // GetTextExtent answers in the context's current logical units, so the measuring must happen
    // in page pixels, where DrawTextLine places the text.
    UsePagePixels();
    m_dc.SetFont(FontFor(font));
    wxCoord width = 0, height = 0;
    // An empty line is as high as any other.
    m_dc.GetTextExtent(line.empty() ? wxString("Ag") : line, &width, &height);
    UsePageUnits();
    return {line.empty() ? 0 : width, height};
}

int CDcPrinter::MaxCharWidth(const panlark::CPrintFont& font)
{
    UsePagePixels();
    m_dc.SetFont(FontFor(font));
    wxCoord width = 0, height = 0;
    m_dc.GetTextExtent("W", &width, &height);
    UsePageUnits();
    return width;
}

void CDcPrinter::DrawTextLine(const panlark::CPrintFont& font, const panlark::CPrintLine& line,
                              uint32_t colour, const CPrintRect* clip)
{
    // The switch comes before the clipper, whose rectangle is thus read in page pixels. The inner
    // block ends the clipping before the units return.
    UsePagePixels();
    {
        std::unique_ptr<wxDCClipper> clipper;
        if (clip)
            clipper = std::make_unique<wxDCClipper>(m_dc, RectOf(*clip));
        m_dc.SetFont(FontFor(font));
        m_dc.SetTextForeground(ColourOf(colour));
        m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // Escapement counts tenths of a degree: 900 turns the text by 90 degrees,
        // counterclockwise.
        if (font.escapement != 0)
            m_dc.DrawRotatedText(line.text, line.x, line.y, font.escapement / 10.0);
        else
            m_dc.DrawText(line.text, line.x, line.y);
    }
    UsePageUnits();
}

void CDcPrinter::Fill(const CPrintRect& rect, int fillFlags)
{
    if (panlark::FillOf(fillFlags) == panlark::EPrintFill::Hollow)
        return;
    // No outline is drawn, unlike in DrawBox.
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(BrushOf(fillFlags));
    m_dc.DrawRectangle(RectOf(rect));
}

void CDcPrinter::FillDeviceRect(const CPrintRect& rect, int fillFlags)
{
    UsePagePixels();
    Fill(rect, fillFlags);
    UsePageUnits();
}

void CDcPrinter::FillRect(const CPrintRect& rect, int fillFlags)
{
    Fill(rect, fillFlags);
}

void CDcPrinter::DrawLine(int x1, int y1, int x2, int y2, int penWidth, panlark::EPrintPen pen,
                          uint32_t colour, const CPrintRect* clip)
{
    // The clip rectangle is in the same units as the line and holds until the method returns.
    std::unique_ptr<wxDCClipper> clipper;
    if (clip)
        clipper = std::make_unique<wxDCClipper>(m_dc, RectOf(*clip));
    m_dc.SetPen(PenOf(pen, penWidth, colour));
    m_dc.DrawLine(x1, y1, x2, y2);
}

void CDcPrinter::DrawBox(const CPrintRect& rect, int penWidth, int fillFlags, panlark::EPrintPen pen,
                         uint32_t colour, const CPrintRect* clip)
{
    std::unique_ptr<wxDCClipper> clipper;
    if (clip)
        clipper = std::make_unique<wxDCClipper>(m_dc, RectOf(*clip));
    m_dc.SetPen(PenOf(pen, penWidth, colour));
    m_dc.SetBrush(BrushOf(fillFlags));
    m_dc.DrawRectangle(RectOf(rect));
}

bool CDcPrinter::DrawPicture(const wxString& path, const CPrintRect& rect)
{
    wxImage image;
    {
        // Silences wxWidgets' own error messages for this block only.
        wxLogNull quiet; // a picture that cannot be read is left out
        if (path.empty() || !image.LoadFile(path) || !image.IsOk())
            return false;
    }
    const wxBitmap bitmap(image);
    wxMemoryDC source;
    // The bitmap is const and only read from, which this form of selecting allows.
    source.SelectObjectAsSource(bitmap);
    // The whole picture is stretched to the rectangle, whatever its proportions.
    return m_dc.StretchBlit(rect.left, rect.top, rect.Width(), rect.Height(), &source, 0, 0,
                            bitmap.GetWidth(), bitmap.GetHeight());
}
