/*
 * Follows a dragged recipe from Begin to the drop on a meal list, a calendar day or the keyword
 * button, and checks what reaches the plan. A drop on a list or a day first runs the resize
 * callback, which scales the context's current recipe; if that succeeds an entry is written and
 * the calendar's day is shown again. The tests therefore load the recipe they drag before dropping
 * it. A drop ends the drag whether or not it planned something, so Begin is needed again before
 * the next one.
 */
#include "core/plan/RecipeDrop.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/edit/RecipeScale.h"
#include "core/plan/MealCalendarModel.h"
#include "core/plan/MealPlanFixture.h"

namespace recipe_drop_test
{

using panlark::CDraggedRecipe;
using panlark::CRecipeDrop;
using panlark::test::Rows;

namespace
{

// The resizes member counts how often a drop asked for a new yield, which shows that a refused
// drop did not ask.
class RecipeDrop : public panlark::test::CMealPlanTest
{
protected:
    // The box holds Loaf (2 Loaves, marked, colour 4) and Tart (2 Loaves, colour 2); Loaf is the
    // current recipe, as the start of a drag of its row makes it.
    RecipeDrop()
    {
        box = MakeBox("a/a.crb", {"Loaf", "Tart"});
        CRecipeDB db;
        db.SetDatabasePath(box);
        EXPECT_TRUE(db.Open(db.GetConnectionString()));
        // Both recipes start from 2 Loaves, but their colours and marks differ, so an entry shows
        // which recipe it was made from.
        EXPECT_EQ(
            db.Execute("UPDATE Recipes SET YieldNumber = 2, YieldUnit = 'Loaves', Color = 4, Marked = 1 "
                       "WHERE RecipeID = 1"),
            1);
        EXPECT_EQ(
            db.Execute(
                "UPDATE Recipes SET YieldNumber = 2, YieldUnit = 'Loaves', Color = 2 WHERE RecipeID = 2"),
            1);
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(box));
        EXPECT_EQ(CRecipeBoxCommands(context).LoadRecipeInto(1, box, false, context.CurrentRecipe()), 0);
        context.Hooks().ShowRecipe();
        loaf.recipeId = 1;
        loaf.boxFile = box;
        // A marked row has its colour and its mark in one image number, and the entry planned from
        // it must show colour 4 and marked 1 again.
        loaf.image = 4 + panlark::kMarkedImageOffset;
    }

    // The resize dialog answered with a new yield, or cancelled.
    CRecipeDrop::Resize Resizing(std::optional<double> yield)
    {
        // The yield is captured by value because the callback outlives this call.
        return [this, yield]
        {
            ++resizes;
            // An empty yield stands for Cancel: the scaler does not report Scaled, and the -1
            // makes the drop stop before it plans.
            return panlark::CRecipeScaler(context).ScaleCurrentRecipe([yield](const panlark::CScaleQuestion&)
                                                                      { return yield; }) ==
                           panlark::ScaleResult::Scaled
                       ? 0
                       : -1;
        };
    }
    // The plan as "day|meal|recipe|marked|colour|scale text".
    std::vector<wxString> Entries()
    {
        return Rows(context.Support(), "SELECT substr(RecipeDate, 1, 10), MealNumber, RecipeID, Marked <> 0, "
                                       "Color, ScaleToMakeText FROM RecipeList ORDER BY RecipeListID");
    }

    wxString box;
    ResultRow loaf;
    int resizes = 0;
    CRecipeDrop drop{context};
};

TEST_F(RecipeDrop, MarkedRowOnTheDinnerListIsPlannedWithTheConfirmedScale)
{
    context.Settings().SoundsUI = true;
    // The item is a position in the list and not a recipe id: 3 is dragged here, yet the row
    // dropped is recipe 1.
    drop.Begin(3);
    EXPECT_TRUE(drop.IsDragging());
    EXPECT_EQ(drop.DragItem(), 3);
    hooks.calls.clear();
    const wxDateTime day = Day(2027, wxDateTime::Mar, 4);
    // List 1023 is dinner, stored as meal 5, and the answer 6 turns the 2 Loaves into "6 Loaves".
    ASSERT_TRUE(drop.DropOnMeal(loaf, day, *CRecipeDrop::MealOfList(1023), Resizing(6.0)));
    EXPECT_EQ(Entries(), (std::vector<wxString>{"2027-03-04|5|1|1|4|6 Loaves"}));
    // After the resize has shown the recipe: the calendar's day again, then the sound.
    ASSERT_GE(hooks.calls.size(), 2u);
    // The size check above keeps end() - 2 inside the vector. The order is the reverse of
    // AddRecipe's, which plays the sound first.
    EXPECT_EQ(std::vector<wxString>(hooks.calls.end() - 2, hooks.calls.end()),
              (std::vector<wxString>{"ShowSelectedMealPlanDay", "PlaySound MINIWHOOSH"}));
    EXPECT_FALSE(drop.IsDragging());

    // The drag has ended: another drop plans nothing and asks nothing.
    EXPECT_FALSE(drop.DropOnMeal(loaf, day, panlark::kLunch, Resizing(6.0)));
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(RecipeDrop, CancelledResizePlansNothingAndEndsTheDrag)
{
    // Item 0 is a real row, so it must count as a drag.
    drop.Begin(0);
    hooks.calls.clear();
    EXPECT_FALSE(
        drop.DropOnMeal(loaf, Day(2027, wxDateTime::Mar, 4), panlark::kDinner, Resizing(std::nullopt)));
    EXPECT_TRUE(Entries().empty());
    // The day is not shown again, as the plan has not changed.
    EXPECT_TRUE(std::ranges::find(hooks.calls, "ShowSelectedMealPlanDay") == hooks.calls.end());
    EXPECT_FALSE(drop.IsDragging());
}

TEST_F(RecipeDrop, EachListGivesItsMealAndAPlainRowItsColour)
{
    // The ids on either side of the four lists have no meal. That needs an empty optional, since
    // breakfast is itself stored as meal 0.
    const struct
    {
        int controlId;
        std::optional<int> meal;
    } cases[] = {{1020, std::nullopt},     {1021, panlark::kBreakfast}, {1022, panlark::kLunch},
                 {1023, panlark::kDinner}, {1024, panlark::kSnack},     {1025, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CRecipeDrop::MealOfList(c.controlId), c.meal) << c.controlId;

    // The image is the bare colour 2 without the offset, so the entries are expected unmarked.
    ResultRow tart{2, "Tart", box, 2};
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipeInto(2, box, false, context.CurrentRecipe()), 0);
    context.Hooks().ShowRecipe();
    for (const int list : {1021, 1022, 1024})
    {
        // The drop before has ended the drag, so each round begins a new one.
        drop.Begin(1);
        ASSERT_TRUE(drop.DropOnMeal(tart, Day(2027, wxDateTime::Jan, 31), *CRecipeDrop::MealOfList(list),
                                    Resizing(4.0)));
    }
    EXPECT_EQ(Entries(), (std::vector<wxString>{"2027-01-31|0|2|0|2|4 Loaves", "2027-01-31|3|2|0|2|4 Loaves",
                                                "2027-01-31|6|2|0|2|4 Loaves"}));
}

TEST_F(RecipeDrop, DropOnADaySelectsAndPlansThatDay)
{
    panlark::CMealCalendarModel calendar(context);
    calendar.SelectDay(Day(2027, wxDateTime::Mar, 1));

    drop.Begin(0);
    // Loaf already makes 2, so this answer keeps its yield and must still count as confirmed. No
    // meal is passed and dinner, 5, is planned.
    ASSERT_TRUE(drop.DropOnDay(calendar, loaf, Day(2027, wxDateTime::Apr, 12), Resizing(2.0)));
    EXPECT_EQ(calendar.SelectedDay(), Day(2027, wxDateTime::Apr, 12));
    EXPECT_EQ(Entries(), (std::vector<wxString>{"2027-04-12|5|1|1|4|2 Loaves"}));

    // Beside the days (the title, the arrows) there is no day: nothing is planned or asked.
    drop.Begin(0);
    // A default wxDateTime is invalid and stands for no day. The drag ends, but the selected day
    // stays and the resize count remains 1.
    EXPECT_FALSE(drop.DropOnDay(calendar, loaf, wxDateTime(), Resizing(2.0)));
    EXPECT_FALSE(drop.IsDragging());
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(calendar.SelectedDay(), Day(2027, wxDateTime::Apr, 12));
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(RecipeDrop, KeywordButtonGivesTheHintOnlyDuringADrag)
{
    EXPECT_FALSE(drop.DropOnKeywordButton());
    drop.Begin(0);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, CRecipeDrop::kKeywordHint);
    EXPECT_TRUE(drop.DropOnKeywordButton());
    EXPECT_FALSE(drop.IsDragging());
    EXPECT_EQ(prompt.Texts(panlark::test::CScriptedPrompt::Kind::Message),
              (std::vector<wxString>{CRecipeDrop::kKeywordHint}));
}

TEST_F(RecipeDrop, DraggedRecipeTravelsAsIdAndBoxFile)
{
    // The path contains a line break, the same character that parts the id from the path, so
    // decoding may split at the first one only.
    const CDraggedRecipe dragged{12, "/home/cook/My Boxes/a\nb.crb"};
    const auto back = CDraggedRecipe::Decode(dragged.Encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->recipeId, 12);
    EXPECT_EQ(back->boxFile, dragged.boxFile);
    // Refused are an empty text, an id that is not a number, and ids below 1.
    for (const char* text : {"", "x\nbox.crb", "0\nbox.crb", "-3\nbox.crb"})
        EXPECT_FALSE(CDraggedRecipe::Decode(text)) << text;
}

} // namespace

} // namespace recipe_drop_test
