/*
 * Checks the finished texts of the nutrition label, of the serving choices and of the nutrient
 * rows. Recipe() builds a record with fixed totals for the whole recipe, and the tests vary its
 * yield, its unit or its calories before handing it to the functions under test. Whole strings are
 * compared, so the rounding is checked together with the arithmetic.
 */
#include "core/view/NutritionFigures.h"
#include "core/recipe/Recipe.h"

#include <gtest/gtest.h>

namespace nutrition_figures_test
{

using panlark::ServingChoice;

namespace
{

// A recipe of the yield with 1200 kcal, 10 g of fat (87.8 kcal from fat) and 60 g of
// carbohydrate of which 20 g are sugars.
CRecipe Recipe(double yield, const wxString& unit = "servings")
{
    CRecipe recipe;
    recipe.Reset();
    recipe.YieldNumber = yield;
    recipe.YieldUnit = unit;
    recipe.Nutrition.Energ_Kcal = 1200.0;
    recipe.Nutrition.Tot_Lipid = 10.0;
    recipe.Nutrition.Carbohydrt = 60.0;
    recipe.Nutrition.TotalSugars = 20.0;
    recipe.Nutrition.OtherCarbohydrate = 40.0;
    return recipe;
}

TEST(NutritionFigures, ThePercentFollowsTheSameShareAsTheValue)
{
    // At a yield of 4 one serving has 1200 / 4 = 300 kcal, a quarter of the recipe's 60% and so
    // 15%. Its 10 / 4 = 2.5 g of fat print as 3, and its 40 / 4 = 10 g of other carbohydrate as
    // 10.
    const struct
    {
        double yield;
        ServingChoice choice;
        wxString calories;
        wxString fat;
        wxString otherCarbs;
    } cases[] = {
        {4.0, ServingChoice::PerServing, "15%/300", "4%/3", "10"},
        {4.0, ServingChoice::WholeRecipe, "60%/1200", "15%/10", "40"},
        {4.0, ServingChoice::None, "60%/1200", "15%/10", "40"}, // nothing chosen: the whole recipe
        // A yield of 0 counts as one serving; one serving of a recipe that makes 0.4 is 2.5 of it.
        {0.0, ServingChoice::PerServing, "60%/1200", "15%/10", "40"},
        {0.4, ServingChoice::PerServing, "150%/3000", "38%/25", "100"},
        {0.4, ServingChoice::WholeRecipe, "60%/1200", "15%/10", "40"},
    };
    for (const auto& c : cases)
    {
        const auto figures = panlark::NutritionFigures(Recipe(c.yield), c.choice);
        const wxString what = wxString::Format("yield %g, choice %d", c.yield, static_cast<int>(c.choice));
        EXPECT_EQ(figures[panlark::kFigCalories], c.calories) << what;
        EXPECT_EQ(figures[panlark::kFigTotalFat], c.fat) << what;
        EXPECT_EQ(figures[panlark::kFigOtherCarbs], c.otherCarbs) << what;
    }
}

TEST(NutritionFigures, CaloriesFromFatStayWithinTheCalories)
{
    CRecipe recipe = Recipe(1.0);
    EXPECT_EQ(panlark::NutritionFigures(recipe, ServingChoice::WholeRecipe)[panlark::kFigCaloriesFromFat],
              "88");
    // The 87.8 kcal from fat now exceed the calories of the whole recipe, so the figure is held at
    // 50.
    recipe.Nutrition.Energ_Kcal = 50.0;
    EXPECT_EQ(panlark::NutritionFigures(recipe, ServingChoice::WholeRecipe)[panlark::kFigCaloriesFromFat],
              "50");
    recipe.Nutrition.Energ_Kcal.reset(); // unknown counts as 0
    EXPECT_EQ(panlark::NutritionFigures(recipe, ServingChoice::WholeRecipe)[panlark::kFigCaloriesFromFat],
              "0");
}

TEST(NutritionFigures, ServingChoicesSayWhatTheyStandFor)
{
    // The whole recipe comes first and the single serving second. The recipe's yield is rounded
    // for its text, so 0.4 reads as 0, and the unit loses its plural ending after the 1.
    const struct
    {
        double yield;
        wxString unit;
        wxString recipeText;
        wxString servingText;
    } cases[] = {
        {4.0, "servings", "4 servings (recipe)", "1 serving"},
        {0.4, "servings", "0 servings (recipe)", "1 serving"},
        {12.0, "Muffins", "12 Muffins (recipe)", "1 Muffin"},
    };
    for (const auto& c : cases)
    {
        const auto choices = panlark::ServingChoices(Recipe(c.yield, c.unit));
        ASSERT_EQ(choices.size(), 2u);
        EXPECT_EQ(choices[0].text, c.recipeText);
        EXPECT_EQ(choices[0].choice, ServingChoice::WholeRecipe);
        EXPECT_EQ(choices[1].text, c.servingText);
        EXPECT_EQ(choices[1].choice, ServingChoice::PerServing);
    }
}

TEST(NutritionFigures, NutrientRows)
{
    // The total is divided by the yield, 2400 / 4 = 600, and the percent is that share of the last
    // argument: 600 of 2400 is 25.0%.
    EXPECT_EQ(panlark::NutrientRowTexts("Sodium", 2400.0, 4.0, 2400.0),
              (std::array<wxString, 5>{"Sodium", "2400", "600", "2400", "25.0%"}));
    // A yield of 0 counts as one serving, so both amounts are 30. With a daily amount of 0 there
    // is nothing to divide by, and dashes take the place of the percent.
    EXPECT_EQ(panlark::NutrientRowTexts("Sugars", 30.0, 0.0, 0.0),
              (std::array<wxString, 5>{"Sugars", "30", "30", "0", "---"}));
}

} // namespace

} // namespace nutrition_figures_test
