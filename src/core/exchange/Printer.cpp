/*
 * Turns fill and pen flags into styles, converts between page units and device pixels, and lays
 * out and draws texts. MeasureText and DrawText take the same path: Place shifts and maps the
 * state's rectangle, LayoutText breaks and aligns the lines in pixels, and Taken turns the space
 * they fill back into page units. A measured text therefore matches the drawn one as long as
 * state, mapping and escapement stay the same. Only DrawText writes its result into the state.
 */
#include "core/exchange/Printer.h"

#include <wx/arrstr.h>

#include <algorithm>

namespace panlark
{

// The bits are tested from the lowest up, so flags of 6 give light gray, not dark gray.
EPrintFill FillOf(int fillFlags)
{
    if (fillFlags & printfill::kGray)
        return EPrintFill::Gray;
    if (fillFlags & printfill::kLightGray)
        return EPrintFill::LightGray;
    if (fillFlags & printfill::kDarkGray)
        return EPrintFill::DarkGray;
    if (fillFlags & printfill::kBlack)
        return EPrintFill::Black;
    return EPrintFill::Hollow;
}

EPrintPen BoxPenOf(int penFlags)
{
    if (penFlags & printpen::kDashed)
        return EPrintPen::Dashed;
    if (penFlags & printpen::kDotted)
        return EPrintPen::Dotted;
    return EPrintPen::Solid;
}

// The box styles go first: 0x11 is dotted although its dash-dot bit is set, and 0x30 is dash-dot.
EPrintPen LinePenOf(int penFlags)
{
    const EPrintPen boxPen = BoxPenOf(penFlags);
    if (boxPen != EPrintPen::Solid)
        return boxPen;
    if (penFlags & printpen::kDashDot)
        return EPrintPen::DashDot;
    if (penFlags & printpen::kDashDotDot)
        return EPrintPen::DashDotDot;
    return EPrintPen::Solid;
}

// The window is 1000 x 1000 units; 64-bit products keep large pages exact.
int CPrintMapping::ToDeviceX(int x) const
{
    // viewport.right is an extent, not an edge: with left 100 and right 5000, x = 500 becomes 100
    // + 2500 = 2600.
    return mode == kMapAnisotropic ? viewport.left + static_cast<int>(int64_t{x} * viewport.right / 1000) : x;
}

int CPrintMapping::ToDeviceY(int y) const
{
    return mode == kMapAnisotropic ? viewport.top + static_cast<int>(int64_t{y} * viewport.bottom / 1000) : y;
}

int CPrintMapping::ToLogicalX(int x) const
{
    // An extent of 0 cannot be divided by, so the value is returned unconverted.
    if (mode != kMapAnisotropic || viewport.right == 0)
        return x;
    // Both directions truncate, so a round trip can lose a unit: with left 0 and extent 1500, 1
    // becomes pixel 1, which comes back as 0.
    return static_cast<int>(int64_t{x - viewport.left} * 1000 / viewport.right);
}

int CPrintMapping::ToLogicalY(int y) const
{
    if (mode != kMapAnisotropic || viewport.bottom == 0)
        return y;
    return static_cast<int>(int64_t{y - viewport.top} * 1000 / viewport.bottom);
}

CPrintRect CPrintMapping::ToDevice(const CPrintRect& rect) const
{
    // Each edge is converted by itself, so rectangles that share an edge in page units still share
    // it in pixels.
    return {ToDeviceX(rect.left), ToDeviceY(rect.top), ToDeviceX(rect.right), ToDeviceY(rect.bottom)};
}

CPrintRect CPrintMapping::ToLogical(const CPrintRect& rect) const
{
    return {ToLogicalX(rect.left), ToLogicalY(rect.top), ToLogicalX(rect.right), ToLogicalY(rect.bottom)};
}

} // namespace panlark

namespace
{

using panlark::CPrintLine;
using panlark::CPrintRect;
namespace printtext = panlark::printtext;

// Tabs go to the next stop of eight characters when expanded; otherwise they count as a blank.
wxString WithTabs(const wxString& text, bool expand)
{
    if (!text.Contains('\t'))
        return text;
    wxString result;
    for (wxUniChar c : text)
    {
        if (c != '\t')
            result += c;
        else if (!expand)
            result += ' ';
        else
        {
            // Columns count from the last line break, so the caller must have turned other line
            // ends into '\n'. The loop adds at least one blank: a tab after 2 characters adds 6,
            // one after 8 adds 8.
            const size_t lineStart = result.rfind('\n') == wxString::npos ? 0 : result.rfind('\n') + 1;
            do
                result += ' ';
            while ((result.length() - lineStart) % 8 != 0);
        }
    }
    return result;
}

} // namespace

panlark::CPrintFont CPrinter::FontOf(const PrintState& state) const
{
    panlark::CPrintFont font;
    font.face = state.fontFace;
    font.pointSize = state.pointSize;
    font.bold = state.textFlags & printtext::kBold;
    font.italic = state.textFlags & printtext::kItalic;
    font.underline = state.textFlags & printtext::kUnderline;
    font.strikeOut = state.textFlags & printtext::kStrikeOut;
    font.escapement = m_escapement;
    return font;
}

std::vector<CPrintLine> CPrinter::LayoutText(const PrintState& state, CPrintRect& rect)
{
    const panlark::CPrintFont font = FontOf(state);
    const int flags = state.textFlags;
    // Text at an angle is kept on one line, whatever its flags.
    const bool singleLine = (flags & printtext::kSingleLine) || m_escapement != 0;
    const bool sizeToText = state.right == 0 && state.bottom == 0;
    // A width of 0 turns wrapping off below, as the rectangle is yet to be sized from the lines.
    const int maxWidth = sizeToText ? 0 : rect.Width();

    wxString text = state.text;
    // CR LF is replaced before lone CRs; the other way round, each would become two line breaks.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    text = WithTabs(text, flags & printtext::kExpandTabs);
    if (singleLine)
        text.Replace("\n", " ");

    std::vector<CPrintLine> lines;
    // One height serves all lines, so they are evenly spaced and an empty line takes as much room
    // as a full one.
    const int lineHeight = MeasureLine(font, "Ag").height;
    auto add = [&](const wxString& line) { lines.push_back({0, 0, MeasureLine(font, line).width, line}); };
    // The '\0' switches off wxSplit's escape character, so backslashes in the text are kept.
    for (const wxString& paragraph : wxSplit(text, '\n', '\0'))
    {
        if (singleLine || maxWidth <= 0)
        {
            add(paragraph);
            continue;
        }
        // Words are kept whole: a line breaks at the last blank that lets it fit.
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0'))
        {
            const wxString longer = line.empty() ? word : line + " " + word;
            // Without the test for an empty line, a first word wider than the rectangle would put
            // an empty line before itself.
            if (!line.empty() && MeasureLine(font, longer).width > maxWidth)
            {
                add(line);
                line = word;
            }
            else
                line = longer;
        }
        add(line);
    }

    int widest = 0;
    for (const CPrintLine& line : lines)
        widest = std::max(widest, line.width);
    const int height = lineHeight * static_cast<int>(lines.size());
    // Done before the alignment below, which then centres or right-aligns shorter lines against
    // the widest one.
    if (sizeToText)
    {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
    }
    int y = rect.top;
    // A 16 pixel line in a 40 pixel rectangle starts 12 down; one taller than the rectangle starts
    // above it.
    if (singleLine && (flags & printtext::kVCentre))
        y += (rect.Height() - lineHeight) / 2;
    for (CPrintLine& line : lines)
    {
        if (flags & printtext::kCentre)
            line.x = rect.left + (rect.Width() - line.width) / 2;
        else if (flags & printtext::kRight)
            line.x = rect.right - line.width;
        else
            line.x = rect.left;
        line.y = y;
        y += lineHeight;
    }
    return lines;
}

std::vector<CPrintLine> CPrinter::Place(const PrintState& state, CPrintRect& device)
{
    CPrintRect rect{state.left + state.offsetX, state.top, state.right + state.offsetX, state.bottom};
    // Tested on the state, as LayoutText does, because the offset may already have made rect.right
    // non-zero.
    const bool sizeToText = state.right == 0 && state.bottom == 0;
    if (!sizeToText)
        rect.right = std::min(rect.right, state.pageRight - state.offsetX);
    device = GetMapping().ToDevice(rect);
    // The mapped right and bottom mean nothing here, so the rectangle shrinks to its top left
    // corner, from which LayoutText grows it.
    if (sizeToText)
    {
        device.right = device.left;
        device.bottom = device.top;
    }
    return LayoutText(state, device);
}

CPrintRect CPrinter::Taken(const PrintState& state, const std::vector<CPrintLine>& lines,
                           const CPrintRect& device)
{
    const int lineHeight = MeasureLine(FontOf(state), "Ag").height;
    CPrintRect taken{device.left, device.top, device.left, device.top};
    bool first = true;
    for (const CPrintLine& line : lines)
    {
        const CPrintRect box{line.x, line.y, line.x + line.width, line.y + lineHeight};
        // The first box replaces the starting corner instead of joining it; otherwise a centred
        // line would count the blank space to its left as taken.
        taken = first ? box
                      : CPrintRect{std::min(taken.left, box.left), std::min(taken.top, box.top),
                                   std::max(taken.right, box.right), std::max(taken.bottom, box.bottom)};
        first = false;
    }
    CPrintRect measured = GetMapping().ToLogical(taken);
    // Undoes the shift Place made, after the mapping back, since the offset is in page units.
    measured.left -= state.offsetX;
    measured.right -= state.offsetX;
    return measured;
}

CPrintRect CPrinter::MeasureText(const PrintState& state)
{
    if (state.text.empty())
        return {state.left, state.top, state.left, state.top};
    CPrintRect device;
    const std::vector<CPrintLine> lines = Place(state, device);
    return Taken(state, lines, device);
}

int CPrinter::DrawText(PrintState& state, double spacing)
{
    // An empty text ignores the spacing and leaves the state's measured values as the previous
    // text set them.
    if (state.text.empty())
        return 2 * state.pointSize;

    CPrintRect device;
    const std::vector<CPrintLine> lines = Place(state, device);
    uint32_t colour = state.textColour;
    if (state.textFlags & printtext::kFillBehind)
    {
        const panlark::EPrintFill fill = panlark::FillOf(state.fillFlags);
        if (fill == panlark::EPrintFill::DarkGray || fill == panlark::EPrintFill::Black)
            colour = 0xFFFFFF;
        // Painted before the lines, which it would otherwise cover. Place has already sized the
        // rectangle to the text where the state gave none.
        FillDeviceRect(device, state.fillFlags);
    }
    const panlark::CPrintFont font = FontOf(state);
    const bool clip = !(state.textFlags & printtext::kNoClip);
    for (const CPrintLine& line : lines)
        DrawTextLine(font, line, colour, clip ? &device : nullptr);

    state.measured = Taken(state, lines, device);
    state.lastRight = state.measured.right;
    state.lastHeight = state.measured.Height();
    // In points and truncated: 10 points at a spacing of 1.25 return 12. The height in page units
    // is in lastHeight.
    return static_cast<int>(state.pointSize * spacing);
}
