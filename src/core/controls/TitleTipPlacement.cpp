/*
 * Works out where a tip with an item's full text goes when the item cuts it off, keeping it
 * between the parent's left edge and the screen margin.
 */
#include "core/controls/TitleTipPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace panlark
{

namespace
{

constexpr int kScreenMargin = 8;

} // namespace

std::optional<TitleTipPlacement> PlaceTitleTip(const TitleTipRequest& request,
                                               const std::function<int(int width)>& wrappedHeight)
{
    const Edges& item = request.item;
    if (item.IsEmpty())
        return std::nullopt;

    Edges text;
    text.left = item.left + request.xOffset - 1;
    text.top = item.top + 2;
    text.right = text.left + request.textWidth + request.xOffset;
    text.bottom = text.top + request.textHeight;
    // With an item from 100 to 200, offset 4 and text width 120, the text runs from 103 to 227.
    // That passes 196, so a tip is needed.
    if (text.right <= item.right - request.xOffset)
        return std::nullopt;

    if (request.maxChars > 0)
        text.right =
            text.left + std::min(text.Width(), std::abs(request.averageCharWidth * request.maxChars));

    const int screenRight = request.screenWidth - kScreenMargin;
    const int parentLeft = request.parentClientLeft;
    if (text.right > screenRight)
    {
        // With limit 1016 and parent edge 850, text from 900 to 1100 is 84 over but can move only
        // 50. It then spans 850 to 1050 and is clipped at 1016.
        const int shift = std::clamp(text.right - screenRight, 0, std::max(0, text.left - parentLeft));
        text.left -= shift;
        text.right = std::min(text.right - shift, screenRight);
    }
    if (text.left < parentLeft)
    {
        const int shift = std::clamp(parentLeft - text.left, 0, std::max(0, screenRight - text.right));
        text.right += shift;
        text.left = std::max(text.left + shift, parentLeft);
    }

    // The height is asked for last, because wrapping depends on the final width.
    const int height = wrappedHeight ? wrappedHeight(text.Width()) : request.textHeight;
    text.bottom = std::min(text.top + height, request.screenHeight - kScreenMargin);

    TitleTipPlacement placement;
    placement.text = text;
    placement.window = {text.left - 3, text.top - 1, text.right, text.bottom};
    return placement;
}

} // namespace panlark
