/*
 * Computes button colours and picks between two images from its arguments alone, with no state
 * kept between calls.
 */
#include "core/controls/ButtonRules.h"

#include <algorithm>

namespace panlark
{

Rgb ShiftRgb(Rgb colour, int amount)
{
    const int channels[3] = {colour.red, colour.green, colour.blue};
    int shift = amount;
    // The channel with the least room decides the shift for all three: (250, 100, 0) moved by 20
    // is cut to 5 and gives (255, 105, 5).
    for (int channel : channels)
    {
        if (amount > 0)
            shift = std::min(shift, 255 - channel);
        else
            shift = std::max(shift, -channel);
    }
    return Rgb{static_cast<unsigned char>(colour.red + shift),
               static_cast<unsigned char>(colour.green + shift),
               static_cast<unsigned char>(colour.blue + shift)};
}

Rgb GreyRgb(Rgb colour)
{
    const auto grey =
        static_cast<unsigned char>(0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue);
    return Rgb{grey, grey, grey};
}

Rgb DarkerRgb(Rgb colour)
{
    // Truncates after the subtraction, so 255 gives 191.25 and then 191.
    auto darker = [](unsigned char c) { return static_cast<unsigned char>(c - c * 0.25); };
    return Rgb{darker(colour.red), darker(colour.green), darker(colour.blue)};
}

bool ShowsFirstImage(bool pressed, bool hovered, bool checkBoxMode, bool hasSecondImage)
{
    if (pressed || (hovered && !checkBoxMode))
        return true;
    return !hasSecondImage;
}

} // namespace panlark
