/*
 * Runs the mark and delete commands of a result list on two box files and a meal plan, and checks
 * the texts of the count label. A ResultRow names its recipe by box file and id;
 * CResultRowCommands opens that box if another is open, changes the recipe and its plan entries,
 * and brings the row up to date. Ids repeat between the boxes, so plan entries must match on the
 * box file as well as the id. StoredMark and PlanMarks read the outcome from the databases, not
 * from the rows.
 */
#include "core/boxes/DataFolderFixture.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/view/ResultListModel.h"
#include "core/view/ResultRowCommands.h"

#include <gtest/gtest.h>

namespace results_page_test
{

using panlark::CResultRowCommands;

namespace
{

// Two boxes, A with "Apple Pie" (1, colour 2) and "Bean Soup" (2), B with "Corn Bread" (1), and
// meal-plan entries naming recipe 1 of both boxes and recipe 2 of A. Box A is open.
class ResultsPage : public panlark::test::CDataFolderTest
{
protected:
    ResultsPage()
    {
        boxA = MakeBox("a/a.crb", {"Apple Pie", "Bean Soup"});
        boxB = MakeBox("b/b.crb", {"Corn Bread"});
        // Has to come before the update below, which goes to whichever box the context has open.
        Open(boxA);
        EXPECT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET Color = 2 WHERE RecipeID = 1"), 1);
        const std::pair<int, wxString> entries[] = {{1, boxA}, {1, boxA}, {1, boxB}, {2, boxA}};
        for (const auto& [recipe, box] : entries)
            AddPlanEntry(recipe, box);
    }

    void Open(const wxString& path) { EXPECT_TRUE(CRecipeBoxCommands(context).OpenRecipeBox(path)); }

    void AddPlanEntry(int recipeId, const wxString& boxFile)
    {
        CSupportDB& support = context.Support();
        // Taking the highest id plus one makes the ids rise in the order of the calls, which
        // PlanMarks needs to list the entries in that order.
        ASSERT_EQ(support.Execute("INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, "
                                  "CookbookFile) VALUES (?, '2011-05-20', 5, ?, ?)",
                                  {support.GetMaxId("RecipeList", "RecipeListID") + 1, recipeId, boxFile}),
                  1);
    }

    // The rows of the open box's recipes, by title.
    std::vector<ResultRow> Rows()
    {
        // The rows are copies taken at this moment from the open box. Later changes to the box do
        // not reach them, and the tests use that to hold rows that are out of date or belong to a
        // box no longer open.
        panlark::CResultListModel model;
        model.Fill(context.RecipeBox(),
                   {"SELECT RecipeID, Title, Color, Marked, TasteRating FROM Recipes "
                    "ORDER BY Title",
                    {}},
                   prompt);
        std::vector<ResultRow> rows;
        for (int row = 0; row < model.RowCount(); ++row)
            rows.push_back(model.GetRow(row));
        return rows;
    }

    // Marked as the box holds it (0 or 1), -1 when it cannot be read.
    int StoredMark(const wxString& boxFile, int recipeId)
    {
        // A connection of its own reads the file whichever box the context has open, and does not
        // switch that box.
        CRecipeDB box;
        box.SetDatabasePath(boxFile);
        if (!box.Open(box.GetConnectionString()))
            return -1;
        return box.GetScalarInt("SELECT abs(Marked) FROM Recipes WHERE RecipeID = ?", {recipeId});
    }

    // The plan's marks, in entry order: recipe 1 of A twice, recipe 1 of B, recipe 2 of A.
    std::vector<int> PlanMarks()
    {
        std::vector<int> marks;
        CADORecordset rs(&context.Support());
        EXPECT_TRUE(rs.Open("SELECT abs(Marked) FROM RecipeList ORDER BY RecipeListID"));
        // emplace_back adds a 0 and returns a reference to it, which GetFieldValue then fills.
        for (; !rs.IsEof(); rs.MoveNext())
            rs.GetFieldValue(0, marks.emplace_back());
        return marks;
    }

    wxString boxA;
    wxString boxB;
};

} // namespace

TEST_F(ResultsPage, CountLabelTexts)
{
    // A boxTotal of -1 gives no total. The "of" form appears only for one box whose total differs
    // from the count, and its noun follows the total: 0 of 1 is "recipe", 0 of 13 is "recipes".
    // With allBoxes the total is ignored. The blank after "in this box" belongs to the expected
    // text of the plain form only.
    const struct
    {
        int count;
        bool allBoxes;
        long boxTotal;
        wxString text;
    } cases[] = {
        {1, false, -1, "1 recipe"},
        {1, true, -1, "1 recipe"},
        {0, false, -1, "0 recipes in this box "},
        {40, false, -1, "40 recipes in this box "},
        {40, true, -1, "40 recipes (all recipe boxes)"},
        {100000, true, -1, "100000 recipes (all recipe boxes)"},
        // A list of part of the box says of how many, where the bare count would read as the box's.
        {40, false, 40, "40 recipes in this box "},
        {1, false, 1, "1 recipe"},
        {0, false, 13, "0 of 13 recipes in this box"},
        {1, false, 13, "1 of 13 recipes in this box"},
        {0, false, 1, "0 of 1 recipe in this box"},
        {3, true, 13, "3 recipes (all recipe boxes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panlark::RecipeCountText(c.count, c.allBoxes, c.boxTotal), c.text)
            << c.count << " " << c.allBoxes << " " << c.boxTotal;
}

TEST_F(ResultsPage, CardClickTogglesTheMarkInTheBoxAndItsPlanEntriesOnly)
{
    ResultRow apple = Rows().front();
    ASSERT_EQ(apple.title, "Apple Pie");
    ASSERT_EQ(apple.image, 2);

    CResultRowCommands commands(context);
    // The result is the row's new card image: a marked card is the colour plus 7, so colour 2
    // becomes 9. The row is changed in place too.
    EXPECT_EQ(commands.ToggleMark(apple), 9);
    EXPECT_EQ(apple.image, 9);
    EXPECT_NE(apple.marked, 0);
    EXPECT_EQ(StoredMark(boxA, 1), 1);
    EXPECT_EQ(StoredMark(boxB, 1), 0) << "the recipe of the same id in another box";
    EXPECT_EQ(PlanMarks(), (std::vector<int>{1, 1, 0, 0}));

    // The box decides, not the row: a row that still shows the old card unmarks.
    ResultRow stale = apple;
    stale.image = 2;
    EXPECT_EQ(commands.ToggleMark(stale), 2);
    EXPECT_EQ(StoredMark(boxA, 1), 0);
    EXPECT_EQ(PlanMarks(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ResultsPage, ACardOfAnotherBoxIsMarkedInItsBoxWhichStaysOpen)
{
    // Taken while A is open, the row keeps A's file name after the switch to B.
    ResultRow apple = Rows().front();
    Open(boxB);
    EXPECT_EQ(CResultRowCommands(context).ToggleMark(apple), 9);
    // A single toggle leaves the row's box open, whereas SetMarkOnSelected goes back to the box
    // that was open before.
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxA);
    EXPECT_EQ(StoredMark(boxA, 1), 1);
    EXPECT_EQ(StoredMark(boxB, 1), 0);
    EXPECT_EQ(PlanMarks(), (std::vector<int>{1, 1, 0, 0}));
}

TEST_F(ResultsPage, ARowShowsWhatTheBoxHoldsWhenTheWriteFails)
{
    ResultRow apple = Rows().front();
    // Makes SQLite abort every change of Marked in box A, while reading still works, so the row
    // can be refreshed after the refused write.
    ASSERT_EQ(context.RecipeBox().Execute("CREATE TRIGGER NoMarks BEFORE UPDATE OF Marked ON Recipes "
                                          "BEGIN SELECT RAISE(ABORT, 'read only'); END"),
              1);
    // A refused write gives the image of the stored state, 2 for unmarked, and not an error value.
    EXPECT_EQ(CResultRowCommands(context).ToggleMark(apple), 2);
    EXPECT_EQ(apple.image, 2);
    EXPECT_EQ(apple.marked, 0);
    EXPECT_EQ(StoredMark(boxA, 1), 0);
    EXPECT_EQ(PlanMarks(), (std::vector<int>{0, 0, 0, 0})) << "the plan does not take a mark the box refused";
}

TEST_F(ResultsPage, ARowWhoseBoxIsGoneLeavesTheOpenBoxAlone)
{
    ResultRow row = Rows().front();
    row.boxFile = panlark::JoinPath(recipeBoxFolder, "gone.crb");
    // Opening a missing box switches to one that is there.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "was not found");
    // After the failed opening some other box is open, and it has a recipe 1 too. The command has
    // to stop with -1 here, or it would mark that recipe instead.
    EXPECT_EQ(CResultRowCommands(context).ToggleMark(row), -1);
    EXPECT_EQ(StoredMark(boxA, 1), 0);
    EXPECT_EQ(StoredMark(boxB, 1), 0);
}

TEST_F(ResultsPage, SettingAMarkTheRecipeHasWritesNothing)
{
    // Set directly in the box, so the plan entries still hold 0. That difference shows whether the
    // next call writes: a write would turn the plan's marks for this recipe to 1.
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET Marked = 1 WHERE RecipeID = 1"), 1);
    ResultRow apple = Rows().front();
    ASSERT_EQ(apple.image, 9);
    CResultRowCommands commands(context);
    // 1 says that the recipe has the mark asked for, whether or not anything had to be written.
    EXPECT_EQ(commands.SetRowMarked(apple, true), 1);
    EXPECT_EQ(PlanMarks(), (std::vector<int>{0, 0, 0, 0})) << "nothing was written";
    EXPECT_EQ(commands.SetRowMarked(apple, false), 1);
    EXPECT_EQ(apple.image, 2);
    EXPECT_EQ(StoredMark(boxA, 1), 0);
}

TEST_F(ResultsPage, MarkingRowsOfTwoBoxesEndsInTheBoxOpenBefore)
{
    std::vector<ResultRow> rows = Rows(); // Apple Pie, Bean Soup of A
    Open(boxB);
    rows.push_back(Rows().front()); // Corn Bread of B
    CResultRowCommands(context).SetMarkOnSelected(rows, true);
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), boxB);
    EXPECT_EQ(StoredMark(boxA, 1), 1);
    EXPECT_EQ(StoredMark(boxA, 2), 1);
    EXPECT_EQ(StoredMark(boxB, 1), 1);
    EXPECT_EQ(PlanMarks(), (std::vector<int>{1, 1, 1, 1}));
    // 7 is the image of a marked card of colour 0, the lowest a marked row can have.
    for (const ResultRow& row : rows)
        EXPECT_GE(row.image, 7) << row.title;
}

TEST_F(ResultsPage, DeleteAsksAndDeletesTheRowsRecipesWithTheirPlanEntries)
{
    const std::vector<ResultRow> rows = Rows();
    prompt.ExpectMessage(CUserPrompt::Answer::Cancel, "permanently delete 2 recipes from your recipe box");
    // -1 tells a cancelled question from a count of deleted recipes.
    EXPECT_EQ(CResultRowCommands(context).DeleteSelectedRecipes(rows), -1);
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 2);

    // The current recipe is not the one deleted below, yet it is expected to be -1 afterwards.
    context.CurrentRecipe().RecipeID = 2;
    prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                         "Warning:  This will permanently delete this recipe from your recipe box\nand all "
                         "meal plans and shopping lists.  Are you sure?");
    EXPECT_EQ(CResultRowCommands(context).DeleteSelectedRecipes({rows[0]}), 1);
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
    // Of the four entries, recipe 1 of B and recipe 2 of A remain.
    EXPECT_EQ(PlanMarks().size(), 2u) << "the plan entries of recipe 1 of A went, B's stayed";
    EXPECT_EQ(context.CurrentRecipe().RecipeID, -1);
    // Checking the last call means the status text has to be set after the deletion, when the box
    // is down to one recipe.
    EXPECT_EQ(hooks.calls.back(), "SetStatusMessage Recipe Box: " + boxA + " (1 recipe)");
}

} // namespace results_page_test
