#pragma once

#include <wx/string.h>

#include <cstdint>

// The drawing state of the page-layout printing classes (CPage, CPrintRegion, CPrintTable over a
// CPrinter) and the values their operations take.
namespace panlark
{

// A rectangle of the page, in the page's units.
struct CPrintRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const CPrintRect&) const = default;
};

// Text flags. A flags argument of kKeepFlags keeps the current flags; the vertical centring acts on
// single lines only.
namespace printtext
{
inline constexpr int kBold = 0x1;
inline constexpr int kItalic = 0x2;
inline constexpr int kUnderline = 0x4;
inline constexpr int kStrikeOut = 0x8;
inline constexpr int kFillBehind = 0x10; // the rectangle is painted with the fill first
inline constexpr int kRight = 0x40;
inline constexpr int kCentre = 0x80; // wins over kRight
inline constexpr int kExpandTabs = 0x100;
inline constexpr int kSingleLine = 0x200; // else word-wrapped
inline constexpr int kNoClip = 0x400;
inline constexpr int kVCentre = 0x800;
inline constexpr int kDefault = 0x420; // no clipping, and 0x20, which nothing tests
inline constexpr int kKeepFlags = 0xFFFF;
} // namespace printtext

// Fill flags: the first matching bit wins, none is hollow.
namespace printfill
{
inline constexpr int kGray = 1;
inline constexpr int kLightGray = 2;
inline constexpr int kDarkGray = 4;
inline constexpr int kBlack = 8;
} // namespace printfill

// Pen flags: boxes know dashed and dotted, lines also the two dash-dot styles; none is solid.
namespace printpen
{
inline constexpr int kDotted = 1;
inline constexpr int kDashed = 2;
inline constexpr int kDashDot = 0x10;
inline constexpr int kDashDotDot = 0x20;
} // namespace printpen

enum class EPrintFill
{
    Hollow,
    Gray,
    LightGray,
    DarkGray,
    Black,
};
EPrintFill FillOf(int fillFlags);

enum class EPrintPen
{
    Solid,
    Dotted,
    Dashed,
    DashDot,
    DashDotDot,
};
// Tested in the order dashed, dotted, then (lines only) dash-dot and dash-dot-dot.
EPrintPen BoxPenOf(int penFlags);
EPrintPen LinePenOf(int penFlags);

// Mapping modes of a page: device pixels, or logical units of a 1000 x 1000 window stretched over
// the printable rectangle.
inline constexpr int kMapText = 1;
inline constexpr int kMapAnisotropic = 8;

// How the page's units become device pixels.
struct CPrintMapping
{
    int mode = kMapText;
    // Anisotropic: the device origin (left, top) and extent (right, bottom) of the 1000 x 1000
    // window.
    CPrintRect viewport;

    int ToDeviceX(int x) const;
    int ToDeviceY(int y) const;
    int ToLogicalX(int x) const;
    int ToLogicalY(int y) const;
    CPrintRect ToDevice(const CPrintRect& rect) const;
    CPrintRect ToLogical(const CPrintRect& rect) const;
};

// The font a text is drawn in.
struct CPrintFont
{
    wxString face;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0; // tenths of a degree
};

} // namespace panlark

// The page's drawing state: the current one, and the copies on the page's stack of saved states.
struct PrintState
{
    // The current rectangle; its right and bottom are also the limits where text may start.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int pointSize = 10;
    wxString text;
    int textFlags = panlark::printtext::kDefault;
    int fillFlags = 0;
    int penFlags = 0;
    wxString fontFace = "Arial";
    int pageRight = 0;
    int pageBottom = 0;
    // What the last text took: its right edge, its height and its rectangle (page units).
    int lastRight = 0;
    int lastHeight = 10;
    panlark::CPrintRect measured;
    // Added to every x on output, to centre the page on wide paper.
    int offsetX = 0;
    uint32_t textColour = 0; // 0xRRGGBB
};
