/*
 * Turns calls made in page units or inches into drawing on a CPrinter. The inches overloads
 * convert and hand on to the unit ones; texts end in DrawTextIn, lines and boxes in DrawLineUnits
 * and DrawBoxUnits. A current PrintState holds limits, font, colours and the centring offset; each
 * text is drawn with a changed copy of it and leaves it as it was. DrawTextIn also records where
 * the text ended, which GetNextColumn and PrintAdvance read, so they must follow the text they
 * refer to. Regions belong to the page, a table to its definition.
 */
#include "core/exchange/Page.h"

#include "core/exchange/PrintRegion.h"
#include "core/exchange/PrintTable.h"
#include "core/exchange/PrintTableDef.h"
#include "core/exchange/Printer.h"

#include <algorithm>
#include <utility>

using panlark::CPrintRect;
namespace printtext = panlark::printtext;

namespace
{

// Products of inches and resolutions that are whole numbers on paper (10 / 72 inch at 720 pixels
// per inch) must not fall just below them in floating point before they are truncated.
int Truncated(double units)
{
    // The nudge is relative: near 1000 units it adds about a billionth of a unit, so
    // 99.9999999999999 becomes 100 while 99.5 still gives 99.
    return static_cast<int>(units * (1.0 + 1e-12));
}

// The state of a drawing operation is a copy: the page's state is as before once it returns.
class CStateCopy
{
public:
    // Holds a reference to the live state and a full copy of it, so the restore also happens on an
    // early return.
    explicit CStateCopy(PrintState& state) : m_state(state), m_saved(state) {}
    ~CStateCopy() { m_state = m_saved; }
    CStateCopy(const CStateCopy&) = delete;
    CStateCopy& operator=(const CStateCopy&) = delete;

private:
    PrintState& m_state;
    PrintState m_saved;
};

} // namespace

// A mode other than anisotropic is treated as text mode. In text mode a unit is a pixel; in
// anisotropic mode the page is 1000 by 1000 units whatever its size, and the device rectangle goes
// into the viewport instead.
CPage::CPage(CPrinter& printer, int left, int top, int right, int bottom, int mapMode, int orientation)
    : m_printer(printer),
      m_mapMode(mapMode == panlark::kMapAnisotropic ? panlark::kMapAnisotropic : panlark::kMapText),
      m_pixelsPerInchX(printer.PixelsPerInchX()), m_pixelsPerInchY(printer.PixelsPerInchY()),
      m_orientation(orientation)
{
    panlark::CPrintMapping mapping;
    mapping.mode = m_mapMode;
    if (m_mapMode == panlark::kMapAnisotropic)
    {
        mapping.viewport = {left, top, right, bottom};
        m_state.left = m_state.top = 0;
        m_state.right = m_state.bottom = 1000;
    }
    else
    {
        m_state.left = left;
        m_state.top = top;
        m_state.right = right;
        m_state.bottom = bottom;
    }
    // The first limits are kept apart, because the setters change right and bottom and need these
    // to go back to.
    m_state.pageRight = m_state.right;
    m_state.pageBottom = m_state.bottom;
    m_printer.SetMapping(mapping);
    // The sizes must be known before the offset below, since InchesToUnitsX divides by the width
    // in anisotropic mode. A portrait page with right at 6120 and 720 pixels per inch is 8.5
    // inches wide and shifts by 0.25 inch: 180 units in text mode, 29 in anisotropic mode. A
    // landscape page up to 10.9 inches is not shifted.
    m_pageWidthInches = m_pixelsPerInchX > 0 ? static_cast<double>(right) / m_pixelsPerInchX : 0.0;
    m_pageHeightInches = m_pixelsPerInchY > 0 ? static_cast<double>(bottom) / m_pixelsPerInchY : 0.0;

    // The layouts are made for 8 inches across in portrait and 10.5 in landscape: on wider paper
    // they are centred.
    if (m_orientation == 1 && m_pageWidthInches > 8.0)
        m_state.offsetX = InchesToUnitsX((m_pageWidthInches - 8.0) / 2);
    else if (m_orientation == 2 && m_pageWidthInches > 10.9)
        m_state.offsetX = InchesToUnitsX((m_pageWidthInches - 10.5) / 2);
}

CPage::~CPage() = default;

// --- Units ------------------------------------------------------------------------------------

int CPage::InchesToUnitsX(double inches) const
{
    // Zero and negative distances both give 0, so a negative position lands on the edge.
    if (inches <= 0.0)
        return 0;
    // On a page 8.5 inches wide a unit is 0.0085 inch, so 1 inch is 117.6 units and truncates to
    // 117. A page without width gives 0 rather than a division by zero.
    if (m_mapMode == panlark::kMapAnisotropic)
        return m_pageWidthInches > 0.0 ? Truncated(inches / (m_pageWidthInches / 1000)) : 0;
    return Truncated(inches * m_pixelsPerInchX);
}

int CPage::InchesToUnitsY(double inches) const
{
    if (inches <= 0.0)
        return 0;
    if (m_mapMode == panlark::kMapAnisotropic)
        return m_pageHeightInches > 0.0 ? Truncated(inches / (m_pageHeightInches / 1000)) : 0;
    return Truncated(inches * m_pixelsPerInchY);
}

double CPage::UnitsToInchesX(int units) const
{
    // The way back does not undo the truncation: 117 units of an 8.5 inch page are 0.9945 inch,
    // not 1. Callers that must return an unchanged position therefore return the value they were
    // given.
    if (units < 1)
        return 0.0;
    if (m_mapMode == panlark::kMapAnisotropic)
        return units * (m_pageWidthInches / 1000);
    return m_pixelsPerInchX > 0 ? static_cast<double>(units) / m_pixelsPerInchX : 0.0;
}

double CPage::UnitsToInchesY(int units) const
{
    if (units < 1)
        return 0.0;
    if (m_mapMode == panlark::kMapAnisotropic)
        return units * (m_pageHeightInches / 1000);
    return m_pixelsPerInchY > 0 ? static_cast<double>(units) / m_pixelsPerInchY : 0.0;
}

// --- The state --------------------------------------------------------------------------------

void CPage::SaveState()
{
    // Saves nest, the last one being restored first. Line spacing, the value formatter and the end
    // of the last text are fields of the page, not of the state, and are not saved.
    m_saved.push_back(m_state);
}

void CPage::RestoreState()
{
    // A restore without a matching save changes nothing.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void CPage::SetValueFormatter(std::function<wxString(double)> formatter)
{
    m_formatter = std::move(formatter);
}

double CPage::SetLineSpacing(double spacing)
{
    const double old = m_lineSpacing;
    // Zero or less keeps the spacing, so such a call just reads it.
    if (spacing > 0.0)
        m_lineSpacing = spacing;
    return old;
}

wxString CPage::SetFontFace(const wxString& face)
{
    const wxString old = m_state.fontFace;
    if (!face.empty())
        m_state.fontFace = face;
    return old;
}

uint32_t CPage::SetTextColour(uint32_t colour)
{
    return std::exchange(m_state.textColour, colour);
}

int CPage::SetPointSize(int size)
{
    const int old = m_state.pointSize;
    if (size > 0)
        m_state.pointSize = size;
    return old;
}

int CPage::SetRightLimit(int units)
{
    const int old = m_state.right;
    // Three cases: a positive limit is set, -1 brings back the page's first limit, and any other
    // value leaves the limit as it is, which makes a call with 0 a query.
    if (units > 0)
        m_state.right = units;
    else if (units == -1)
        m_state.right = m_state.pageRight;
    return old;
}

double CPage::SetRightLimit(double inches)
{
    // The -1 must be recognised before the conversion, which would turn it into 0 and so into
    // "keep the limit". The old limit comes back in inches.
    return UnitsToInchesX(SetRightLimit(inches == -1.0 ? -1 : InchesToUnitsX(inches)));
}

int CPage::SetBottomLimit(int units)
{
    const int old = m_state.bottom;
    if (units > 0)
        m_state.bottom = units;
    else if (units == -1)
        m_state.bottom = m_state.pageBottom;
    return old;
}

double CPage::SetBottomLimit(double inches)
{
    // As with the right limit, -1 is passed on unconverted so that it still means the page's own
    // bottom.
    return UnitsToInchesY(SetBottomLimit(inches == -1.0 ? -1 : InchesToUnitsY(inches)));
}

int CPage::GetNextColumn(bool plusMaxChar) const
{
    // The widest character belongs to the font of the last text that was not empty, and serves as
    // a gap before the next column.
    return m_lastRight + (plusMaxChar ? m_maxCharWidth : 0);
}

double CPage::GetNextColumnInches(bool plusMaxChar) const
{
    return UnitsToInchesX(GetNextColumn(plusMaxChar));
}

// --- Texts ------------------------------------------------------------------------------------

PrintState CPage::TextState(const CPrintRect& rect, const wxString& text, int flags, int size) const
{
    // Starts from the whole current state, so font, colour and centring offset travel with the
    // text; the rectangle replaces the limits.
    PrintState state = m_state;
    state.left = rect.left;
    state.top = rect.top;
    state.right = rect.right;
    state.bottom = rect.bottom;
    state.text = text;
    if (flags != printtext::kKeepFlags)
        state.textFlags = flags;
    // A size of zero or less means the current point size.
    if (size > 0)
        state.pointSize = size;
    return state;
}

CPrintRect CPage::DrawTextIn(const CPrintRect& rect, const wxString& text, int flags, int size, int fillFlags,
                             long long colour)
{
    // Everything set below is undone on return. The rectangle taken is returned by value, and the
    // two page fields set here lie outside the state, so they outlast it.
    CStateCopy copy(m_state);
    m_state = TextState(rect, text, flags, size);
    if (fillFlags >= 0)
        m_state.fillFlags = fillFlags;
    // The colour is wider than 32 bits so that a negative value can mean "keep" while every 32-bit
    // colour can still be passed.
    if (colour >= 0)
        m_state.textColour = static_cast<uint32_t>(colour);
    CPrintRect taken;
    // Nothing is sent to the printer here. At 12 points and 720 pixels per inch in text mode the
    // empty line is 120 units high and has no width, so the next column is the text's own left
    // edge.
    if (text.empty())
    {
        // An empty text still takes its line.
        taken = {rect.left, rect.top, rect.left, rect.top + InchesToUnitsY(m_state.pointSize / 72.0)};
    }
    else
    {
        m_printer.DrawText(m_state, m_lineSpacing);
        taken = m_state.measured;
        // The printer gives a width in device pixels, but the mapping converts positions. Adding
        // the width to the device position of logical 0 and converting the sum back cancels the
        // mapping's origin and leaves the width in page units.
        const panlark::CPrintMapping& mapping = m_printer.GetMapping();
        m_maxCharWidth =
            mapping.ToLogicalX(mapping.ToDeviceX(0) + m_printer.MaxCharWidth(m_printer.FontOf(m_state)));
    }
    m_lastRight = taken.right;
    return taken;
}

CPrintRect CPage::MeasureTextIn(const CPrintRect& rect, const wxString& text, int flags, int size)
{
    // Draws nothing and leaves the page's state and the end of the last text alone, so measuring
    // between two prints does not disturb PrintAdvance.
    return m_printer.MeasureText(TextState(rect, text, flags, size));
}

int CPage::NextRow(int bottom, int size) const
{
    // Spacing of 1 or less adds nothing, so the next row never rises above the bottom of the text
    // just drawn.
    if (m_lineSpacing <= 1.0)
        return bottom;
    // Adds just the part beyond single spacing: a 12 point line of 120 units at spacing 1.5 puts
    // the next row 60 units below the bottom.
    const int line = InchesToUnitsY((size > 0 ? size : m_state.pointSize) / 72.0);
    return bottom + static_cast<int>(line * (m_lineSpacing - 1.0));
}

int CPage::TextAt(const CPrintRect& rect, const wxString& text, int flags, int size)
{
    return NextRow(DrawTextIn(rect, text, flags, size).bottom, size);
}

int CPage::Print(int row, int column, const wxString& text, int flags, int size)
{
    // A text that would start beyond a limit is not drawn, and the row comes back unchanged; one
    // that starts exactly on the limit is still drawn.
    if (column > m_state.right || row > m_state.bottom)
        return row;
    return TextAt({column, row, m_state.right, m_state.bottom}, text, flags, size);
}

double CPage::Print(double row, double column, const wxString& text, int flags, int size)
{
    const int rowUnits = InchesToUnitsY(row);
    const int next = Print(rowUnits, InchesToUnitsX(column), text, flags, size);
    // An unchanged row returns the caller's own number, since converting to units and back could
    // move it up a little with each call.
    return next == rowUnits ? row : UnitsToInchesY(next);
}

int CPage::PrintAdvance(int row, int& column, const wxString& text, int flags, int size)
{
    // Print makes the same test, but without it here the column would take the end of an earlier
    // text when nothing is drawn.
    if (column > m_state.right || row > m_state.bottom)
        return row;
    const int next = Print(row, column, text, flags, size);
    column = m_lastRight;
    return next;
}

double CPage::PrintAdvance(double row, double& column, const wxString& text, int flags, int size)
{
    int columnUnits = InchesToUnitsX(column);
    const int rowUnits = InchesToUnitsY(row);
    const int next = PrintAdvance(rowUnits, columnUnits, text, flags, size);
    // An unchanged row leaves the column alone as well, so neither value picks up a rounding loss.
    if (next == rowUnits)
        return row;
    column = UnitsToInchesX(columnUnits);
    return UnitsToInchesY(next);
}

int CPage::PrintValue(int row, int column, double value, int flags, int size)
{
    // With no formatter set there is no text to print, and the row stays where it was.
    return m_formatter ? Print(row, column, m_formatter(value), flags, size) : row;
}

double CPage::PrintValue(double row, double column, double value, int flags, int size)
{
    return m_formatter ? Print(row, column, m_formatter(value), flags, size) : row;
}

int CPage::PrintInRect(const CPrintRect& rect, const wxString& text, int flags, int size)
{
    // Just the starting corner is tested against the page limits; the right and bottom edges are
    // used as given.
    if (rect.left > m_state.right || rect.top > m_state.bottom)
        return rect.top;
    return TextAt(rect, text, flags, size);
}

double CPage::PrintInRect(double top, double left, double bottom, double right, const wxString& text,
                          int flags, int size)
{
    const CPrintRect rect{InchesToUnitsX(left), InchesToUnitsY(top), InchesToUnitsX(right),
                          InchesToUnitsY(bottom)};
    const int next = PrintInRect(rect, text, flags, size);
    // Compared in units but answered in inches: the caller's own top is returned when the row did
    // not move.
    return next == rect.top ? top : UnitsToInchesY(next);
}

int CPage::PrintValueInRect(const CPrintRect& rect, double value, int flags, int size)
{
    return m_formatter ? PrintInRect(rect, m_formatter(value), flags, size) : rect.top;
}

int CPage::PrintRotated(const CPrintRect& rect, const wxString& text, int angle, int flags, int size)
{
    // The angle is a field of the printer, not of the state, so the copy in DrawTextIn does not
    // restore it. It must be set back to 0 here or later texts would be turned too.
    m_printer.m_escapement = angle;
    const int next = PrintInRect(rect, text, flags, size);
    m_printer.m_escapement = 0;
    return next;
}

double CPage::PrintRotated(double top, double left, double bottom, double right, const wxString& text,
                           int angle, int flags, int size)
{
    m_printer.m_escapement = angle;
    // Uses the inches overload of PrintInRect rather than the unit version of this method, so that
    // an unmoved top comes back exactly as passed.
    const double next = PrintInRect(top, left, bottom, right, text, flags, size);
    m_printer.m_escapement = 0;
    return next;
}

// --- Texts in a region ------------------------------------------------------------------------

namespace
{

// A region clips what is drawn in it.
int Clipped(int flags, const PrintState& state)
{
    // The keep marker is replaced by the state's flags before the bit is cleared; masking the
    // marker itself could make it some other set of flags.
    return (flags == printtext::kKeepFlags ? state.textFlags : flags) & ~printtext::kNoClip;
}

} // namespace

int CPage::PrintInRegion(CPrintRegion& region, int row, int column, const wxString& text, int flags, int size)
{
    // Row and column count from the region's inner corner, while the text may run to its outer
    // right and bottom edges. The page limits play no part.
    const CPrintRect rect{region.InnerLeft() + column, region.InnerTop() + row, region.Right(),
                          region.Bottom()};
    if (rect.left > rect.right || rect.top > rect.bottom)
        return 0;
    // Unlike Print, the result is the height the text took, without extra line spacing: a text
    // from row 50 whose bottom lies 120 units lower returns 120, not 170. Callers add it to their
    // row.
    return DrawTextIn(rect, text, Clipped(flags, m_state), size).bottom - rect.top;
}

double CPage::PrintInRegion(CPrintRegion& region, double row, double column, const wxString& text, int flags,
                            int size)
{
    return UnitsToInchesY(
        PrintInRegion(region, InchesToUnitsY(row), InchesToUnitsX(column), text, flags, size));
}

int CPage::PrintValueInRegion(CPrintRegion& region, int row, int column, double value, int flags, int size)
{
    // Here 0 means no height used, which matches the result of a text that does not fit.
    return m_formatter ? PrintInRegion(region, row, column, m_formatter(value), flags, size) : 0;
}

int CPage::PrintInRegionRect(CPrintRegion& region, const CPrintRect& rect, const wxString& text, int flags,
                             int size)
{
    // The rectangle is cut at the region's right and bottom. With an inner left of 100 and a right
    // edge of 300, a rectangle from 50 to 400 becomes 150 to 300.
    const CPrintRect inRegion{region.InnerLeft() + rect.left, region.InnerTop() + rect.top,
                              std::min(region.InnerLeft() + rect.right, region.Right()),
                              std::min(region.InnerTop() + rect.bottom, region.Bottom())};
    // A rectangle that begins beyond the region is left with its edges crossed after the cut, and
    // nothing is drawn.
    if (inRegion.left > inRegion.right || inRegion.top > inRegion.bottom)
        return 0;
    return DrawTextIn(inRegion, text, Clipped(flags, m_state), size).bottom - inRegion.top;
}

// --- Lines, boxes, check boxes, pictures ------------------------------------------------------

CPrintRect CPage::Shifted(const CPrintRect& rect) const
{
    // Moves across the page only. Lines, boxes, fills and pictures need this because they are
    // passed as plain coordinates; a text hands its offset to the printer inside its state.
    return {rect.left + m_state.offsetX, rect.top, rect.right + m_state.offsetX, rect.bottom};
}

void CPage::DrawLineUnits(int x1, int y1, int x2, int y2, int penWidth, panlark::EPrintPen pen,
                          const CPrintRect* clip)
{
    // The clip has to move with the line, or on a centred page it would cut the line at the place
    // it was moved from.
    const CPrintRect shiftedClip = clip ? Shifted(*clip) : CPrintRect();
    m_printer.DrawLine(x1 + m_state.offsetX, y1, x2 + m_state.offsetX, y2, penWidth, pen, m_state.textColour,
                       clip ? &shiftedClip : nullptr);
}

void CPage::DrawBoxUnits(const CPrintRect& rect, int penWidth, int fillFlags, panlark::EPrintPen pen,
                         const CPrintRect* clip)
{
    const CPrintRect shiftedClip = clip ? Shifted(*clip) : CPrintRect();
    m_printer.DrawBox(Shifted(rect), penWidth, fillFlags, pen, m_state.textColour,
                      clip ? &shiftedClip : nullptr);
}

void CPage::FillRectUnits(const CPrintRect& rect, int fillFlags)
{
    m_printer.FillRect(Shifted(rect), fillFlags);
}

void CPage::Line(int top, int left, int bottom, int right, int penWidth, int penFlags)
{
    // The order changes here: the public methods take top, left, bottom, right, the drawing method
    // x before y.
    DrawLineUnits(left, top, right, bottom, penWidth, panlark::LinePenOf(penFlags));
}

void CPage::Line(double top, double left, double bottom, double right, int penWidth, int penFlags)
{
    Line(InchesToUnitsY(top), InchesToUnitsX(left), InchesToUnitsY(bottom), InchesToUnitsX(right), penWidth,
         penFlags);
}

void CPage::LineInRegion(CPrintRegion& region, int top, int left, int bottom, int right, int penWidth,
                         int penFlags)
{
    // The ends count from the inner corner but the clip is the region's whole rectangle, so a line
    // may reach into the margin between the two.
    const CPrintRect clip = region.Rect();
    DrawLineUnits(region.InnerLeft() + left, region.InnerTop() + top, region.InnerLeft() + right,
                  region.InnerTop() + bottom, penWidth, panlark::LinePenOf(penFlags), &clip);
}

void CPage::Box(const CPrintRect& rect, int penWidth, int fillFlags, int penFlags)
{
    DrawBoxUnits(rect, penWidth, fillFlags, panlark::BoxPenOf(penFlags));
}

void CPage::Box(double top, double left, double bottom, double right, int penWidth, int fillFlags,
                int penFlags)
{
    Box({InchesToUnitsX(left), InchesToUnitsY(top), InchesToUnitsX(right), InchesToUnitsY(bottom)}, penWidth,
        fillFlags, penFlags);
}

void CPage::BoxInRegion(CPrintRegion& region, const CPrintRect& rect, int penWidth, int fillFlags,
                        int penFlags)
{
    // The box keeps its full size and is clipped. Cutting its rectangle, as is done for texts,
    // would draw an edge along the region's border where the box really goes on.
    const CPrintRect clip = region.Rect();
    DrawBoxUnits({region.InnerLeft() + rect.left, region.InnerTop() + rect.top,
                  region.InnerLeft() + rect.right, region.InnerTop() + rect.bottom},
                 penWidth, fillFlags, panlark::BoxPenOf(penFlags), &clip);
}

void CPage::CheckBox(int row, int column, const wxString& label, bool checked, bool boxFirst, int fillFlags,
                     int flags, int size)
{
    // The -1 leaves the label with the fill of the current state.
    CheckBoxAt(row, column, label, checked, boxFirst, fillFlags, flags, size, -1);
}

void CPage::CheckBox(double row, double column, const wxString& label, bool checked, bool boxFirst,
                     int fillFlags, int flags, int size)
{
    CheckBox(InchesToUnitsY(row), InchesToUnitsX(column), label, checked, boxFirst, fillFlags, flags, size);
}

void CPage::CheckBoxInRegion(CPrintRegion& region, int row, int column, const wxString& label, bool checked,
                             bool boxFirst, int flags, int size)
{
    // The keep marker is resolved first, because another flag may be added to it. In a region with
    // a fill the label is drawn over that same fill, passed on as the label's own.
    const int labelFlags =
        (flags == printtext::kKeepFlags ? m_state.textFlags : flags) |
        (panlark::FillOf(region.FillFlags()) != panlark::EPrintFill::Hollow ? printtext::kFillBehind : 0);
    CheckBoxAt(region.InnerTop() + row, region.InnerLeft() + column, label, checked, boxFirst, 0, labelFlags,
               size, region.FillFlags());
}

void CPage::CheckBoxAt(int row, int column, const wxString& label, bool checked, bool boxFirst, int fillFlags,
                       int flags, int size, int labelFill)
{
    const int points = size > 0 ? size : m_state.pointSize;
    // The box is as high and wide as the point size, measured separately for each direction
    // because in anisotropic mode a unit across and a unit down differ in length.
    const int sideX = InchesToUnitsX(points / 72.0);
    const int sideY = InchesToUnitsY(points / 72.0);
    // At 12 points and 720 pixels per inch in text mode the side is 120 and the gap 60, so a label
    // after a box at column 0 starts at 180.
    const int gap = sideX / 2;
    int boxLeft = column;
    // With the label first, it must be drawn before the box can be placed, since the box stands a
    // gap to the right of where the label ended. In both orders GetNextColumn afterwards gives the
    // end of the label, not of the box.
    if (boxFirst)
        DrawTextIn({column + sideX + gap, row, m_state.right, m_state.bottom}, label, flags, size, labelFill);
    else
        boxLeft =
            DrawTextIn({column, row, m_state.right, m_state.bottom}, label, flags, size, labelFill).right +
            gap;
    const CPrintRect square{boxLeft, row, boxLeft + sideX, row + sideY};
    // A checked box shows its fill when it has one and a cross otherwise; an unchecked box ignores
    // the fill it was given.
    const bool filled = checked && panlark::FillOf(fillFlags) != panlark::EPrintFill::Hollow;
    DrawBoxUnits(square, 1, filled ? fillFlags : 0, panlark::EPrintPen::Solid);
    if (checked && !filled)
    {
        DrawLineUnits(square.left, square.top, square.right, square.bottom, 1, panlark::EPrintPen::Solid);
        DrawLineUnits(square.left, square.bottom, square.right, square.top, 1, panlark::EPrintPen::Solid);
    }
}

void CPage::PrintPicture(const wxString& path, const CPrintRect& rect)
{
    m_printer.DrawPicture(path, Shifted(rect));
}

void CPage::PrintPicture(const wxString& path, double top, double left, double bottom, double right)
{
    PrintPicture(path,
                 {InchesToUnitsX(left), InchesToUnitsY(top), InchesToUnitsX(right), InchesToUnitsY(bottom)});
}

// --- Regions and tables -----------------------------------------------------------------------

CPrintRegion* CPage::AddRegion(int top, int left, int bottom, int right, int fillFlags)
{
    auto region = std::make_unique<CPrintRegion>(*this);
    // A region that cannot be created is dropped at once and the caller gets null.
    if (!region->Create(top, left, bottom, right, fillFlags))
        return nullptr;
    m_regions.push_back(std::move(region));
    // The page owns the region and the caller just borrows it. The pointer stays good when more
    // regions are added, because the list moves its owners and not the regions.
    return m_regions.back().get();
}

CPrintRegion* CPage::CreateRegion(int top, int left, int bottom, int right, int fillFlags)
{
    return AddRegion(top, left, bottom, right, fillFlags);
}

CPrintRegion* CPage::CreateRegion(double top, double left, double bottom, double right, int fillFlags)
{
    return AddRegion(InchesToUnitsY(top), InchesToUnitsX(left), InchesToUnitsY(bottom), InchesToUnitsX(right),
                     fillFlags);
}

CPrintRegion* CPage::CreateRegion(CPrintRegion& outer, int top, int left, int bottom, int right,
                                  int fillFlags)
{
    // An inner region is placed from the outer one's inner corner and cut at its right and bottom
    // edges. The result is an ordinary region of the page, with no tie to the outer one.
    return AddRegion(outer.InnerTop() + top, outer.InnerLeft() + left,
                     std::min(outer.InnerTop() + bottom, outer.Bottom()),
                     std::min(outer.InnerLeft() + right, outer.Right()), fillFlags);
}

CPrintRegion* CPage::CreateRegion(CPrintRegion& outer, double top, double left, double bottom, double right,
                                  int fillFlags)
{
    return CreateRegion(outer, InchesToUnitsY(top), InchesToUnitsX(left), InchesToUnitsY(bottom),
                        InchesToUnitsX(right), fillFlags);
}

void CPage::CreateTable(PrintTableDef& def)
{
    if (def.noHeading)
        def.headingRows = 0;
    // Keeps the loop over the column widths within the definition's fixed number of columns; a
    // count of 0 becomes 1. The corrected count stays in the caller's definition.
    def.columns = std::clamp(def.columns, 1, PrintTableDef::kMaxColumns);
    const auto x = [&](double value)
    { return def.inInches ? InchesToUnitsX(value) : static_cast<int>(value); };
    const int top = def.inInches ? InchesToUnitsY(def.top) : static_cast<int>(def.top);
    const int left = x(def.left);
    const int right = x(def.right);
    // A table wider than the current right limit is not made, and the definition's table and
    // bottom stay as they were.
    if (right > m_state.right)
        return;
    std::vector<int> widths;
    for (int c = 0; c < def.columns; ++c)
        widths.push_back(x(def.column[static_cast<size_t>(c)].width));
    // The definition owns the table, so a second call with the same definition replaces the first
    // table.
    def.table = std::make_unique<CPrintTable>(*this, def, top, left, right, std::move(widths));
    def.table->Draw();
    // The bottom is known only after drawing, and is given in the measure the definition uses, so
    // the caller can place what follows with it.
    def.bottom = def.inInches ? UnitsToInchesY(def.table->Bottom()) : def.table->Bottom();
}

int CPage::PrintTableCell(PrintTableDef& def, int row, int column, const wxString& text, int size, int flags)
{
    // Without a table, because CreateTable was not called or turned it down, nothing is printed
    // and the result is 0.
    if (!def.table)
        return 0;
    return def.noGrid ? def.table->PrintCellNoGrid(row, column, text, size, flags)
                      : def.table->PrintCell(row, column, text, size, flags);
}
