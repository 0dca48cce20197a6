/*
 * Checks the figures ReadRecipeBoxInfo gives for a scratch box: recipes and rated recipes come
 * from the box, categories from the keyword rows the caller passes in. A closed box must be told
 * apart from an empty one.
 */
#include "core/app/RecipeBoxInfo.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxTestSupport.h"

#include <gtest/gtest.h>

namespace recipe_box_info_test
{

using panlark::CFillRows;
using panlark::ReadRecipeBoxInfo;

TEST(RecipeBoxInfo, CountsOfABoxWithoutRatings)
{
    panlark::test::CScratchBox scratch;
    for (int id : {1, 2, 3})
        panlark::test::AddRecipe(scratch.box, {id, wxString::Format("Recipe %d", id)});
    // Two keywords and a custom tag.
    CFillRows keywords(3);
    // Keywords and custom tags count alike, one category for each row: three rows here give 3, and
    // the empty list in the next test gives 0.
    keywords[0].text = "Appetizers";
    keywords[1].text = "Salads";
    keywords[2].text = "my tag";

    const panlark::CRecipeBoxInfo info = ReadRecipeBoxInfo(scratch.box, keywords);
    EXPECT_EQ(info.filePath, scratch.path);
    EXPECT_EQ(info.recipes, 3);
    EXPECT_EQ(info.categories, 3);
    EXPECT_EQ(info.ratedRecipes, 0);
}

// Recipes 1 to 4 get one rating each, every time in a different column, so a column left out of
// the count would lower the result.
TEST(RecipeBoxInfo, AnyRatingAboveZeroCountsTheRecipeOnce)
{
    panlark::test::CScratchBox scratch;
    for (int id : {1, 2, 3, 4, 5, 6})
        panlark::test::AddRecipe(scratch.box, {id, wxString::Format("Recipe %d", id)});
    const char* const columns[] = {"TasteRating", "AppearanceRating", "AffordableRating", "EffortRating"};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(scratch.box.Execute(
                      wxString("UPDATE Recipes SET ") + columns[i] + " = 2 WHERE RecipeID = ?", {i + 1}),
                  1);
    // Two ratings on one recipe; a negative rating is no rating.
    ASSERT_EQ(scratch.box.Execute("UPDATE Recipes SET EffortRating = 1 WHERE RecipeID = 1"), 1);
    // Recipe 1 now has two ratings, recipe 5 a negative one and recipe 6 none set here, so 4 of
    // the 6 count as rated.
    ASSERT_EQ(scratch.box.Execute("UPDATE Recipes SET TasteRating = -1 WHERE RecipeID = 5"), 1);

    const panlark::CRecipeBoxInfo info = ReadRecipeBoxInfo(scratch.box, {});
    EXPECT_EQ(info.recipes, 6);
    EXPECT_EQ(info.ratedRecipes, 4);
    EXPECT_EQ(info.categories, 0);
}

TEST(RecipeBoxInfo, ClosedBoxGivesNoCounts)
{
    CRecipeDB closed;
    const panlark::CRecipeBoxInfo info = ReadRecipeBoxInfo(closed, {});
    // -1 means the count could not be made; 0 would claim a readable box without recipes.
    EXPECT_EQ(info.recipes, -1);
    EXPECT_EQ(info.ratedRecipes, -1);
}

} // namespace recipe_box_info_test
