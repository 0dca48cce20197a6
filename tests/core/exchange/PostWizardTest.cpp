#include "core/exchange/PostWizard.h"
#include "core/exchange/WebCommands.h"

#include "core/exchange/ImportFixture.h"
#include "core/view/RecipePageTestSupport.h"

#include <gtest/gtest.h>

namespace post_wizard_test
{

namespace
{

using panlark::CPostWizard;
using panlark::CWebCommands;

// The open box holds a recipe that is complete for the site, loaded as the current recipe.
class PostWizard : public panlark::test::ImportFixture
{
protected:
    PostWizard()
    {
        CRecipe recipe = panlark::test::SampleRecipe();
        recipe.ActiveMinutes = 45;
        recipe.TotalMinutes = 130;
        EXPECT_EQ(recipe.SaveNew(context.RecipeBox()), 0);
        EXPECT_EQ(CRecipeBoxCommands(context).LoadRecipe(recipe.RecipeID, family, false), 0);
        context.Hooks().ShowRecipe();
    }

    CRecipe& Current() { return context.CurrentRecipe(); }
    wxString Stored(const wxString& columns)
    {
        return context.RecipeBox().GetScalarString("SELECT " + columns + " FROM Recipes WHERE RecipeID = ?",
                                                   {Current().RecipeID});
    }
};

TEST_F(PostWizard, NeededUnlessTheRecipeHasRatingTagCuisineAndMainIngredient)
{
    CRecipe complete = Current();
    complete.Categories.Clear();
    complete.Categories.Add("Poultry");
    EXPECT_FALSE(CPostWizard::IsNeeded(complete)) << "one tag is enough to skip the check";

    const std::vector<std::pair<const char*, std::function<void(CRecipe&)>>> gaps = {
        {"rating 0", [](CRecipe& r) { r.TasteRating = 0; }},
        {"no tag", [](CRecipe& r) { r.Categories.Clear(); }},
        {"no cuisine", [](CRecipe& r) { r.Cuisine.clear(); }},
        {"no main ingredient", [](CRecipe& r) { r.PrimaryIngredient.clear(); }},
    };
    for (const auto& [name, makeGap] : gaps)
    {
        CRecipe recipe = complete;
        makeGap(recipe);
        EXPECT_TRUE(CPostWizard::IsNeeded(recipe)) << name;
    }
}

TEST_F(PostWizard, StarsRoundTheRatingUp)
{
    const std::vector<std::pair<double, int>> cases = {{0.0, 0}, {-1.0, 0}, {0.5, 1},
                                                       {3.5, 4}, {4.1, 5},  {5.0, 5}};
    for (const auto& [rating, stars] : cases)
        EXPECT_EQ(CPostWizard::StarsForRating(rating), stars) << rating;

    Current().TasteRating = 3.5;
    CPostWizard wizard(context);
    EXPECT_EQ(wizard.Rating(), 4);
    EXPECT_TRUE(wizard.IsStarLit(4));
    EXPECT_FALSE(wizard.IsStarLit(5));
}

TEST_F(PostWizard, ReadyFollowsTheThreeAreas)
{
    // Two tags: the second area keeps "Ready" off; a personal third tag completes it.
    Current().Categories.Clear();
    Current().Categories.Add("Poultry");
    Current().Categories.Add("Main Dish");
    CPostWizard wizard(context);
    EXPECT_TRUE(wizard.IsAreaComplete(1));
    EXPECT_FALSE(wizard.IsAreaComplete(2));
    EXPECT_TRUE(wizard.IsAreaComplete(3));
    EXPECT_FALSE(wizard.CanPost());
    Current().Categories.Add("@Favorite");
    wizard.RecountTags();
    EXPECT_TRUE(wizard.CanPost());

    // Blank texts count as empty.
    wizard.cuisine = "  ";
    EXPECT_FALSE(wizard.IsAreaComplete(1));
    wizard.cuisine = "Thai";
    wizard.notes = " \t";
    EXPECT_FALSE(wizard.IsAreaComplete(3));
    wizard.notes = "Our Sunday favourite";

    // Star 1 twice clears the rating, and with it the third area.
    wizard.ClickStar(3);
    EXPECT_EQ(wizard.Rating(), 3);
    wizard.ClickStar(1);
    EXPECT_EQ(wizard.Rating(), 1);
    EXPECT_TRUE(wizard.CanPost());
    wizard.ClickStar(1);
    EXPECT_EQ(wizard.Rating(), 0);
    EXPECT_FALSE(wizard.IsStarLit(1));
    EXPECT_FALSE(wizard.CanPost());
}

TEST_F(PostWizard, ReadyToPostStoresEverythingAndTheTimesAsMinutes)
{
    CPostWizard wizard(context);
    // 45 active minutes open as 0 hours 45; 130 in all as 2 and 10.
    EXPECT_EQ(wizard.activeHours, "0");
    EXPECT_EQ(wizard.activeMinutes, "45");
    EXPECT_EQ(wizard.totalHours, "2");
    EXPECT_EQ(wizard.totalMinutes, "10");
    EXPECT_EQ(CPostWizard::SplitMinutes(0), (CPostWizard::CHoursMinutes{0, 0}));

    wizard.activeHours = "1";
    wizard.activeMinutes = "30";
    wizard.totalHours = "";
    wizard.totalMinutes = "95";
    wizard.cuisine = "Thai";
    wizard.mainIngredient = "Duck";
    wizard.notes = "Crisp and quick";
    wizard.ClickStar(2);
    EXPECT_EQ(wizard.StoreForPosting(), 0);

    EXPECT_EQ(Current().ActiveMinutes, 90);
    EXPECT_EQ(Current().TotalMinutes, 95);
    EXPECT_EQ(Stored("Cuisine || '|' || PrimaryIngredient || '|' || TasteRating || '|' || SubHead || '|' || "
                     "ActiveMinutes || '|' || TotalMinutes"),
              "Thai|Duck|2.0|Crisp and quick|90|95");
    EXPECT_FALSE(hooks.CallsStartingWith("MarkRecipeViewStale").empty());
}

TEST_F(PostWizard, DontPostKeepsFourFieldsButNotTheTimes)
{
    CPostWizard wizard(context);
    wizard.cuisine = "Thai";
    wizard.mainIngredient = "Duck";
    wizard.notes = "Crisp and quick";
    wizard.ClickStar(5);
    wizard.activeHours = "3";
    wizard.totalMinutes = "7";
    EXPECT_EQ(wizard.StoreWithoutPosting(), 0);

    EXPECT_EQ(Current().Cuisine, "Thai");
    EXPECT_EQ(Current().PrimaryIngredient, "Duck");
    EXPECT_EQ(Current().TasteRating, 5.0);
    EXPECT_EQ(Current().SubHead, "Crisp and quick");
    EXPECT_EQ(Current().ActiveMinutes, 45);
    EXPECT_EQ(Current().TotalMinutes, 130);
    // A new load reads what the wizard stored.
    CRecipe reloaded;
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipeInto(Current().RecipeID, family, false, reloaded), 0);
    EXPECT_EQ(reloaded.Cuisine, "Thai");
    EXPECT_EQ(reloaded.PrimaryIngredient, "Duck");
    EXPECT_EQ(reloaded.TasteRating, 5.0);
    EXPECT_EQ(reloaded.SubHead, "Crisp and quick");
    EXPECT_EQ(reloaded.ActiveMinutes, 45);
    EXPECT_EQ(reloaded.TotalMinutes, 130);
}

// "Post Recipe": the wizard and the posting page are recorded.
class PostCommand : public PostWizard
{
protected:
    void Post(bool wizardAnswer = true)
    {
        CWebCommands(context).OnPostRecipe(
            [&]
            {
                ++wizardRuns;
                return wizardAnswer;
            },
            [&] { ++posts; });
    }

    int wizardRuns = 0;
    int posts = 0;
};

TEST_F(PostCommand, ARevisionNeedsThreeTagsAndTheUsersYes)
{
    Current().UniqueID = 4711;
    context.WindowState().m_bPostPending = false;
    Current().Categories.RemoveCategory("Poultry");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "by assigning 3-5 keywords before posting a revision");
    Post();
    EXPECT_EQ(posts, 0);

    Current().Categories.Add("Poultry");
    prompt.ExpectMessage(CUserPrompt::Answer::No, "Post an improved revision?");
    Post();
    EXPECT_EQ(posts, 0);
    prompt.ExpectMessage(CUserPrompt::Answer::Yes, "Post an improved revision?");
    Post();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(wizardRuns, 0);
    EXPECT_FALSE(context.WindowState().m_bPostPending) << "a revision brings no new web id";
    EXPECT_EQ(prompt.AllShown().back().caption, "Post a revision?");
    prompt.VerifyAllMet();
}

TEST_F(PostCommand, AFirstPostingGoesThroughTheCheckWhenNeeded)
{
    context.WindowState().m_bPostPending = false;
    Post();
    EXPECT_EQ(wizardRuns, 0) << "a complete recipe is posted at once";
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(context.WindowState().m_bPostPending);

    context.WindowState().m_bPostPending = false;
    Current().Cuisine.clear();
    Post(false);
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_EQ(posts, 1) << "Don't Post";
    EXPECT_FALSE(context.WindowState().m_bPostPending);
    Post(true);
    EXPECT_EQ(wizardRuns, 2);
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(context.WindowState().m_bPostPending);
}

} // namespace

} // namespace post_wizard_test
