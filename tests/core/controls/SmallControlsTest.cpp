#include "core/app/AdjustedValue.h"
#include "core/controls/BarFill.h"
#include "core/controls/DBListBoxModel.h"
#include "core/controls/TitleTipPlacement.h"
#include "core/db/DbTestSupport.h"

#include <gtest/gtest.h>

namespace small_controls_test
{

using panlark::Edges;
using panlark::TitleTipRequest;

TEST(SmallControls, CompareAdjustedValues)
{
    struct Case
    {
        CAdjustedValue a;
        CAdjustedValue b;
        bool smaller;
    };
    const Case cases[] = {
        {{-2.25, 0}, {-1.5, 0}, true},  // adjusted -1.75 and -0.5
        {{-1.5, 0}, {-2.25, 0}, false}, //
        {{3, 0}, {3, 0}, false},        // equal is not smaller
        {{1, 0}, {2, 0}, true},         //
        {{-0.5, 0}, {0.25, 0}, false},  // -0.5 is adjusted to 0.5
        {{-2.25, 1}, {-1.5, 0}, false}, // a flag on either side
        {{-2.25, 0}, {-1.5, 1}, false}, //
        {{1, -1}, {2, 0}, false},       // any flag that is not 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareAdjustedValues(c.a, c.b), c.smaller)
            << c.a.value << "/" << c.a.flag << " < " << c.b.value << "/" << c.b.flag;
}

TEST(SmallControls, BarFillsItsFractionOfTheWidthLessThirty)
{
    struct Case
    {
        double minimum, maximum, value;
        int width;
        int fillRight;
        const char* text;
    };
    const Case cases[] = {
        {0, 200, 50, 230, 50, "25.0%"},    // a quarter of 230 - 30
        {0, 200, 200, 130, 100, "100.0%"}, //
        {0, 3, 1, 130, 33, "33.3%"},       // truncated
        {100, 200, 150, 130, 50, "50.0%"}, // the fraction counts from the minimum
        {0, 200, -20, 130, 0, "-10.0%"},   // below the range: no fill
        {5, 5, 5, 130, 0, "0.0%"},         // no range: no division by zero
        {0, 0, 0, 130, 0, "0.0%"},         //
    };
    for (const Case& c : cases)
    {
        const panlark::BarFill bar = panlark::ComputeBarFill(c.minimum, c.maximum, c.value, c.width);
        EXPECT_EQ(bar.fillRight, c.fillRight) << c.value << " of " << c.minimum << "-" << c.maximum;
        EXPECT_EQ(bar.percentText, c.text) << c.value << " of " << c.minimum << "-" << c.maximum;
    }
}

TEST(SmallControls, TitleTipShowsOnlyCutOffTextAndStaysOnScreen)
{
    TitleTipRequest request;
    request.item = {100, 50, 300, 70};
    request.textHeight = 16;
    request.xOffset = 4;
    request.screenWidth = 1280;
    request.screenHeight = 1024;

    // The text ends before the item's right edge less the offset: nothing is shown.
    request.textWidth = 150; // 100 + 4 - 1 + 154 = 257 <= 296
    EXPECT_FALSE(panlark::PlaceTitleTip(request));
    TitleTipRequest empty = request;
    empty.item = {100, 50, 100, 70};
    empty.textWidth = 900;
    EXPECT_FALSE(panlark::PlaceTitleTip(empty));

    // Cut off: the text over the item, the window 3 wider on the left and 1 higher.
    request.textWidth = 250;
    auto tip = panlark::PlaceTitleTip(request);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, (Edges{103, 52, 357, 68}));
    EXPECT_EQ(tip->window, (Edges{100, 51, 357, 68}));

    // At the right screen edge it moves left to end at 1280 - 8, as wide as before.
    TitleTipRequest right = request;
    right.item = {1100, 50, 1250, 70};
    tip = panlark::PlaceTitleTip(right);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, (Edges{1272 - 254, 52, 1272, 68}));
    // ... but not past the parent's left edge, and is clipped to the screen instead.
    right.parentClientLeft = 1080;
    tip = panlark::PlaceTitleTip(right);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, (Edges{1080, 52, 1272, 68}));

    // Left of the parent it moves right.
    TitleTipRequest left = request;
    left.item = {-40, 50, 60, 70};
    tip = panlark::PlaceTitleTip(left);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, (Edges{0, 52, 254, 68}));

    // At most maxChars average characters wide; wrapped text no lower than the screen edge less 8.
    TitleTipRequest narrow = request;
    narrow.maxChars = 20;
    narrow.averageCharWidth = 7;
    int askedWidth = 0;
    tip = panlark::PlaceTitleTip(narrow,
                                 [&askedWidth](int width)
                                 {
                                     askedWidth = width;
                                     return 5000;
                                 });
    ASSERT_TRUE(tip);
    EXPECT_EQ(askedWidth, 140);
    EXPECT_EQ(tip->text, (Edges{103, 52, 243, 1016}));
}

TEST(SmallControls, DBListBoxRowsAndTheirIds)
{
    panlark::test::CScratchDatabase scratch;
    ASSERT_GE(scratch.db.Execute("CREATE TABLE Cuisines (ID INTEGER PRIMARY KEY, Cuisine TEXT)"), 0);
    for (const auto& [id, name] : std::vector<std::pair<int, wxString>>{
             {7, "Thai"}, {3, "Cajun's Own"}, {9, "Italian"}, {4, "Tex-Mex"}})
        ASSERT_EQ(scratch.db.Execute("INSERT INTO Cuisines (ID, Cuisine) VALUES (?, ?)", {id, name}), 1);

    panlark::CDBListBoxModel model(&scratch.db);
    panlark::CFillRows rows;
    // The value with an apostrophe is bound, not pasted into the text.
    EXPECT_EQ(model.Fill("SELECT ID, Cuisine FROM Cuisines WHERE Cuisine <> ? ORDER BY Cuisine",
                         {"Cajun's Own"}, "ID", "Cuisine", rows),
              3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "Italian");
    EXPECT_EQ(rows[0].id, 9);
    EXPECT_EQ(rows[1].text, "Tex-Mex");
    EXPECT_EQ(rows[1].id, 4);
    EXPECT_EQ(rows[2].text, "Thai");
    EXPECT_EQ(rows[2].id, 7);

    // Filling again with the remembered query appends; the list is not emptied first.
    ASSERT_EQ(scratch.db.Execute("DELETE FROM Cuisines WHERE ID = 4"), 1);
    EXPECT_EQ(model.Fill(rows), 2);
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].text, "Thai");

    // A query that cannot be run gives -1 and adds nothing.
    EXPECT_EQ(model.Fill("SELECT ID, Cuisine FROM NoSuchTable", {}, "ID", "Cuisine", rows), -1);
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(panlark::CDBListBoxModel(nullptr).Fill(rows), -1);
}

} // namespace small_controls_test
