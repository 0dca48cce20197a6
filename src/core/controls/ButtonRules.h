#pragma once

#include "core/controls/Rgb.h"

// The drawing rules of the owner-drawn button that need no window: colour shifts, the generated
// grey and darker image copies, and which of its two images it shows.
namespace panlark
{

// Adds the same amount (-255..255) to red, green and blue, cut so that no channel leaves 0..255:
// the colour keeps the differences between its channels.
Rgb ShiftRgb(Rgb colour, int amount);

// The grey copy of a pixel: 0.299 red + 0.587 green + 0.114 blue, truncated.
Rgb GreyRgb(Rgb colour);
// The darker copy of a pixel: each channel less a quarter, truncated.
Rgb DarkerRgb(Rgb colour);

// The first image while pressed, or while hovered when not a check box; else the second one when
// there is one. So a check box shows its first image while checked and the second otherwise.
bool ShowsFirstImage(bool pressed, bool hovered, bool checkBoxMode, bool hasSecondImage);

} // namespace panlark
