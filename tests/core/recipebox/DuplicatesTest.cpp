#include "core/files/FileUtils.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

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
    // Titles and instructions are compared whole and literally: % and _ are plain characters. A
    // missing text and the empty one are alike. Texts that differ in letter case or line ends are
    // found as copies, but each holds a text the other lacks: both stay.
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
          {.id = 2, .title = "PIE", .instructions = "Bake."},
          {.id = 3, .title = "PIE", .instructions = "Bake."}},
         {1, 2}},
        {"pattern characters",
         {{.id = 1, .title = "100% _Best_ Pie", .instructions = "50% sugar"},
          {.id = 2, .title = "100% _Best_ Pie", .instructions = "50% sugar"},
          {.id = 3, .title = "100X _Best_ Pie", .instructions = "50% sugar"},
          {.id = 4, .title = "100% XBestX Pie", .instructions = "50% sugar and more"}},
         {1, 3, 4}},
        {"line ends: a text read from a file has LFs where the box has CR LFs",
         {{.id = 1, .title = "Pie", .instructions = "Mix.\r\nBake.\r\n"},
          {.id = 2, .title = "Pie", .instructions = "Mix.\nBake.\n"},
          {.id = 3, .title = "Pie", .instructions = "Mix.\n\nBake.\n"},
          {.id = 4, .title = "Pie", .instructions = "Mix.\r\nBake.\r\n"}},
         {1, 2, 3}},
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

// Of copies (the same title, instructions and lines, letter case aside), one goes only when another
// that stays holds every value it holds; the one that holds all stays, whatever its id, and copies
// that each hold something the others lack all stay.
TEST(Duplicates, ACopyGoesOnlyWhenAnotherThatStaysHoldsEverythingItHolds)
{
    struct Copy
    {
        int id;
        const char* values = nullptr; // an UPDATE's SET clause for what it holds beyond the bare copy
        std::vector<int> foods{};     // the links of its one line
    };
    const struct
    {
        const char* caption;
        std::vector<Copy> copies;
        std::vector<int> kept;
    } cases[] = {
        {"the bare copy goes and the rated one stays, whatever their ids",
         {{1},
          {2, "TasteRating = 4, EffortRating = 2, Notes = 'Less sugar', AllCategoriesText = '|Favorite', "
              "ActiveMinutes = 20, TotalMinutes = 60, Source = 'Gran', SubHead = 'Sunday best'"}},
         {2}},
        {"each holds something the other lacks: both stay",
         {{1, "TasteRating = 4"}, {2, "Notes = 'Less sugar'"}},
         {1, 2}},
        {"a copy whose line is linked holds the unlinked one", {{1}, {2, nullptr, {1001}}}, {2}},
        {"lines linked to other foods differ", {{1, nullptr, {1001}}, {2, nullptr, {20081}}}, {1, 2}},
        {"exact copies: the first added stays", {{9}, {4}, {12}}, {4}},
        {"two bare copies go beside a rated one", {{1}, {2}, {3, "TasteRating = 5, Marked = 1"}}, {3}},
        {"a title in another letter case is a value the other lacks", {{1}, {2, "Title = 'PIE'"}}, {1, 2}},
        {"another scale is a value; a scale of 1 is none",
         {{1, "ScaleMultiple = 1"}, {2, "ScaleMultiple = 2"}, {3, "ScaleMultiple = 0.5"}},
         {2, 3}},
        {"the last view is none", {{1, "LastViewed = '2024-01-01 10:00:00'"}, {2}}, {1}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.caption);
        CScratchBox scratch;
        CRecipeDB& box = scratch.box;
        for (const Copy& copy : test.copies)
        {
            AddRecipe(box, {.id = copy.id, .title = "Pie", .instructions = kInstructions});
            AddLine(box, copy.id, copy.id, "flour");
            int link = copy.id * 10;
            for (int food : copy.foods)
                AddLink(box, ++link, copy.id, food);
            if (copy.values)
            {
                ASSERT_EQ(box.Execute(wxString("UPDATE Recipes SET ") + copy.values + " WHERE RecipeID = ?",
                                      {copy.id}),
                          1);
            }
        }
        AddRecipe(box, {.id = 50, .title = "Cake", .instructions = kInstructions});
        int removed = -1;
        EXPECT_EQ(box.EliminateDuplicateRecipes(nullptr, &removed), 0);
        std::vector<int> kept = test.kept;
        kept.push_back(50);
        EXPECT_EQ(RecipeIds(box), kept);
        EXPECT_EQ(removed, static_cast<int>(test.copies.size() - test.kept.size()));
        // A copy removed leaves no line or link behind.
        EXPECT_EQ(Ids(box, "SELECT count(*) FROM IngredientLines WHERE RecipeID NOT IN (SELECT RecipeID FROM "
                           "Recipes)"),
                  std::vector<int>{0});
        EXPECT_EQ(Ids(box, "SELECT count(*) FROM IngredientLinesNutrients WHERE IngredientLinesID NOT IN "
                           "(SELECT IngredientLinesID FROM IngredientLines)"),
                  std::vector<int>{0});
    }
}

// The plan and the list follow the copy kept, and a picture goes with its copy only when it is
// the kept one's picture too and no recipe of the box names its file any more.
TEST(Duplicates, TheKeptCopyTakesTheReferencesAndAPictureNoRecipeNamesGoes)
{
    CScratchBox scratch;
    CScratchSupport support;
    CRecipeDB& box = scratch.box;
    const wxString pictures = box.GetPicturesFolder();
    ASSERT_TRUE(wxFileName::Mkdir(pictures, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const auto writePicture = [&](const char* name, const char* bytes)
    { scratch.dir.Write(wxString("Pictures/") + name, bytes); };
    const auto pictureThere = [&](const char* name)
    { return wxFileName::FileExists(panlark::JoinPath(pictures, name)); };
    // The bare Pie 1 and 2, the rated Pie 3 with the same photo under another name.
    writePicture("1_Pie.jpg", "the pie");
    writePicture("2_Pie.jpg", "the pie");
    writePicture("3_Pie.jpg", "the pie");
    for (int id : {1, 2, 3})
    {
        AddRecipe(box, {.id = id, .title = "Pie", .instructions = kInstructions});
        ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = ? WHERE RecipeID = ?",
                              {wxString::Format("%d_Pie.jpg", id), id}),
                  1);
    }
    ASSERT_EQ(box.Execute("UPDATE Recipes SET TasteRating = 5 WHERE RecipeID = 3"), 1);
    // The Cake names Pie 2's file as its own picture.
    AddRecipe(box, {.id = 7, .title = "Cake", .instructions = kInstructions});
    ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = '2_Pie.jpg' WHERE RecipeID = 7"), 1);
    // Two copies of the Stew with pictures that differ: both stay, with their files.
    writePicture("stew-a.jpg", "a stew");
    writePicture("stew-b.jpg", "another stew");
    for (int id : {8, 9})
    {
        AddRecipe(box, {.id = id, .title = "Stew", .instructions = kInstructions});
        ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = ? WHERE RecipeID = ?",
                              {id == 8 ? "stew-a.jpg" : "stew-b.jpg", id}),
                  1);
    }
    for (const char* table : {"RecipeList (RecipeListID", "ShoppingList (ShoppingListID"})
        for (int id : {1, 2})
            ASSERT_EQ(support.support.Execute(wxString("INSERT INTO ") + table +
                                                  ", RecipeID, CookbookFile) VALUES (?, ?, ?)",
                                              {id, id, scratch.path}),
                      1);

    int removed = 0;
    EXPECT_EQ(box.EliminateDuplicateRecipes(&support.support, &removed), 0);

    EXPECT_EQ(RecipeIds(box), (std::vector<int>{3, 7, 8, 9}));
    EXPECT_EQ(removed, 2);
    for (const char* table : {"RecipeList", "ShoppingList"})
        EXPECT_EQ(Ids(support.support, wxString("SELECT RecipeID FROM ") + table + " ORDER BY 1"),
                  (std::vector<int>{3, 3}))
            << table;
    EXPECT_FALSE(pictureThere("1_Pie.jpg"));
    EXPECT_TRUE(pictureThere("2_Pie.jpg")) << "the Cake names it";
    EXPECT_TRUE(pictureThere("3_Pie.jpg"));
    EXPECT_TRUE(pictureThere("stew-a.jpg"));
    EXPECT_TRUE(pictureThere("stew-b.jpg"));
}

// A stored picture name with a zero character in it names no file of the box: a path would end at
// the zero, at the picture another copy names.
TEST(Duplicates, APictureNameWithAZeroCharacterIsNoPictureOfTheBox)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    ASSERT_TRUE(wxFileName::Mkdir(box.GetPicturesFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    scratch.dir.Write("Pictures/pie.jpg", "the pie");
    const wxString cutShort = wxString("pie.jpg") + wxUniChar(0) + "x";
    for (int id : {1, 2})
    {
        AddRecipe(box, {.id = id, .title = "Pie", .instructions = kInstructions});
        ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = ? WHERE RecipeID = ?",
                              {id == 1 ? wxString("pie.jpg") : cutShort, id}),
                  1);
    }

    int removed = 0;
    int kept = 0;
    EXPECT_EQ(box.EliminateDuplicateRecipes(nullptr, &removed, &kept), 0);

    EXPECT_EQ(RecipeIds(box), (std::vector<int>{1, 2}));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(wxFileName::FileExists(panlark::JoinPath(box.GetPicturesFolder(), "pie.jpg")));
}

TEST(Duplicates, RecipesThatDifferInAnIngredientLineAreNotCopies)
{
    // Title and instructions alike; the lines decide, the smallest id of each set of lines staying.
    // Lines that differ in letter case make copies that each hold a text the other lacks.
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

    EXPECT_EQ(RecipeIds(box), (std::vector<int>{1, 2, 3, 4, 6}));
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

// "1 egg" for the dough and "1 egg" for the glaze are two eggs: a line repeats another only under
// the same heading, and the first in the recipe's order stays.
TEST(Duplicates, LinesUnderAnotherHeadingAreNoRepeats)
{
    CScratchBox scratch;
    CRecipeDB& box = scratch.box;
    AddRecipe(box, {.id = 1, .title = "Braided Loaf"});
    // Line ids out of the recipe's order: the order decides which repeat is first.
    const struct
    {
        int id;
        int order;
        const char* name;
        bool heading;
    } lines[] = {{9, 1, "egg", false},   {2, 2, "For the dough", true}, {3, 3, "egg", false},
                 {4, 4, "flour", false}, {1, 5, "EGG", false},          {6, 6, "For the glaze", true},
                 {7, 7, "egg", false},   {8, 8, "egg", false},          {5, 9, "For the glaze", true}};
    for (const auto& line : lines)
        ASSERT_EQ(
            box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, bHeading, "
                        "TextQty, DblQty, Measure, Name) VALUES (?, 1, ?, ?, '1', 1, '', ?)",
                        {line.id, line.order, line.heading, line.name}),
            1);
    AddLink(box, 1, 1);
    AddLink(box, 2, 7);

    EXPECT_EQ(box.EliminateDuplicateIngredientLines(), 0);

    EXPECT_EQ(Ids(box, "SELECT IngredientLinesID FROM IngredientLines ORDER BY LineOrder"),
              (std::vector<int>{9, 2, 3, 4, 6, 7, 5}));
    EXPECT_EQ(LinkIds(box), std::vector<int>{2});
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
