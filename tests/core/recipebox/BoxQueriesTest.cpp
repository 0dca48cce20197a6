/*
 * Runs the recipe box's list queries, deletions, field updates, marks and page rendering against
 * real files. Each test starts from its own scratch box in a temporary folder, writes rows with
 * fixed ids straight into it, calls one or more box methods, and reads the tables back with plain
 * SQL. Several calls are expected to return 0 even when they changed nothing, so the rows read
 * afterwards carry the proof, not the result code. Tests that cross files tell recipes apart by id
 * and box path together, because two boxes may use the same id.
 */
#include "core/app/AppContext.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"
#include "core/settings/ApplicationSettings.h"
#include "core/support/MealPlanTestSupport.h"
#include "core/view/RecipeDisplay.h"

#include <gtest/gtest.h>

#include <tuple>

namespace box_queries_test
{

using panlark::test::AddLine;
using panlark::test::AddLink;
using panlark::test::AddRecipe;
using panlark::test::CPlanWindow;
using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::Ids;

namespace
{

// Ends at ORDER BY so that a test can append a LIMIT clause. RecipeID stands at position 0, the
// column number handed to FillRecipeList along with this query.
const wxString kSearch = "SELECT RecipeID, Title, Color, Marked, TasteRating FROM Recipes ORDER BY Title";

int Count(CADODatabase& db, const wxString& sql, const CDbParams& params = {})
{
    return CRecipeDB::GetScalarInt(db, sql, params);
}

// Returns void because a gtest ASSERT needs that. A failure here leaves this helper but not the
// calling test, which goes on without the entry.
void AddPlanEntry(CSupportDB& support, int entryId, int recipeId, const wxString& boxFile)
{
    ASSERT_EQ(support.Execute(
                  "INSERT INTO RecipeList (RecipeListID, RecipeDate, MealNumber, RecipeID, CookbookFile) "
                  "VALUES (?, '2024-03-14', 5, ?, ?)",
                  {entryId, recipeId, boxFile}),
              1);
}

} // namespace

// A marked card's image is its colour plus 7, an unmarked one's is the colour itself: colour 1
// marked gives 8, colour 3 marked gives 10, colour 3 unmarked stays 3. Ratings are rounded to
// whole stars, so 3.5 shows "4" and 2.4 shows "2".
TEST(BoxQueries, ListRowsCarryTheCardImageOfMarkedAndUnmarkedRecipes)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    // Colour, mark, rating -> image, whole stars.
    AddRecipe(box, {.id = 1, .title = "Apple Pie", .color = 1, .marked = true, .rating = 3.5});
    AddRecipe(box, {.id = 2, .title = "Bean Soup", .color = 0, .marked = false, .rating = 2.4});
    AddRecipe(box, {.id = 3, .title = "Corn Bread", .color = 3, .marked = true, .rating = 0.0});
    AddRecipe(box, {.id = 4, .title = "Date Loaf", .color = 3, .marked = false, .rating = 5.0});

    // The row put in beforehand would vanish if the fill cleared its target.
    panlark::CFillRows rows{{"kept", 99, 0, {}}};
    // The count returned covers the four rows added, not the five then in the vector. The size is
    // asserted as well, since the loop below indexes into it.
    ASSERT_EQ(box.FillRecipeList(kSearch, {}, 0, rows), 4);
    // The list is not emptied first; the new rows follow in query order.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].text, "kept");
    const struct
    {
        wxString title;
        long id;
        int image;
        wxString stars;
    } expected[] = {{"Apple Pie", 1, 8, "4"},
                    {"Bean Soup", 2, 0, "2"},
                    {"Corn Bread", 3, 10, "0"},
                    {"Date Loaf", 4, 3, "5"}};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].title);
        // Offset by one to step over the row that was there before the fill.
        const panlark::CFillRow& row = rows[i + 1];
        EXPECT_EQ(row.text, expected[i].title);
        EXPECT_EQ(row.id, expected[i].id);
        EXPECT_EQ(row.image, expected[i].image);
        EXPECT_EQ(row.subItems, std::vector<wxString>{expected[i].stars});
        // One recipe's image, as the mark commands ask for it, is the list's.
        EXPECT_EQ(box.GetRecipeColorMarked(static_cast<int>(expected[i].id)), expected[i].image);
    }
    // An unknown id gives 0, the same answer as an unmarked recipe of colour 0, so the caller
    // can't tell the two apart.
    EXPECT_EQ(box.GetRecipeColorMarked(77), 0);

    // A query without the card columns gives image 0 and no stars; the id comes from its column.
    panlark::CFillRows plain;
    // Title and RecipeID have changed places against kSearch, so the id's column number is 1 here.
    ASSERT_EQ(box.FillRecipeList("SELECT Title, RecipeID FROM Recipes WHERE RecipeID = ?", {3}, 1, plain), 1);
    EXPECT_EQ(plain[0].text, "Corn Bread");
    EXPECT_EQ(plain[0].id, 3);
    EXPECT_EQ(plain[0].image, 0);
    EXPECT_EQ(plain[0].subItems, std::vector<wxString>{"0"});

    // No row: nothing added, count 0; a query that fails: -1, nothing added.
    panlark::CFillRows none;
    EXPECT_EQ(box.FillRecipeList(kSearch + " LIMIT 0", {}, 0, none), 0);
    EXPECT_EQ(box.FillRecipeList("SELECT Nothing FROM Recipes", {}, 0, none), -1);
    EXPECT_TRUE(none.empty());

    // Recipe 1 had image 8 while the box was open; on a closed box the lookup falls back to 0
    // instead of failing.
    box.Close();
    EXPECT_EQ(box.GetRecipeColorMarked(1), 0);
}

// Recipe 7 exists under two box paths in the support database. Deleting it from this box must
// clear its lines and their links here, and the plan and shopping rows that match both the id and
// this box's path.
TEST(BoxQueries, DeletingARecipeTakesItsPlanAndListRowsAndLeavesAnotherBoxs)
{
    CScratchBox scratch;
    CScratchSupport support;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {.id = 7, .title = "Apple Pie"});
    AddRecipe(box, {.id = 8, .title = "Bean Soup"});
    AddLine(box, 1, 7, "apples");
    AddLine(box, 2, 7, "flour");
    AddLine(box, 3, 8, "beans");
    AddLink(box, 1, 1);
    AddLink(box, 2, 3);
    // Just a path stored in CookbookFile; the test opens no box there.
    const wxString otherBox = scratch.dir.File("other/other.crb");
    AddPlanEntry(support.support, 1, 7, scratch.path);
    AddPlanEntry(support.support, 2, 7, otherBox);
    AddPlanEntry(support.support, 3, 8, scratch.path);
    // Rows 1 and 4 both name recipe 7 of this box, so the deletion has to take more than one
    // match. Rows 2 and 3 differ in the box or in the recipe and stay.
    for (const auto& [id, recipe, file] : {std::tuple{1, 7, scratch.path}, std::tuple{2, 7, otherBox},
                                           std::tuple{3, 8, scratch.path}, std::tuple{4, 7, scratch.path}})
        ASSERT_EQ(support.support.Execute(
                      "INSERT INTO ShoppingList (ShoppingListID, RecipeID, CookbookFile) VALUES (?, ?, ?)",
                      {id, recipe, file}),
                  1);

    EXPECT_EQ(box.DeleteRecipe(7, support.support), 0);

    EXPECT_EQ(Ids(box, "SELECT RecipeID FROM Recipes"), std::vector<int>{8});
    EXPECT_EQ(Ids(box, "SELECT IngredientLinesID FROM IngredientLines"), std::vector<int>{3});
    EXPECT_EQ(Ids(box, "SELECT IngredientLinesNutrientsID FROM IngredientLinesNutrients"),
              std::vector<int>{2});
    // The other box's recipe 7 keeps its plan entry and list line: the same id there is another
    // recipe. Left behind, this box's lines would open the next new recipe, which may take id 7.
    EXPECT_EQ(Count(support.support,
                    "SELECT count(*) FROM RecipeList WHERE RecipeID = 7 AND CookbookFile = ?", {otherBox}),
              1);
    // The one left is entry 3, for recipe 8.
    EXPECT_EQ(
        Count(support.support, "SELECT count(*) FROM RecipeList WHERE CookbookFile = ?", {scratch.path}), 1);
    EXPECT_EQ(Ids(support.support, "SELECT ShoppingListID FROM ShoppingList ORDER BY ShoppingListID"),
              (std::vector<int>{2, 3}));
}

TEST(BoxQueries, SelectedRecipesTakeAValueWithAQuote)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    for (int id = 1; id <= 3; ++id)
        AddRecipe(box, {.id = id, .title = wxString::Format("Recipe %d", id)});

    // The apostrophe would end a string literal if the value were pasted into the SQL; the read
    // below finds it intact on recipes 1 and 3.
    EXPECT_EQ(box.SetFieldOfSelectedRecipes("Cuisine", "O'Brien", {1, 3}), 0);
    // An empty selection must mean no recipe, not the whole table: the last check finds
    // PrimaryIngredient still null throughout.
    EXPECT_EQ(box.SetFieldOfSelectedRecipes("PrimaryIngredient", "Fish", {}), 0);
    // A column of another table is never set on Recipes.
    EXPECT_EQ(box.SetFieldOfSelectedRecipes("KeywordText", "x", {2}), 0);

    EXPECT_EQ(Ids(box, "SELECT RecipeID FROM Recipes WHERE Cuisine = ? ORDER BY RecipeID", {"O'Brien"}),
              (std::vector<int>{1, 3}));
    EXPECT_EQ(Count(box, "SELECT count(*) FROM Recipes WHERE Cuisine IS NULL"), 1);
    EXPECT_EQ(Count(box, "SELECT count(*) FROM Recipes WHERE PrimaryIngredient IS NOT NULL"), 0);
}

// Values that differ in letter case count as one, and an empty text and a null are merged into a
// single empty value. Five recipes therefore give two values.
TEST(BoxQueries, DistinctValuesGiveOneEmptyValueForRecipesWithoutOne)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    for (int id = 1; id <= 5; ++id)
        AddRecipe(box, {.id = id, .title = "r"});
    box.Execute("UPDATE Recipes SET Cuisine = 'Italian' WHERE RecipeID IN (1, 2)");
    box.Execute("UPDATE Recipes SET Cuisine = 'italian' WHERE RecipeID = 3");
    box.Execute("UPDATE Recipes SET Cuisine = '' WHERE RecipeID = 4"); // 5 has none at all

    std::vector<wxString> values{"kept"};
    // Returns how many values were added, 2, while the vector grows to 3 because its earlier
    // content is kept.
    EXPECT_EQ(box.GetDistinctValues("Cuisine", values), 2);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1], "");
    // Compared without regard to case, as either stored spelling may stand for the group.
    EXPECT_TRUE(values[2].IsSameAs("Italian", false)) << values[2];
    // KeywordText is no column of Recipes, so nothing is added.
    EXPECT_EQ(box.GetDistinctValues("KeywordText", values), 0);
}

// Both boxes hold a recipe 1, so a mark that lands in the wrong file shows up at once.
TEST(BoxQueries, MarkingARecipeOfAnotherBoxComesBackToTheOpenBox)
{
    CScratchBox main;
    CScratchBox other;
    AddRecipe(main.box, {.id = 1, .title = "Main one"});
    AddRecipe(other.box, {.id = 1, .title = "Other one"});
    // Closed here so that the box under test is the one that has to open this file.
    other.box.Close();
    CRecipeDB& box = main.box;
    CPlanWindow window(box);

    EXPECT_EQ(box.SetMarked(true, 1, main.path, window), 0);
    EXPECT_TRUE(window.opened.empty());
    // Colour 0 with a mark gives image 7.
    EXPECT_EQ(box.GetRecipeColorMarked(1), 7);

    EXPECT_EQ(box.SetMarked(true, 1, other.path, window), 0);
    // The order matters: the other box is opened for the mark, then the first one again, so the
    // user ends up where they started.
    EXPECT_EQ(window.opened, (std::vector<wxString>{other.path, main.path}));
    EXPECT_EQ(box.GetDatabasePath(), main.path);
    // Read back through a separate connection, which shows that the mark reached the other file.
    ASSERT_TRUE(other.box.Open(other.box.GetConnectionString()));
    EXPECT_EQ(other.box.GetRecipeColorMarked(1), 7);
    other.box.Close();

    // A box that cannot be opened: the open box's recipe 1 is another recipe and stays as it is.
    EXPECT_EQ(box.SetMarked(false, 1, main.dir.File("gone.crb"), window), 0);
    EXPECT_EQ(box.GetDatabasePath(), main.path);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(box.GetRecipeColorMarked(1), 7);
}

TEST(BoxQueries, LineUpdatesScaleAndKeywords)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {.id = 1, .title = "Pie"});
    AddLine(box, 5, 1, "flour");
    AddLink(box, 1, 5);
    AddLink(box, 2, 5);

    // The quantity comes as text for display and as a number for calculation; the number is cut to
    // six decimals, so 1/3 is read back as 0.333333.
    EXPECT_EQ(box.UpdateIngredientLine(5, "1/3", "c", "O'Brien potatoes", true, 1.0 / 3.0, "diced"), 0);
    CADORecordset rs(&box);
    ASSERT_TRUE(rs.Open("SELECT bHeading, TextQty, Measure, Name, DblQty, PrepNotes FROM IngredientLines"));
    int heading = 0;
    double quantity = 0.0;
    wxString name;
    // Field numbers follow the SELECT above: 0 is bHeading, 3 is Name and 4 is DblQty.
    rs.GetFieldValue(0, heading);
    rs.GetFieldValue(3, name);
    rs.GetFieldValue(4, quantity);
    // A true heading flag is stored as -1, so code that reads it should test for non-zero rather
    // than for 1.
    EXPECT_EQ(heading, -1);
    EXPECT_EQ(name, "O'Brien potatoes");
    EXPECT_DOUBLE_EQ(quantity, 0.333333); // six decimals, as the line has always been written

    // Takes the line's id, not a link's, and removes both links made above.
    EXPECT_EQ(box.DeleteLineNutrients(5), 0);
    EXPECT_EQ(Count(box, "SELECT count(*) FROM IngredientLinesNutrients"), 0);

    CRecipe current;
    current.RecipeID = 1;
    // Writes the scale to the recipe in memory and to its row, found by RecipeID; the two checks
    // below keep them in step.
    EXPECT_EQ(box.SetScale(2.5, current), 0);
    EXPECT_DOUBLE_EQ(current.ScaleMultiple, 2.5);
    EXPECT_DOUBLE_EQ(box.GetScalarDouble("SELECT ScaleMultiple FROM Recipes WHERE RecipeID = 1"), 2.5);

    box.Execute(
        "INSERT INTO NutrientKeyword (ID, KeywordText) VALUES (1, 'sugar'), (2, 'brown sugar'), (3, 'egg')");
    // Unlike the list fill and the distinct values, this load replaces what the vector held.
    std::vector<wxString> keywords{"stale"};
    EXPECT_EQ(box.LoadNutrientKeywords(keywords), 0);
    // Longest text first: 11, 5 and 3 characters. Neither the ids nor the alphabet would give this
    // order.
    EXPECT_EQ(keywords, (std::vector<wxString>{"brown sugar", "sugar", "egg"}));
    box.Execute("DROP TABLE NutrientKeyword");
    // A missing table counts as no keywords: the result is still 0, but the vector is emptied
    // rather than left with the earlier load.
    EXPECT_EQ(box.LoadNutrientKeywords(keywords), 0);
    EXPECT_TRUE(keywords.empty());
}

// Three marked recipes need two page breaks. One after the last would print an empty page.
TEST(BoxQueries, MarkedRecipesArePageBrokenBetweenButNotAfter)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    CAppContext app;
    app.Settings().bPageBreak = true;
    // A recipe theme read before: the recipe's linked title.
    app.Templates().RecipeThemeNumber = 0;
    app.Templates().RecipeTheme = "[@ZV_RECIPETITLE@]";
    // No recipe exists yet, so the output is empty, without a stray break.
    EXPECT_EQ(box.RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(app)), "");

    // Recipe 2 stays unmarked in the middle, so the output must skip it without leaving a doubled
    // break.
    for (int id = 1; id <= 4; ++id)
        AddRecipe(box, {.id = id, .title = wxString::Format("Recipe %d", id), .marked = id != 2});
    // What the theme's title placeholder turns into for one recipe: a link carrying its id, inside
    // the theme's own square brackets.
    auto recipe = [](int id)
    { return wxString::Format("[<a href=app:FindRecipe(%d)>Recipe %d</A>]<!--@ZVLOCAL-->", id, id); };
    const wxString pageBreak = "<p style=page-break-after:always></p>";
    EXPECT_EQ(box.RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(app)),
              recipe(1) + pageBreak + recipe(3) + pageBreak + recipe(4));
    app.Settings().bPageBreak = false;
    EXPECT_EQ(box.RenderMarkedRecipes(0, false, 0, panlark::RecipePageRenderer(app)),
              recipe(1) + recipe(3) + recipe(4));
}

} // namespace box_queries_test
