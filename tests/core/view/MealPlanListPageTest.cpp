/*
 * Checks the HTML list of a meal plan over a range of days, where each day names its meals and is
 * followed by the full recipes. The fixture makes two recipe boxes and a small theme, and its
 * helpers build the expected recipe and day heading text. Meals are planned through whichever box
 * is open at the time, so the tests open a box before adding from it. Building the list has to
 * fetch recipes from several boxes and still leave the user's own box open.
 */
#include "core/boxes/ContextMealPlanWindow.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/HtmlText.h"
#include "core/support/MealPlanWindow.h"
#include "core/support/SupportDB.h"
#include "core/view/RecipeDisplay.h"

#include <gtest/gtest.h>

namespace meal_plan_list_page_test
{

namespace
{

const wxString kPageBreak = "<p style=page-break-after:always></p>";

// A data folder with two boxes and a recipe theme of a few placeholders as theme 4.
class MealPlanListPage : public panlark::test::CDataFolderTest
{
protected:
    // The titles include an apostrophe and tags, so escaping is tested in the meal line as well as
    // in the recipe itself.
    MealPlanListPage()
    {
        home = MakeBox("Home/Home.crb", {"Porridge", "Mom's <b>Stew</b>"});
        other = MakeBox("Other/Other.crb", {"Flatbread"});
        temp.Write("My Panlark Recipes/themes/recipetheme4.htm",
                   "<h2>@ZV_RECIPETITLE@</h2>@ZV_YIELDTEXT@<FONT>@ZV_INGREDIENTTABLE@<p>@ZV_KEYWORDS@</p>");
        context.Settings().HTMLStyle = 4;
    }

    // A recipe of MakeBox as the theme above shows it, with the list form's line break.
    static wxString Recipe(int id, const wxString& title)
    {
        // Nothing stands between the heading and the FONT tag although the theme has a yield
        // placeholder there, so these recipes are expected to have no yield text. The title must
        // be passed in already escaped.
        return wxString::Format("<h2><a href=app:FindRecipe(%d)>", id) + title + "</A></h2>" +
               "<FONT>2 c flour <BR>\n1/2 ts salt <BR>\n</FONT><p><a "
               "href=\"app:FindKeyword('Baking')\">Baking</A>&nbsp;&nbsp; </p><!--@ZVLOCAL--><BR>";
    }

    // Not static, because the image address depends on the data folder of this test's context.
    wxString DayHeading(const wxString& day)
    {
        const wxString image =
            panlark::FileUrl(context.Settings().GetDataFolder() + "/htm/images/mealcal.gif");
        return "<HR><H4> <img src='" + image + "'>" + day + " </H4>";
    }

    wxString home;
    wxString other;
    // The headings spell out the weekday, so these dates must really fall on the days they are
    // named for.
    const wxDateTime tuesday{5, wxDateTime::Aug, 2031};
    const wxDateTime wednesday{6, wxDateTime::Aug, 2031};
};

} // namespace

TEST_F(MealPlanListPage, NamesEachDaysMealsThenShowsItsRecipesFromTheirOwnBoxes)
{
    CRecipeBoxCommands commands(context);
    CSupportDB& support = context.Support();
    // Flatbread is added while its own box is open. It has ID 1 there, as Porridge has in the home
    // box, so the plan must remember the box along with the ID.
    ASSERT_TRUE(commands.OpenRecipeBox(other));
    support.AddRecipeToMealPlan(context.RecipeBox(), tuesday, 1, panlark::kLunch, 0, 0, "1");
    // Opened last, so this is the box expected to be open again after the list is built.
    ASSERT_TRUE(commands.OpenRecipeBox(home));
    support.AddRecipeToMealPlan(context.RecipeBox(), tuesday, 2, panlark::kDinner, 0, 0, "1");
    // Added after lunch and dinner, yet listed first: meals are shown in the order of the day, not
    // of entry.
    support.AddRecipeToMealPlan(context.RecipeBox(), tuesday, 1, panlark::kBreakfast, 0, 0, "1");
    // Only the first day gets notes, so the second also shows that no empty notes line is written.
    ASSERT_EQ(support.SetDayNotes(tuesday, "Guests & kids"), 1);
    support.AddRecipeToMealPlan(context.RecipeBox(), wednesday, 1, panlark::kBreakfast, 0, 0, "1");
    context.Settings().bPageBreak = true;

    panlark::CContextMealPlanWindow window(context);
    const wxString page =
        support.BuildMealPlanListHtml(tuesday, wednesday, window, panlark::RecipePageRenderer(context));
    const wxString stew = "Mom&#39;s &lt;b&gt;Stew&lt;/b&gt;";
    // A day with notes has two line breaks before its recipes; a day without has a page break
    // there. With page breaks on, one follows each recipe except the last of the whole list, which
    // ends in a single line break.
    EXPECT_EQ(page, "<BR><BR>" + DayHeading("Tuesday, August 05, 2031") + "Breakfast: Porridge<BR>" +
                        "Lunch: Flatbread<BR>" + "Dinner: " + stew + "<BR>" +
                        "<BR>Notes: Guests &amp; kids<BR>" + "<BR><BR>" + Recipe(1, "Porridge") + kPageBreak +
                        Recipe(1, "Flatbread") + kPageBreak + Recipe(2, stew) + kPageBreak +
                        DayHeading("Wednesday, August 06, 2031") + "Breakfast: Porridge<BR>" + kPageBreak +
                        Recipe(1, "Porridge") + "<BR>");
    // The box that was open is open again, and the result list was refilled.
    EXPECT_TRUE(panlark::SamePath(context.RecipeBox().GetDatabasePath(), home));
    // The last hook call names the reopened box and its recipe count.
    EXPECT_TRUE(hooks.calls.back().EndsWith("Home.crb (2 recipes)")) << hooks.calls.back();
}

TEST_F(MealPlanListPage, WithoutPageBreaksTheRecipesFollowEachOther)
{
    CRecipeBoxCommands commands(context);
    ASSERT_TRUE(commands.OpenRecipeBox(home));
    context.Support().AddRecipeToMealPlan(context.RecipeBox(), tuesday, 1, panlark::kBreakfast, 0, 0, "1");
    context.Support().AddRecipeToMealPlan(context.RecipeBox(), tuesday, 2, panlark::kSnack, 0, 0, "1");
    // Turns off the breaks between recipes only. The one between the meal names and the first
    // recipe is still expected below.
    context.Settings().bPageBreak = false;

    panlark::CContextMealPlanWindow window(context);
    // First and last day are the same, so the range includes its end day.
    EXPECT_EQ(context.Support().BuildMealPlanListHtml(tuesday, tuesday, window,
                                                      panlark::RecipePageRenderer(context)),
              "<BR><BR>" + DayHeading("Tuesday, August 05, 2031") + "Breakfast: Porridge<BR>" +
                  "Snack: Mom&#39;s &lt;b&gt;Stew&lt;/b&gt;<BR>" + kPageBreak + Recipe(1, "Porridge") +
                  Recipe(2, "Mom&#39;s &lt;b&gt;Stew&lt;/b&gt;") + "<BR>");
}

} // namespace meal_plan_list_page_test
