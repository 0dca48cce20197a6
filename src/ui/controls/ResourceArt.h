#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <vector>

// The program's pictures: icons, the recipe cards, the toolbar strip and the button bitmaps. They
// are drawn by the program itself the first time they are asked for and keep the bitmap ids the
// windows refer to them by.
namespace panlark
{

namespace bmp
{
inline constexpr int ExpandShowPages = 415; // the expand button while the pages are expanded
inline constexpr int ExpandShowList = 416;  // ... and in the normal layout
inline constexpr int ToolbarNormal = 250;   // eleven 32 x 32 images side by side
inline constexpr int ToolbarHot = 205;
inline constexpr int ToolbarDisabled = 206;
inline constexpr int ProgramIcon = 337;
inline constexpr int Splash = 450;     // 620 x 400 on the colour RGB(255, 255, 239), which is cut away
inline constexpr int About = 485;      // the about box's picture, 96 x 96
inline constexpr int DidYouKnow = 343; // the light bulb of the tips, 32 x 32
// The shopping page's buttons, 70 x 20: combine while down, and otherwise; clear.
inline constexpr int CombineDown = 414;
inline constexpr int CombineUp = 381;
inline constexpr int ClearList = 413;
// The meal calendar's shopping-list button, 16 x 16: the shopping item of the small list.
inline constexpr int ShoppingFromPlan = 356;
} // namespace bmp

// The bitmaps of the shared image lists, in list order: 32 x 32 (the shortcut bar), 16 x 16 (the
// recipe cards 0 to 6, the same with a check mark 7 to 13, heading 14, unlinked 15, linked 16,
// shopping item 17, shopping item of the clicked recipe 18) and the recipe tabs' 16 x 16 images.
const std::vector<int>& LargeImageIds();
const std::vector<int>& SmallImageIds();
const std::vector<int>& TabImageIds();
// The rating pictures, 52 x 16: image n shows n stars (0 to 5).
const std::vector<int>& RatingImageIds();

// The bitmap with that id; an invalid bitmap when there is none.
wxBitmap ResourceBitmap(int id);

// The program's icon in the sizes the desktop asks for.
wxIconBundle ProgramIcons();

} // namespace panlark
