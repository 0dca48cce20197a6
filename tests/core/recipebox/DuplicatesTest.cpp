#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"

#include <gtest/gtest.h>

#include <tuple>

namespace duplicates_test
{

using panlark::test::AddLine;
using panlark::test::AddLink;
using panlark::test::AddRecipe;
using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::Ids;

namespace
{

const wxString kInstructions = "Mix everything and bake for an hour.";

std::vector<int> RecipeIds(CRecipeDB& box)
{
    return Ids(box, "SELECT RecipeID FROM Recipes ORDER BY RecipeID");
}

std::vector<int> LineIds(CRecipeDB& box)
{
    return Ids(box, "SELECT IngredientLinesID FROM IngredientLines ORDER BY IngredientLinesID");
}

std::vector<int> LinkIds(CRecipeDB& box)
{
    return Ids(box, "SELECT IngredientLinesNutrientsID FROM IngredientLinesNutrients ORDER BY "
                    "IngredientLinesNutrientsID");
}

} // namespace

TEST(Duplicates, ThreeCopiesKeepTheSmallestIdWithItsLinesAndLinks)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    for (int id : {9, 4, 12})
    {
        AddRecipe(box, {.id = id, .title = "Mom's Pie", .instructions = kInstructions});
        AddLine(box, id * 10, id, "flour");
        AddLink(box, id * 10, id * 10);
    }
    AddRecipe(box, {.id = 5, .title = "Mom's Cake", .instructions = kInstructions});

    int removed = -1;
    EXPECT_EQ(box.EliminateDuplicateRecipes(nullptr, &removed), 0);
    EXPECT_EQ(removed, 2);

    EXPECT_EQ(RecipeIds(box), (std::vector<int>{4, 5}));
    EXPECT_EQ(LineIds(box), std::vector<int>{40});
    EXPECT_EQ(LinkIds(box), std::vector<int>{40});
}

// The meal plan and the shopping list name the copy kept in place of a copy removed: left naming
// the removed one, they would open the next new recipe that takes its id.
TEST(Duplicates, ThePlanAndTheListNameTheCopyKept)
{
    CScratchBox scratch;
    CScratchSupport support;
    CRecipeDB& box = scratch.box;
    for (int id : {4, 9})
        AddRecipe(box, {.id = id, .title = "Mom's Pie", .instructions = kInstructions});
    const wxString otherBox = scratch.dir.File("other.crb");
    const std::tuple<int, const wxString&> rows[] = {{9, scratch.path}, {4, scratch.path}, {9, otherBox}};
    int entry = 0;
    for (const auto& [recipeId, file] : rows)
    {
        ++entry;
        for (const char* table : {"RecipeList (RecipeListID", "ShoppingList (ShoppingListID"})
            ASSERT_EQ(support.support.Execute(wxString("INSERT INTO ") + table +
                                                  ", RecipeID, CookbookFile) "
                                                  "VALUES (?, ?, ?)",
                                              {entry, recipeId, file}),
                      1);
    }

    EXPECT_EQ(box.EliminateDuplicateRecipes(&support.support), 0);

    EXPECT_EQ(RecipeIds(box), std::vector<int>{4});
    for (const char* table : {"RecipeList", "ShoppingList"})
        EXPECT_EQ(Ids(support.support, wxString("SELECT RecipeID FROM ") + table + " ORDER BY RecipeID"),
                  (std::vector<int>{4, 4, 9}))
            << table;
    EXPECT_EQ(Ids(support.support,
                  "SELECT count(*) FROM ShoppingList WHERE RecipeID = 9 AND CookbookFile = ?", {otherBox}),
              std::vector<int>{1});
}

TEST(Duplicates, OnlyExactCopiesGoBesideThemAPrefixMatchStays)
{
    // Titles and instructions are compared whole, letter case and CR LF or LF aside, and
    // literally: % and _ are plain characters. A missing text and the empty one are alike.
    const struct
    {
        const char* caption;
        std::vector<panlark::test::CRecipeRow> recipes;
        std::vector<int> kept;
    } cases[] = {
        {"a longer text that begins like the copies",
         {{.id = 1, .title = "Pie", .instructions = kInstructions},
          {.id = 2, .title = "Pie", .instructions = kInstructions},
          {.id = 3, .title = "Pie", .instructions = kInstructions + " Serve warm."}},
         {1, 3}},
        {"no exact copy",
         {{.id = 1, .title = "Pie", .instructions = "Bake."},
          {.id = 2, .title = "Pie", .instructions = "Bake. Cool."}},
         {1, 2}},
        {"letter case",
         {{.id = 1, .title = "pie", .instructions = "bake."},
          {.id = 2, .title = "PIE", .instructions = "Bake."}},
         {1}},
        {"pattern characters",
         {{.id = 1, .title = "100% _Best_ Pie", .instructions = "50% sugar"},
          {.id = 2, .title = "100% _Best_ Pie", .instructions = "50% sugar"},
          {.id = 3, .title = "100X _Best_ Pie", .instructions = "50% sugar"},
          {.id = 4, .title = "100% XBestX Pie", .instructions = "50% sugar and more"}},
         {1, 3, 4}},
        {"line ends: a text read from a file has LFs where the box has CR LFs",
         {{.id = 1, .title = "Pie", .instructions = "Mix.\r\nBake.\r\n"},
          {.id = 2, .title = "Pie", .instructions = "Mix.\nBake.\n"},
          {.id = 3, .title = "Pie", .instructions = "Mix.\n\nBake.\n"}},
         {1, 3}},
        {"no instructions",
         {{.id = 1, .title = "Toast", .instructions = nullptr},
          {.id = 2, .title = "Toast", .instructions = nullptr},
          {.id = 3, .title = "Toast", .instructions = ""}},
         {1}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.caption);
        CScratchBox scratch;
        for (const auto& recipe : test.recipes)
            AddRecipe(scratch.box, recipe);
        EXPECT_EQ(scratch.box.EliminateDuplicateRecipes(), 0);
        EXPECT_EQ(RecipeIds(scratch.box), test.kept);
    }
}

TEST(Duplicates, RecipesThatDifferInAnIngredientLineAreNotCopies)
{
    // Title and instructions alike; the lines decide, letter case aside, the smallest id of each
    // set of lines staying.
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    const std::vector<std::vector<const char*>> lines = {{"flour", "sugar"}, {"FLOUR", "Sugar"},
                                                         {"flour", "salt"},  {"flour"},
                                                         {"flour", "salt"},  {"sugar", "flour"}};
    for (int id = 1; id <= static_cast<int>(lines.size()); ++id)
    {
        AddRecipe(box, {.id = id, .title = "Pie", .instructions = kInstructions});
        int lineId = id * 10;
        for (const char* name : lines[static_cast<size_t>(id - 1)])
            AddLine(box, ++lineId, id, name);
    }

    EXPECT_EQ(box.EliminateDuplicateRecipes(), 0);

    EXPECT_EQ(RecipeIds(box), (std::vector<int>{1, 3, 4, 6}));
}

TEST(Duplicates, ACopyIsDeletedOnlyBesideAKnownRecipeToKeep)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    for (int id : {1, 2, 3})
        AddRecipe(box, {.id = id, .title = "Pie", .instructions = kInstructions});

    // An unknown id (a failed read) or a recipe that is not one of the copies keeps them all.
    EXPECT_EQ(box.DeleteDuplicatesOf(-1, "Pie", kInstructions), 0);
    EXPECT_EQ(box.DeleteDuplicatesOf(99, "Pie", kInstructions), 0);
    EXPECT_EQ(RecipeIds(box), (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(box.DeleteDuplicatesOf(2, "Pie", kInstructions), 0);
    EXPECT_EQ(RecipeIds(box), std::vector<int>{2});

    // The search for copies cannot run: -1, nothing changed.
    box.Close();
    EXPECT_EQ(box.EliminateDuplicateRecipes(), -1);
    EXPECT_EQ(box.EliminateDuplicateNutrientLinks(), -1);
    EXPECT_EQ(box.EliminateDuplicateIngredientLines(), -1);
}

TEST(Duplicates, ThreeLinksOfOneLineKeepTheNewest)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {.id = 1, .title = "Pie"});
    AddLine(box, 1, 1, "flour");
    AddLine(box, 2, 1, "sugar");
    AddLink(box, 3, 1, 20081);
    AddLink(box, 7, 1, 20081);
    AddLink(box, 5, 1, 19335);
    AddLink(box, 4, 2, 19335);

    EXPECT_EQ(box.EliminateDuplicateNutrientLinks(), 0);

    EXPECT_EQ(LinkIds(box), (std::vector<int>{4, 7}));
}

TEST(Duplicates, RepeatedLinesOfARecipeKeepTheFirstAndLoseTheirLinks)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {.id = 1, .title = "Cake"});
    AddRecipe(box, {.id = 2, .title = "Bread"});
    AddLine(box, 1, 1, "flour", "sifted");
    AddLine(box, 2, 1, "flour", "sifted");
    AddLine(box, 3, 1, "flour", "packed");
    AddLine(box, 4, 1, "Flour", "SIFTED");
    AddLine(box, 5, 1, "salt", nullptr);
    AddLine(box, 6, 1, "salt", "");
    // The same line in another recipe is that recipe's own.
    AddLine(box, 7, 2, "flour", "sifted");
    AddLink(box, 1, 2);
    AddLink(box, 2, 7);

    EXPECT_EQ(box.EliminateDuplicateIngredientLines(), 0);

    EXPECT_EQ(LineIds(box), (std::vector<int>{1, 3, 5, 7}));
    // The deleted line's link went with it; a new line given its id would otherwise inherit it.
    EXPECT_EQ(LinkIds(box), std::vector<int>{2});

    EXPECT_EQ(box.FirstIdenticalLine(1, "flour", "c", "1", "sifted"), 1);
    EXPECT_EQ(box.FirstIdenticalLine(1, "flour", "c", "1", "chopped"), -1);
}

TEST(Duplicates, DeletingRecipeRowsLeavesNoLinkWithoutItsLine)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {.id = 1, .title = "Cake"});
    AddRecipe(box, {.id = 2, .title = "Bread"});
    AddLine(box, 1, 1, "flour");
    AddLine(box, 2, 1, "sugar");
    AddLine(box, 3, 2, "yeast");
    AddLink(box, 1, 1);
    AddLink(box, 2, 2);
    AddLink(box, 3, 3);

    EXPECT_EQ(box.DeleteRecipeRows(1), 0);

    EXPECT_EQ(RecipeIds(box), std::vector<int>{2});
    EXPECT_EQ(LineIds(box), std::vector<int>{3});
    EXPECT_EQ(LinkIds(box), std::vector<int>{3});
}

} // namespace duplicates_test
