/*
 * Checks two small helpers of the recipe display: the search for an empty cell in the ingredient
 * list, on rows filled by CRecipeDB, and the sentence that gives the recipe's weight in total and
 * for each unit of the yield.
 */
#include "core/view/RecipeDisplay.h"

#include "core/recipe/Recipe.h"
#include "core/recipebox/RecipeDB.h"

#include <gtest/gtest.h>

namespace recipe_display_test
{

namespace
{

TEST(RecipeDisplay, AnIngredientLineWithoutANameIsFound)
{
    CRecipe recipe;
    recipe.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, 1, 0.0, -1, false);
    panlark::CFillRows rows;
    // Column 3 of these rows holds the ingredient's name, which is the cell the test asks about.
    CRecipeDB::FillIngredientNutritionList(recipe, rows);
    EXPECT_FALSE(panlark::ListHasEmptyCell(rows, 3));
    EXPECT_TRUE(panlark::ListHasEmptyCell(rows, 0)) << "the rows carry no text of their own";

    // A name made only of blanks counts as empty. A list without rows has no empty cell.
    recipe.Ingredients.AddLine(false, "", "ts", "   ", "", 1.0, 2, 0.0, -1, false);
    rows.clear();
    CRecipeDB::FillIngredientNutritionList(recipe, rows);
    EXPECT_TRUE(panlark::ListHasEmptyCell(rows, 3));
    EXPECT_FALSE(panlark::ListHasEmptyCell({}, 3));
}

TEST(RecipeDisplay, TheWeightLineNeverDividesByAYieldOfZero)
{
    CRecipe recipe;
    recipe.Nutrition.TotalGramWeight = 1200.0;
    recipe.YieldUnit = "servings";
    // 1200 g over 4 servings is 300 g each, with the unit put in the singular. A yield of 0 or
    // below counts as 1, so the whole 1200 g is given.
    recipe.YieldNumber = 4.0;
    EXPECT_EQ(panlark::NutritionWeightLine(recipe), "1200g, or 300g for each serving");
    recipe.YieldNumber = 0.0;
    EXPECT_EQ(panlark::NutritionWeightLine(recipe), "1200g, or 1200g for each serving");
    recipe.YieldNumber = -2.0;
    recipe.YieldUnit = "loaf";
    EXPECT_EQ(panlark::NutritionWeightLine(recipe), "1200g, or 1200g for each loaf");
    // A blank unit is used as it stands, so the sentence ends in two blanks: its own and the
    // unit's.
    recipe.YieldUnit = " ";
    EXPECT_EQ(panlark::NutritionWeightLine(recipe), "1200g, or 1200g for each  ");
}

} // namespace

} // namespace recipe_display_test
