#pragma once

#include "core/exchange/PrintState.h"

#include <wx/string.h>

#include <vector>

namespace panlark
{

struct CPrintExtent
{
    int width = 0;
    int height = 0;
};

// One line of a laid-out text: where it is drawn (device pixels) and what it says.
struct CPrintLine
{
    int x = 0;
    int y = 0;
    int width = 0;
    wxString text;
};

} // namespace panlark

// The one class of the page-layout printing classes that draws: the device's primitives (a line of
// text in a font, lines, boxes, fills and pictures) for one device, and on them the text
// operation that lays out, aligns and wraps a text in a rectangle. A window toolkit gives the
// device (its drawing context); tests give a recording one.
//
// Texts are laid out and drawn in device pixels, with fonts sized from points and the device's
// resolution; lines, boxes, fills and pictures take the page's units, which the device maps as
// SetMapping said.
class CPrinter
{
public:
    virtual ~CPrinter() = default;

    // The angle of the next texts, in tenths of a degree.
    int m_escapement = 0;

    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    virtual void SetMapping(const panlark::CPrintMapping& mapping) { m_mapping = mapping; }
    const panlark::CPrintMapping& GetMapping() const { return m_mapping; }

    // --- The device's primitives -----------------------------------------------------------

    // The size of one line of text (no line breaks in it), in device pixels.
    virtual panlark::CPrintExtent MeasureLine(const panlark::CPrintFont& font, const wxString& line) = 0;
    // The widest character of the font, in device pixels.
    virtual int MaxCharWidth(const panlark::CPrintFont& font) = 0;
    // One line with its top left corner at (x, y), in device pixels; clipped to the rectangle when
    // one is given.
    virtual void DrawTextLine(const panlark::CPrintFont& font, const panlark::CPrintLine& line,
                              uint32_t colour, const panlark::CPrintRect* clip) = 0;
    // Paints a rectangle given in device pixels with the fill's brush (hollow paints nothing).
    virtual void FillDeviceRect(const panlark::CPrintRect& rect, int fillFlags) = 0;
    // In the page's units, clipped to the rectangle when one is given.
    virtual void DrawLine(int x1, int y1, int x2, int y2, int penWidth, panlark::EPrintPen pen,
                          uint32_t colour, const panlark::CPrintRect* clip) = 0;
    // A box outlined with the pen and filled with the fill.
    virtual void DrawBox(const panlark::CPrintRect& rect, int penWidth, int fillFlags, panlark::EPrintPen pen,
                         uint32_t colour, const panlark::CPrintRect* clip) = 0;
    virtual void FillRect(const panlark::CPrintRect& rect, int fillFlags) = 0;
    // A picture file stretched into the rectangle; false, drawing nothing, when it cannot be read.
    virtual bool DrawPicture(const wxString& path, const panlark::CPrintRect& rect) = 0;

    // --- Texts ----------------------------------------------------------------------------

    // The font the state's flags, size and face ask for, at the current escapement.
    panlark::CPrintFont FontOf(const PrintState& state) const;
    // The lines of the state's text laid out in its rectangle as DrawText would draw them: broken
    // at line ends and, unless single-line, wrapped at blanks to the rectangle's width (a word
    // wider than it stands alone), each placed by the alignment flags. A rectangle whose right
    // and bottom are both 0 is first given the size of the text.
    std::vector<panlark::CPrintLine> LayoutText(const PrintState& state, panlark::CPrintRect& deviceRect);
    // The rectangle (page units, before the offset) DrawText would take with the state's text;
    // nothing is drawn.
    panlark::CPrintRect MeasureText(const PrintState& state);
    // Draws the state's text in its rectangle, shifted by the horizontal offset and cut at the page's
    // right edge, and stores the rectangle it took, its right edge and height in the state (page
    // units, before the offset). Returns (int)(point size x spacing); an empty text draws nothing
    // and returns twice the point size.
    int DrawText(PrintState& state, double spacing);

private:
    // The state's rectangle in device pixels, shifted and cut as DrawText draws it, and its lines.
    std::vector<panlark::CPrintLine> Place(const PrintState& state, panlark::CPrintRect& device);
    // The rectangle the lines take, back in page units before the offset.
    panlark::CPrintRect Taken(const PrintState& state, const std::vector<panlark::CPrintLine>& lines,
                              const panlark::CPrintRect& device);

    panlark::CPrintMapping m_mapping;
};
