/*
 * Turns a recipe's nutrition totals into the rounded texts of the Nutrition tab. The serving
 * choice becomes one factor, which scales the amounts and is also handed to CDailyValues, so that
 * both halves of a text such as "15%/300" speak of the same portion. The rows of a nutrient list
 * are worked out apart from that, from plain numbers, but share the rule that keeps the yield from
 * dividing by zero.
 */
#include "core/view/NutritionFigures.h"

#include "core/recipe/DailyValues.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"

#include <algorithm>

namespace panlark
{

namespace
{

// The calories a gram of fat counts for on this page.
constexpr double kCaloriesPerGramOfFat = 8.78125;
constexpr int kCalorieGoal = 2000;

double Servings(double yield)
{
    return yield > 0.0 ? yield : 1.0;
}

wxString Whole(double value)
{
    return FormatFixed(value, 0);
}

} // namespace

std::vector<CServingChoiceEntry> ServingChoices(const CRecipe& recipe)
{
    wxString unit = recipe.YieldUnit;
    // The test also keeps RemoveLast away from an empty unit. Only one lower-case "s" goes.
    if (unit.EndsWith("s"))
        unit.RemoveLast();
    return {
        {Whole(recipe.YieldNumber) + " " + recipe.YieldUnit + " (recipe)", ServingChoice::WholeRecipe},
        {"1 " + unit, ServingChoice::PerServing},
    };
}

double ServingFactor(const CRecipe& recipe, ServingChoice choice)
{
    // A yield of 4 gives 0.25; None and WholeRecipe both end at 1.
    return choice == ServingChoice::PerServing ? 1.0 / Servings(recipe.YieldNumber) : 1.0;
}

std::array<wxString, kFigureCount> NutritionFigures(const CRecipe& recipe, ServingChoice choice)
{
    const double factor = ServingFactor(recipe, choice);
    const CNutritionInfo& totals = recipe.Nutrition;
    CDailyValues daily;
    daily.SetDailyValuesForCalories(kCalorieGoal);
    daily.ComputePercentDailyValues(&totals, factor);

    const auto value = [factor](const NutrientValue& amount) { return amount.value_or(0.0) * factor; };
    // The percents were computed with the factor already, so only the amount is scaled here.
    const auto withPercent = [&](const NutrientValue& amount, CDailyValues::PercentIndex percent)
    { return Whole(daily.PercentDailyValues[percent]) + "%/" + Whole(value(amount)); };

    const double calories = value(totals.Energ_Kcal);
    // 10 g of fat give 87.8125, shown as "88", but only 50 when the calories are 50. The inner max
    // keeps the upper bound from falling below 0, which std::clamp requires.
    const double fromFat =
        std::clamp(value(totals.Tot_Lipid) * kCaloriesPerGramOfFat, 0.0, std::max(0.0, calories));

    std::array<wxString, kFigureCount> figures;
    figures[kFigCalories] = withPercent(totals.Energ_Kcal, CDailyValues::kPctCalories);
    figures[kFigCaloriesFromFat] = Whole(fromFat);
    figures[kFigTotalFat] = withPercent(totals.Tot_Lipid, CDailyValues::kPctTotalFat);
    figures[kFigSaturatedFat] = Whole(value(totals.FA_Sat));
    figures[kFigPolyunsaturatedFat] = Whole(value(totals.FA_Poly));
    figures[kFigMonounsaturatedFat] = Whole(value(totals.FA_Mono));
    figures[kFigCholesterol] = withPercent(totals.Cholestrl, CDailyValues::kPctCholesterol);
    figures[kFigSodium] = withPercent(totals.Sodium, CDailyValues::kPctSodium);
    figures[kFigPotassium] = withPercent(totals.Potassium, CDailyValues::kPctPotassium);
    figures[kFigTotalCarbs] = withPercent(totals.Carbohydrt, CDailyValues::kPctTotalCarbohydrate);
    figures[kFigDietaryFiber] = withPercent(totals.Fiber_TD, CDailyValues::kPctDietaryFibre);
    figures[kFigSugars] = Whole(value(totals.TotalSugars));
    // This total is a plain number, not one that may be unknown, so it needs no default.
    figures[kFigOtherCarbs] = Whole(totals.OtherCarbohydrate * factor);
    figures[kFigProtein] = withPercent(totals.Protein, CDailyValues::kPctProtein);
    return figures;
}

std::array<wxString, 5> NutrientRowTexts(const wxString& name, double amount, double servings,
                                         double dailyValue)
{
    const double perServing = amount / Servings(servings);
    // An amount of 200 in 4 servings against a daily value of 400 is 50 per serving and "12.5%".
    const wxString percent =
        dailyValue == 0.0 ? wxString("---") : FormatFixed(perServing / dailyValue * 100.0, 1) + "%";
    return {name, Whole(amount), Whole(perServing), Whole(dailyValue), percent};
}

} // namespace panlark
