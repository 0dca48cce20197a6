#pragma once

#include <functional>
#include <optional>

namespace panlark
{

// A rectangle by its edges, in pixels; right and bottom lie just outside it.
struct Edges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Edges&, const Edges&) = default;
};

// What the title tip is asked to show, all in screen pixels.
struct TitleTipRequest
{
    Edges item;        // the item whose text may be cut off
    int textWidth = 0; // its text with a space either side, in one line
    int textHeight = 0;
    int xOffset = 0;  // where the item's text starts in it
    int maxChars = 0; // above 0: the tip is at most this many average characters wide
    int averageCharWidth = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int parentClientLeft = 0; // the left edge of the parent's client area
};

struct TitleTipPlacement
{
    Edges text;   // where the text is drawn
    Edges window; // the tip: the text's rectangle, 3 more to the left and 1 higher
};

// Where the tip goes; nothing when the item is empty or its text fits (the text would end left of
// the item's right edge less the offset). A tip passing the right screen edge (less 8) moves left,
// one left of the parent moves right, each as far as the other edge allows, then it is clipped;
// its height is the text's wrapped to the tip's width (wrappedHeight; the one-line height when
// none is given), at most to the bottom screen edge less 8.
std::optional<TitleTipPlacement> PlaceTitleTip(const TitleTipRequest& request,
                                               const std::function<int(int width)>& wrappedHeight = {});

} // namespace panlark
