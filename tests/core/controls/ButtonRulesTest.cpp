#include "core/controls/ButtonRules.h"

#include <gtest/gtest.h>

namespace button_rules_test
{

using panlark::Rgb;

TEST(ButtonST, ShiftColorKeepsChannelDifferences)
{
    EXPECT_EQ(panlark::ShiftRgb({200, 50, 50}, 100), (Rgb{255, 105, 105}));
    EXPECT_EQ(panlark::ShiftRgb({200, 50, 50}, -100), (Rgb{150, 0, 0}));
    EXPECT_EQ(panlark::ShiftRgb({10, 20, 30}, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(panlark::ShiftRgb({255, 255, 255}, 255), (Rgb{255, 255, 255}));
    EXPECT_EQ(panlark::ShiftRgb({0, 0, 0}, 255), (Rgb{255, 255, 255}));
}

TEST(ButtonST, GreyAndDarkerCopies)
{
    EXPECT_EQ(panlark::GreyRgb({255, 0, 0}), (Rgb{76, 76, 76}));
    EXPECT_EQ(panlark::GreyRgb({255, 255, 255}), (Rgb{255, 255, 255}));
    EXPECT_EQ(panlark::DarkerRgb({200, 101, 3}), (Rgb{150, 75, 2}));
}

TEST(ButtonST, ImageChoice)
{
    // pressed, hovered, check-box mode, has a second image -> first image?
    EXPECT_TRUE(panlark::ShowsFirstImage(true, false, false, true));
    EXPECT_TRUE(panlark::ShowsFirstImage(false, true, false, true));
    EXPECT_FALSE(panlark::ShowsFirstImage(false, false, false, true));
    EXPECT_TRUE(panlark::ShowsFirstImage(false, false, false, false));
    // A check box: unchecked shows the second image even under the mouse; checked draws pressed.
    EXPECT_FALSE(panlark::ShowsFirstImage(false, true, true, true));
    EXPECT_TRUE(panlark::ShowsFirstImage(true, false, true, true));
}

} // namespace button_rules_test
