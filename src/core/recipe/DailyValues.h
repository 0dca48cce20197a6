#pragma once

#include <cstdint>

class CNutritionInfo;

// Reference daily values for a calorie goal and the share of them that nutrition totals reach, for
// the nutrition page. Built on the stack for one refresh: set the goal, then compute.
struct CDailyValues
{
    // Positions in DailyValues. 0 is the calorie goal; the others are the US labelling rules'
    // reference amounts for 2000 kcal (g, mg, IU or µg as listed) times the goal's factor.
    enum ReferenceIndex : int
    {
        kCalorieGoal,
        kTotalFat,          // 65 g
        kSaturatedFat,      // 20 g
        kCholesterol,       // 300 mg
        kSodium,            // 2400 mg
        kPotassium,         // 3500 mg
        kTotalCarbohydrate, // 300 g
        kDietaryFibre,      // 25 g
        kProtein,           // 50 g
        kVitaminA,          // 5000 IU
        kVitaminC,          // 60 mg
        kCalcium,           // 1 g
        kIron,              // 18 mg
        kVitaminD,          // 400 IU
        kVitaminE,          // 30 IU
        kThiamin,           // 1.5 mg
        kRiboflavin,        // 1.7 mg
        kNiacin,            // 20 mg
        kVitaminB6,         // 2 mg
        kFolate,            // 0.4 mg
        kVitaminB12,        // 6 µg
        kBiotin,            // 0.3 mg
        kPantothenicAcid,   // 10 mg
        kPhosphorus,        // 1 g
        kIodine,            // 150 µg
        kMagnesium,         // 400 mg
        kZinc,              // 15 mg
        kCopper,            // 2 mg
        kReferenceCount
    };

    // Positions in PercentDailyValues.
    enum PercentIndex : int
    {
        kPctCalories,
        kPctTotalFat,
        kPctCholesterol,
        kPctSodium,
        kPctPotassium,
        kPctTotalCarbohydrate,
        kPctDietaryFibre,
        kPctProtein,
        kPercentCount
    };

    // Index 0 := the goal; every other reference value := its amount for 2000 kcal times
    // goal / 2000 in whole numbers (2000 to 3999 give the 2000 kcal amounts, 4000 doubles them).
    // A goal under 2000 thus gives reference values of 0. Returns 0.
    int SetDailyValuesForCalories(std::int32_t calorieGoal);

    // Each percentage := amount / reference value × 100 × factor; 0 where the reference value is
    // not above 0 (a goal under 2000). The carbohydrate amount is the carbohydrate total alone,
    // which already holds the fibre and the sugars. Unknown amounts count as 0. Returns 0.
    int ComputePercentDailyValues(const CNutritionInfo* totals, double factor);

    double DailyValues[kReferenceCount] = {};
    double PercentDailyValues[kPercentCount] = {};
};
