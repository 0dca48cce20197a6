#include "core/app/TipsStringArray.h"

#include <gtest/gtest.h>

namespace tips_test
{

TEST(Tips, SeventeenTipsWithoutTheMarker)
{
    const CTipsStringArray tips("Panlark Online");
    ASSERT_EQ(tips.GetSize(), 17);
    EXPECT_EQ(tips.m_nTipCount, 17);
    EXPECT_EQ(tips.m_nFirstTipId, 5000);
    for (int i = 0; i < tips.GetSize(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(tips.GetAt(i).empty());
        EXPECT_NE(tips.GetAt(i), CTipsStringArray::LastTipMarker());
        EXPECT_FALSE(tips.GetAt(i).Contains("@SITENAME@"));
    }
    EXPECT_EQ(tips.GetAt(2), "The nutritional content of recipes needs to be set only once.");
    EXPECT_EQ(tips.GetAt(3),
              "Got some leftovers?  Let Panlark suggest what to make.  See \"Tools/Leftover Wizard\".");
    EXPECT_EQ(tips.GetAt(16),
              "Share a complete recipe box with anyone simply by zipping up the folder with the "
              "CRB file and the pictures subfolder");
    // The tips about the recipe web site name it as the settings do.
    for (int i : {0, 1, 7})
        EXPECT_TRUE(tips.GetAt(i).Contains("Panlark Online")) << i;
    EXPECT_TRUE(CTipsStringArray("Cook Club").GetAt(1).Contains("Cook Club"));
    EXPECT_EQ(tips.GetAt(17), "");
    EXPECT_EQ(tips.GetAt(-1), "");
}

TEST(Tips, TableEndsAtTheMarkerOrItsLastLine)
{
    EXPECT_EQ(CTipsStringArray("one\r\ntwo\n***LAST TIP***\nthree\n", "").GetSize(), 2);
    const CTipsStringArray unmarked("one\ntwo at @SITENAME@\n", "the site");
    ASSERT_EQ(unmarked.GetSize(), 2);
    EXPECT_EQ(unmarked.GetAt(1), "two at the site");
    EXPECT_EQ(CTipsStringArray("***LAST TIP***\n", "").GetSize(), 0);
}

TEST(Tips, StepsWrapAround)
{
    struct Case
    {
        int index;
        int next;
        int previous;
    };
    const Case cases[] = {
        {0, 1, 16},   // "<" on the first tip shows the last
        {5, 6, 4},    //
        {16, 0, 15},  // an opening after the last tip shows the first
        {-1, 0, 16},  // a stored index out of range (65535 read as 16 bits)
        {100, 0, 16}, // more tips than this program has
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(panlark::NextTipIndex(c.index, 17), c.next) << c.index;
        EXPECT_EQ(panlark::PreviousTipIndex(c.index, 17), c.previous) << c.index;
    }
    EXPECT_EQ(panlark::NextTipIndex(3, 0), 0) << "no tips";
    EXPECT_EQ(panlark::PreviousTipIndex(3, 0), 0) << "no tips";
}

} // namespace tips_test
