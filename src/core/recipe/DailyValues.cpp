/*
 * Turns a calorie goal into reference amounts, then nutrition totals into percentages of them.
 * SetDailyValuesForCalories scales the base table slot by slot, so the table must keep the order
 * of ReferenceIndex. ComputePercentDailyValues divides by those slots and has to run second: until
 * the goal is set they are 0, and so is each percentage.
 */
#include "core/recipe/DailyValues.h"

#include "core/recipe/NutritionInfo.h"

namespace
{

// The reference amounts for 2000 kcal, indexes 1 to 27, in the units DailyValues lists.
constexpr double kBaseAmounts[CDailyValues::kReferenceCount] = {
    0.0, 65,  20,  300, 2400, 3500, 300, 25,  50, 5000, 60,  1,   18, 400,
    30,  1.5, 1.7, 20,  2,    0.4,  6,   0.3, 10, 1,    150, 400, 15, 2,
};

double Percent(const panlark::NutrientValue& amount, double reference, double factor)
{
    if (!(reference > 0.0))
        return 0.0;
    // 13 g of fat against 65 g with a factor of 0.5 gives 0.2 × 100 × 0.5 = 10.
    return amount.value_or(0.0) / reference * 100.0 * factor;
}

} // namespace

int CDailyValues::SetDailyValuesForCalories(std::int32_t calorieGoal)
{
    const std::int32_t factor = calorieGoal / 2000;
    // Stored unscaled, so the calorie percentage still works where the factor is 0.
    DailyValues[kCalorieGoal] = calorieGoal;
    for (int i = 1; i < kReferenceCount; ++i)
        DailyValues[i] = kBaseAmounts[i] * factor;
    return 0;
}

int CDailyValues::ComputePercentDailyValues(const CNutritionInfo* totals, double factor)
{
    const CNutritionInfo& t = *totals;
    PercentDailyValues[kPctCalories] = Percent(t.Energ_Kcal, DailyValues[kCalorieGoal], factor);
    PercentDailyValues[kPctTotalFat] = Percent(t.Tot_Lipid, DailyValues[kTotalFat], factor);
    PercentDailyValues[kPctCholesterol] = Percent(t.Cholestrl, DailyValues[kCholesterol], factor);
    PercentDailyValues[kPctSodium] = Percent(t.Sodium, DailyValues[kSodium], factor);
    PercentDailyValues[kPctPotassium] = Percent(t.Potassium, DailyValues[kPotassium], factor);
    PercentDailyValues[kPctTotalCarbohydrate] =
        Percent(t.Carbohydrt, DailyValues[kTotalCarbohydrate], factor);
    PercentDailyValues[kPctDietaryFibre] = Percent(t.Fiber_TD, DailyValues[kDietaryFibre], factor);
    PercentDailyValues[kPctProtein] = Percent(t.Protein, DailyValues[kProtein], factor);
    return 0;
}
