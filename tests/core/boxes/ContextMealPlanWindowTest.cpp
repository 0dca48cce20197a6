#include "core/boxes/ContextMealPlanWindow.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/support/SupportDB.h"

#include <gtest/gtest.h>

namespace context_meal_plan_window_test
{

namespace
{

class MealPlanWindow : public panlark::test::CDataFolderTest
{
};

} // namespace

// The window's own reach into the plan: an entry of another box is read from that box, and the box
// that was open is open again afterwards, its title shown.
TEST_F(MealPlanWindow, EntryTextOfAnotherBoxComesThroughTheOpenBoxOperation)
{
    const wxString home = MakeBox("Home/Home.crb", {"Porridge"});
    const wxString other = MakeBox("Other/Other.crb", {"Lamb Curry", "Flatbread"});
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(other));
    context.Support().AddRecipeToMealPlan(context.RecipeBox(), wxDateTime(7, wxDateTime::Aug, 2031), 2,
                                          panlark::kDinner, 0, 0, "1");
    ASSERT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(home));

    panlark::CContextMealPlanWindow window(context);
    const wxString text = context.Support().GetMealPlanRecipeText(1, window);
    EXPECT_NE(text.Find("Flatbread"), wxNOT_FOUND) << text;
    EXPECT_TRUE(panlark::SamePath(context.RecipeBox().GetDatabasePath(), home));
    EXPECT_EQ(hooks.title, "Panlark [ Home.crb ]");

    hooks.calls.clear();
    window.ShowAllRecipesByRecency();
    ASSERT_EQ(hooks.calls.size(), 3u);
    EXPECT_EQ(hooks.calls[0], "ClearResultList");
    EXPECT_EQ(hooks.calls[1], "ShowAllByRecency");
    EXPECT_TRUE(hooks.calls[2].EndsWith("Home.crb (1 recipe)")) << hooks.calls[2];
}

} // namespace context_meal_plan_window_test
