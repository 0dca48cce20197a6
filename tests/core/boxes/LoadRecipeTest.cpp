#include "core/boxes/RecipeBoxCommands.h"

#include "core/boxes/DataFolderFixture.h"
#include "core/db/DbValue.h"

namespace load_recipe_test
{

using panlark::test::CScriptedPrompt;

namespace
{

// Two boxes of the data folder: a (one recipe) open, b (two recipes) not.
class LoadRecipe : public panlark::test::CDataFolderTest
{
protected:
    LoadRecipe()
    {
        a = MakeBox("a/a.crb", {"Tart"});
        b = MakeBox("b/b.crb", {"Pie", "Scones"});
        EXPECT_TRUE(commands.OpenRecipeBox(a));
        CheckEnded();
        hooks.calls.clear();
    }

    wxString LastViewed(int recipeId)
    {
        return context.RecipeBox().GetScalarString("SELECT LastViewed FROM Recipes WHERE RecipeID = ?",
                                                   {recipeId});
    }

    CRecipeBoxCommands commands{context};
    wxString a;
    wxString b;
};

TEST_F(LoadRecipe, ARecipeOfAnotherBoxSwitchesBoxesWithTheNoticeAndStoresTheDayItWasViewed)
{
    {
        CRecipeDB other;
        other.SetDatabasePath(b);
        ASSERT_TRUE(other.Open(other.GetConnectionString()));
        ASSERT_EQ(other.Execute("UPDATE Recipes SET LastViewed = '2001-02-03'"), 1);
    }
    const wxString today = panlark::FormatIsoDate(wxDateTime::Today());
    EXPECT_EQ(commands.LoadRecipe(2, b, true), 0);
    const wxString after = panlark::FormatIsoDate(wxDateTime::Today());

    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), b);
    const wxString statusB = "SetStatusMessage Recipe Box: " + b + " (2 recipes)";
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", statusB,
                                                  "ShowChangingBoxNotice " + b, statusB}));
    const CRecipe& recipe = context.CurrentRecipe();
    EXPECT_EQ(recipe.RecipeID, 2);
    EXPECT_EQ(recipe.Title, "Scones");
    EXPECT_EQ(recipe.Ingredients.GetCount(), 2);
    EXPECT_EQ(recipe.Categories.Names(), std::vector<wxString>{"Baking"});
    EXPECT_TRUE(LastViewed(2).StartsWith("2001-02-03")) << "the day waits for the check of the box";
    CheckEnded();
    const wxString viewed = LastViewed(2);
    EXPECT_TRUE(viewed.StartsWith(today) || viewed.StartsWith(after)) << viewed;
    EXPECT_TRUE(LastViewed(1).StartsWith("2001-02-03")) << "only the loaded recipe counts as viewed";

    // Without the notice the switch is silent; the same box is not opened again.
    hooks.calls.clear();
    EXPECT_EQ(commands.LoadRecipe(1, a, false), 0);
    const wxString statusA = "SetStatusMessage Recipe Box: " + a + " (1 recipe)";
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ a.crb ]", statusA, statusA}));
    hooks.calls.clear();
    EXPECT_EQ(commands.LoadRecipe(1, a, true), 0);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_TRUE(prompt.AllShown().empty());
}

TEST_F(LoadRecipe, AFailedLoadLeavesTheCurrentRecipeAsItWas)
{
    ASSERT_EQ(commands.LoadRecipe(1, a, false), 0);
    // A recipe that is not there, and one whose ingredient lines cannot be read: neither leaves a
    // mix of the old recipe and the new one behind.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not load recipe.");
    EXPECT_EQ(commands.LoadRecipe(9, a, false), -1);
    ASSERT_EQ(context.RecipeBox().Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (5, 'Broken')"), 1);
    ASSERT_EQ(context.RecipeBox().Execute("ALTER TABLE IngredientLines RENAME TO Gone"), 1);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not load recipe.");
    EXPECT_EQ(commands.LoadRecipe(5, a, false), -1);

    const CRecipe& recipe = context.CurrentRecipe();
    EXPECT_EQ(recipe.RecipeID, 1);
    EXPECT_EQ(recipe.Title, "Tart");
    EXPECT_EQ(recipe.Ingredients.GetCount(), 2);
    EXPECT_EQ(LastViewed(5), "");
}

// The lines are linked in the recipe's own box as it is read, before any page shows it.
TEST_F(LoadRecipe, LinksNutrientsWhenSetAndWarnsOfUnsavedLines)
{
    ASSERT_EQ(context.Support().Execute(
                  "INSERT INTO Nutrients (NutrientID, GmWt_1, GmWt_Desc1) VALUES (1, 125, '1 cup')"),
              1);
    ASSERT_EQ(context.Support().Execute(
                  "INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID) VALUES (1, 'flour', 1)"),
              1);
    context.Settings().nutri = true;
    context.CurrentRecipe().Ingredients.m_needsSave = true;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Old ingredient collection needs saving to DB");
    EXPECT_EQ(commands.LoadRecipe(1, a, false), 0) << "loading goes on after the warning";
    EXPECT_EQ(hooks.calls, std::vector<wxString>{});
    EXPECT_FALSE(context.CurrentRecipe().Ingredients.m_needsSave);
    EXPECT_EQ(context.CurrentRecipe().Ingredients[0].NutrientID, 1) << "flour";
    EXPECT_EQ(context.RecipeBox().GetScalarInt("SELECT count(*) FROM IngredientLinesNutrients WHERE "
                                               "NutrientID = 1"),
              1);
}

TEST_F(LoadRecipe, IntoAnotherRecordTellsOfTheSwitchFirstAndLinksNothing)
{
    context.Settings().nutri = true;
    ASSERT_EQ(commands.LoadRecipe(1, a, false), 0);
    hooks.calls.clear();

    CRecipe printed;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Changing to recipe box: " + b);
    EXPECT_EQ(commands.LoadRecipeInto(1, b, true, printed), 0);
    EXPECT_EQ(printed.RecipeID, 1);
    EXPECT_EQ(printed.Title, "Pie");
    EXPECT_EQ(context.CurrentRecipe().Title, "Tart") << "the current recipe stays";
    const wxString statusB = "SetStatusMessage Recipe Box: " + b + " (2 recipes)";
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"SetTitle Panlark [ b.crb ]", statusB, statusB}));
    EXPECT_FALSE(LastViewed(1).empty());

    // Without the message the switch is silent; a failure leaves the record as it was.
    EXPECT_EQ(commands.LoadRecipeInto(1, a, false, printed), 0);
    EXPECT_EQ(printed.Title, "Tart");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Could not load recipe.");
    EXPECT_EQ(commands.LoadRecipeInto(7, a, false, printed), -1);
    EXPECT_EQ(printed.Title, "Tart");
}

} // namespace

// A plan entry or list line knows its recipe by box and id: whether that box still holds it is
// read without leaving the open box, and a recipe gone is told and opened nowhere.
TEST_F(LoadRecipe, AListedRecipeIsLookedForInItsOwnBox)
{
    EXPECT_TRUE(commands.IsListedRecipeThere(1, a));
    EXPECT_TRUE(commands.IsListedRecipeThere(2, b));
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), a);

    for (const auto& [recipeId, box] :
         {std::pair{2, a}, std::pair{5, b}, std::pair{1, temp.File("no/no.crb")}})
    {
        SCOPED_TRACE(box);
        prompt.ExpectMessage(CScriptedPrompt::Answer::Ok,
                             wxString::Format(CRecipeBoxCommands::kListedRecipeGone, box));
        EXPECT_FALSE(commands.IsListedRecipeThere(recipeId, box));
        prompt.VerifyAllMet();
    }
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), a);
    EXPECT_TRUE(hooks.calls.empty());
}

} // namespace load_recipe_test
