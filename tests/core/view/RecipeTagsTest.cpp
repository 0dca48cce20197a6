/*
 * Runs the tag commands and the result-row commands on real box files and reads the outcome back
 * from the boxes. Each test starts with box A open, its recipe 1 current and no recorded calls.
 * Answers to the user's questions are scripted in the prompt before a command runs, and the calls
 * a command makes to the window are read from the hooks afterwards. Since commands may depend on
 * the current recipe held in memory, a test that changes stored tags directly has to load that
 * recipe again first.
 */
#include "core/app/CommandIds.h"
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/view/RecipeTagCommands.h"
#include "core/view/ResultRowCommands.h"

#include <gtest/gtest.h>

namespace recipe_tags_test
{

using panlark::CRecipeTagCommands;
using panlark::CResultRowCommands;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

// Box A with six recipes (ids 1 to 6, each tagged "Baking") and box B with one (id 1, "Baking"
// too). A is open and its recipe 1 is the current recipe.
class RecipeTags : public panlark::test::CDataFolderTest
{
protected:
    RecipeTags()
    {
        boxA =
            MakeBox("a/a.crb", {"Apple Pie", "Bean Soup", "Cherry Tart", "Date Loaf", "Egg Tart", "Fig Jam"});
        boxB = MakeBox("b/b.crb", {"Corn Bread"});
        EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(boxA));
        EXPECT_EQ(CRecipeBoxCommands(context).LoadRecipe(1, boxA, false), 0);
        // Opening the box and loading the recipe may record calls; clearing them last lets a test
        // see just what its own command did.
        hooks.calls.clear();
    }

    // A result-list row of a recipe of a box.
    static ResultRow Row(const wxString& box, int id)
    {
        // Each row names its box as well as its recipe, because ids repeat between boxes: both A
        // and B have a recipe 1.
        ResultRow row;
        row.recipeId = id;
        row.boxFile = box;
        return row;
    }
    static std::vector<ResultRow> Rows(const wxString& box, std::initializer_list<int> ids)
    {
        std::vector<ResultRow> rows;
        for (int id : ids)
            rows.push_back(Row(box, id));
        return rows;
    }

    // The recipe's stored tags, as the box holds them.
    static wxString Tags(const wxString& boxFile, int recipeId)
    {
        // Opens a connection of its own, so the answer comes from the file and not from the
        // context's memory, and a box that is not the open one can be read too.
        CRecipeDB box;
        box.SetDatabasePath(boxFile);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        return box.GetScalarString("SELECT AllCategoriesText FROM Recipes WHERE RecipeID = ?", {recipeId});
    }

    void SetTags(int recipeId, const wxString& joined)
    {
        // Writes past the commands, so the current recipe in memory keeps its old tags until
        // LoadRecipe is called.
        ASSERT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET AllCategoriesText = ? WHERE RecipeID = ?",
                                              {joined, recipeId}),
                  1);
    }

    wxString boxA;
    wxString boxB;
};

TEST_F(RecipeTags, FromFiveRowsTheUserIsAskedFirst)
{
    const struct
    {
        std::initializer_list<int> ids;
        std::optional<Answer> answer; // none: no question
        bool tagged;
    } cases[] = {
        {{1, 2, 3, 4}, std::nullopt, true},
        {{1, 2, 3, 4, 5}, Answer::Ok, true},
        {{1, 2, 3, 4, 5}, Answer::Cancel, false},
    };
    for (const auto& c : cases)
    {
        // Every case starts from the same tags; otherwise "Salads" from the case before would
        // still be there and the Cancel case would fail.
        for (int id = 1; id <= 6; ++id)
            SetTags(id, "|Baking");
        // With four rows nothing is scripted, so a question would fail the test as an unexpected
        // message.
        if (c.answer)
            prompt.ExpectMessage(*c.answer);
        const auto rows = Rows(boxA, c.ids);
        CRecipeTagCommands(context).AssignTagToSelected(rows, "Salads");
        prompt.VerifyAllMet();
        for (int id : c.ids)
            EXPECT_EQ(Tags(boxA, id).Contains("Salads"), c.tagged) << rows.size() << " rows, recipe " << id;
        EXPECT_FALSE(Tags(boxA, 6).Contains("Salads"));
    }
    const auto& asked = prompt.AllShown();
    // The prompt keeps its messages over all three cases: none for four rows and one for each of
    // the two cases with five.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "Warning");
    EXPECT_EQ(asked[0].buttons, CUserPrompt::Buttons::OkCancel);
    EXPECT_EQ(asked[0].text,
              "This operation will assign the keyword 'Salads' to these 5 recipes.  Are you sure?");
    EXPECT_EQ(CRecipeTagCommands::RemoveQuestion("Salads", 7),
              "This operation will remove the keyword 'Salads' from these 7 recipes.  Are you sure?");
}

TEST_F(RecipeTags, ATagIsHeldOnceAndRemovedOnlyInItsOwnLetterCase)
{
    CRecipeTagCommands tags(context);
    const auto rows = Rows(boxA, {2});
    tags.AssignTagToSelected(rows, "Low Fat");
    tags.AssignTagToSelected(rows, " Low Fat ");
    tags.AssignTagToSelected(rows, "LOW FAT");
    // A new tag goes in front of the old ones. Blanks around it are dropped, and another letter
    // case counts as the tag already held, so the first spelling stays.
    EXPECT_EQ(Tags(boxA, 2), "|Low Fat|Baking");

    tags.RemoveTagFromSelected(rows, "low fat");
    EXPECT_EQ(Tags(boxA, 2), "|Low Fat|Baking") << "another letter case is another tag to remove";
    tags.RemoveTagFromSelected(rows, "Low Fat");
    EXPECT_EQ(Tags(boxA, 2), "|Baking");
    // Taking off a tag the recipe does not carry writes nothing.
    SetTags(2, "|Baking|Quick");
    tags.RemoveTagFromRecipe(2, "Slow");
    EXPECT_EQ(Tags(boxA, 2), "|Baking|Quick");
}

TEST_F(RecipeTags, TrySoonFollowsTheCurrentRecipeForEveryRow)
{
    SetTags(1, "|@Try Soon!|Baking");
    SetTags(2, "|@Try Soon!");
    // The command decides by the tags of the current recipe in memory, which still lacks the one
    // just stored.
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(1, boxA, false), 0);
    const auto rows = Rows(boxA, {1, 2, 3});

    CRecipeTagCommands tags(context);
    // Recipe 1 carries the tag, so it is taken off every row. Recipe 3 never had it and keeps its
    // "Baking", and recipe 2 is left with an empty text, without a bar.
    EXPECT_EQ(tags.OnTagCommand(cmd::TrySoon, rows), 0);
    EXPECT_EQ(Tags(boxA, 1), "|Baking");
    EXPECT_EQ(Tags(boxA, 2), "");
    EXPECT_EQ(Tags(boxA, 3), "|Baking");
    // The current recipe now lacks it: the same command puts it on every row.
    EXPECT_FALSE(tags.CurrentRecipeHasTag("@Try Soon!"));
    tags.OnTagCommand(cmd::TrySoon, rows);
    for (int id : {1, 2, 3})
        EXPECT_TRUE(Tags(boxA, id).Contains("|@Try Soon!")) << id;
    // The decision ignores letter case.
    SetTags(1, "|@TRY SOON!");
    ASSERT_EQ(CRecipeBoxCommands(context).LoadRecipe(1, boxA, false), 0);
    EXPECT_TRUE(tags.CurrentRecipeHasTag("@Try Soon!"));
}

TEST_F(RecipeTags, EachTagCommandWritesItsTag)
{
    // The place in ck is the offset from FirstCustomTag, so this text belongs to the command
    // FirstCustomTag + 2 below.
    context.Settings().ck[2] = "Grill";
    const struct
    {
        int command;
        wxString tag;
    } cases[] = {
        {cmd::TagFavorite, "@Favorite"}, {cmd::TagSalads, "Salads"},         {cmd::TagDessert, "Desserts"},
        {cmd::TagLowCarb, "Low Carb"},   {cmd::FirstCustomTag + 2, "Grill"},
    };
    CRecipeTagCommands tags(context);
    for (const auto& c : cases)
    {
        // With the tags emptied first, the stored text must be exactly a bar and the new tag.
        SetTags(3, "");
        EXPECT_EQ(tags.OnTagCommand(c.command, Rows(boxA, {3})), 0) << c.command;
        EXPECT_EQ(Tags(boxA, 3), "|" + c.tag) << c.command;
    }
    EXPECT_EQ(*tags.TagOfCommand(1076), "Grill");
    // An empty custom tag puts nothing on; a command that is no tag is refused.
    SetTags(3, "");
    tags.OnTagCommand(cmd::FirstCustomTag, Rows(boxA, {3}));
    EXPECT_EQ(Tags(boxA, 3), "");
    // The result tells the two apart: 0 for a tag command that was handled, -1 for one that is not
    // a tag command.
    EXPECT_EQ(tags.OnTagCommand(cmd::Print, Rows(boxA, {3})), -1);
}

TEST_F(RecipeTags, RowsOfTwoBoxesEndOnTheBoxOpenBeforeWithTheCurrentRecipeReadAgain)
{
    // Box B comes first, so the command has to leave the open box A and come back to it.
    const std::vector<ResultRow> rows = {Row(boxB, 1), Row(boxA, 1)};
    CRecipeTagCommands(context).AssignTagToSelected(rows, "Picnic");

    EXPECT_EQ(Tags(boxA, 1), "|Picnic|Baking");
    EXPECT_EQ(Tags(boxB, 1), "|Picnic|Baking");
    EXPECT_EQ(Tags(boxA, 2), "|Baking");
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxA);
    const CRecipe& current = context.CurrentRecipe();
    EXPECT_EQ(current.RecipeID, 1);
    EXPECT_EQ(current.Title, "Apple Pie");
    EXPECT_TRUE(current.Categories.Contains("Picnic"));
    // Reading the last element of an empty list is undefined, so the test stops here if no call
    // was recorded.
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ(hooks.calls.back(), "ShowRecipe");
}

TEST_F(RecipeTags, UnmarkAllClearsTheBoxOnlyOnYes)
{
    // Execute gives 1 although two recipes are marked, so its result is not a row count; marked()
    // does the counting.
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET Marked = 1 WHERE RecipeID IN (2, 4)"), 1);
    const auto marked = [&]
    { return context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE Marked <> 0"); };

    prompt.ExpectMessage(Answer::No, "Would you like to clear all checkmarks from the current recipe box?");
    EXPECT_FALSE(CResultRowCommands(context).UnmarkAllRecipes());
    EXPECT_EQ(marked(), 2);
    EXPECT_TRUE(hooks.calls.empty());

    prompt.ExpectMessage(Answer::Yes);
    EXPECT_TRUE(CResultRowCommands(context).UnmarkAllRecipes());
    EXPECT_EQ(marked(), 0);
    // The list is cleared before it is filled again, and after a No neither call is made.
    EXPECT_EQ(hooks.calls, (std::vector<wxString>{"ClearResultList", "ShowAllByRecency"}));
    EXPECT_EQ(prompt.AllShown()[0].buttons, CUserPrompt::Buttons::YesNo);
}

TEST_F(RecipeTags, ShowRecipeInResultsOpensItsBoxAndSelectsIt)
{
    CResultRowCommands(context).ShowRecipeInResults(1, boxB);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxB);
    // Just the last three calls are compared, since opening box B may record others before them.
    const std::vector<wxString> listed(hooks.calls.end() - 3, hooks.calls.end());
    EXPECT_EQ(listed, (std::vector<wxString>{"ClearResultList", "ShowAllByRecency", "SelectResultRecipe 1"}));
}

TEST_F(RecipeTags, DuplicateRemovalsAskFirst)
{
    // A copy of recipe 2: its title, instructions and ingredient lines.
    const auto copyOfTwo = [&]
    {
        // Id 7 is free because box A holds 1 to 6. The tags are not copied, so recipe 2 holds
        // something the copy lacks, while the copy holds nothing of its own.
        ASSERT_EQ(
            context.RecipeBox().Execute("INSERT INTO Recipes (RecipeID, Title, Instructions) "
                                        "SELECT 7, Title, Instructions FROM Recipes WHERE RecipeID = 2"),
            1);
        ASSERT_EQ(
            context.RecipeBox().Execute(
                "INSERT INTO IngredientLines (RecipeID, LineOrder, bHeading, TextQty, DblQty, Measure, Name, "
                "PrepNotes) SELECT 7, LineOrder, bHeading, TextQty, DblQty, Measure, Name, PrepNotes FROM "
                "IngredientLines WHERE RecipeID = 2"),
            1);
    };
    copyOfTwo();
    const auto count = [&] { return context.RecipeBox().CountRecipes(); };

    // The question tells the rule the removal applies.
    prompt.ExpectMessage(Answer::Cancel, "Same title AND the same whole instruction text AND the same "
                                         "ingredient lines, letter case aside.");
    CResultRowCommands(context).EliminateDuplicates();
    EXPECT_EQ(count(), 7);
    // The copy that loses nothing goes, and the user hears how many went.
    prompt.ExpectMessage(Answer::Ok).ExpectMessage(Answer::Ok, "1 duplicate recipe was removed.");
    CResultRowCommands(context).EliminateDuplicates();
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(prompt.AllShown()[0].caption, "Eliminate Duplicates");
    EXPECT_TRUE(prompt.AllShown()[0].text.Contains("one is removed only when another that stays holds "
                                                   "everything it holds"))
        << prompt.AllShown()[0].text;
    // One call comes from the cancelled run and one from the run that removed the copy.
    EXPECT_EQ(hooks.CallsStartingWith("ShowAllByRecency").size(), 2u) << "the list is shown either way";
    // A run that finds nothing says so.
    prompt.ExpectMessage(Answer::Ok)
        .ExpectMessage(Answer::Ok, "No duplicate recipes were found in this recipe box.");
    CResultRowCommands(context).EliminateDuplicates();
    prompt.VerifyAllMet();
    EXPECT_EQ(count(), 6);
    // A copy with notes recipe 2 lacks stays, and is counted.
    copyOfTwo();
    // Id 7 could be used again because the earlier removal took the copy and not recipe 2. Now
    // each of the two holds something the other lacks, the notes here and the tag there, so
    // neither can go and both are counted.
    ASSERT_EQ(
        context.RecipeBox().Execute("UPDATE Recipes SET Notes = 'Only the copy says so' WHERE RecipeID = 7"),
        1);
    prompt.ExpectMessage(Answer::Ok)
        .ExpectMessage(Answer::Ok, "No duplicate recipe was removed.  2 recipes with the same title, "
                                   "instructions and ingredient lines were kept");
    CResultRowCommands(context).EliminateDuplicates();
    prompt.VerifyAllMet();
    EXPECT_EQ(count(), 7);

    prompt.ExpectMessage(Answer::Cancel, "Would you like to eliminate duplicate nutrition linkings?");
    EXPECT_FALSE(CResultRowCommands(context).EliminateDuplicateLinks());
    prompt.ExpectMessage(Answer::Ok).ExpectMessage(Answer::Ok, "Done!");
    EXPECT_TRUE(CResultRowCommands(context).EliminateDuplicateLinks());
    // The four duplicate runs showed 1, 2, 2 and 2 messages and the two link runs 1 and 2, which
    // makes 10. Index 8 is therefore the question of the last run, and index 9 its "Done!".
    ASSERT_EQ(prompt.AllShown().size(), 10u);
    EXPECT_EQ(prompt.AllShown()[8].caption, "Eliminate duplicate nutrition linkings");
}

} // namespace

} // namespace recipe_tags_test
