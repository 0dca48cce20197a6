/*
 * Resets a nutrition record for a new sum and pairs the food table's number columns with the
 * fields that hold them. Both jobs go through pointers to members, so one loop can treat many
 * fields alike. The two lists are separate: a field added to one is not thereby in the other.
 */
#include "core/recipe/NutritionInfo.h"

// ComputeNutrition adds onto what the fields hold, so every field named in kSummedNutrients must
// be reset here too, or a second computation would add to the first one's sums.
void CNutritionInfo::Clear()
{
    using C = CNutritionInfo;
    TotalGramWeight = 0.0;
    // The fields get a known 0 rather than no value, so a cleared record reads as "none", not as
    // "unknown".
    for (panlark::NutrientValue C::*field :
         {&C::Energ_Kcal, &C::Protein, &C::Tot_Lipid, &C::FA_Sat,  &C::Carbohydrt, &C::Cholestrl,
          &C::Vit_C,      &C::Vit_A,   &C::Vit_E,     &C::Sodium,  &C::Fiber_TD,   &C::Iron,
          &C::Calcium,    &C::Water,   &C::Potassium, &C::FA_Mono, &C::FA_Poly,    &C::TotalSugars,
          &C::GmWt_1,     &C::GmWt_2,  &C::Refuse_Pct})
        this->*field = 0.0;
    Shrt_Desc.clear();
    GmWt_Desc1 = "whole";
    GmWt_Desc2.clear();
}

std::span<const CNutritionInfo::NutrientColumn> CNutritionInfo::NutrientColumns()
{
    using C = CNutritionInfo;
    // Static storage keeps the returned span valid after the call; a local array would leave it
    // dangling.
    static constexpr NutrientColumn columns[] = {
        {"Water", &C::Water},
        {"Energ_Kcal", &C::Energ_Kcal},
        {"Protein", &C::Protein},
        {"Tot_Lipid", &C::Tot_Lipid},
        {"Carbohydrt", &C::Carbohydrt},
        {"Fiber_TD", &C::Fiber_TD},
        {"Ash", &C::Ash},
        {"Calcium", &C::Calcium},
        {"Phosphorus", &C::Phosphorus},
        {"Iron", &C::Iron},
        {"Sodium", &C::Sodium},
        {"Potassium", &C::Potassium},
        {"Magnesium", &C::Magnesium},
        {"Zinc", &C::Zinc},
        {"Copper", &C::Copper},
        {"Manganese", &C::Manganese},
        {"Selenium", &C::Selenium},
        {"Vit_A", &C::Vit_A},
        {"Vit_E", &C::Vit_E},
        {"Thiamin", &C::Thiamin},
        {"Riboflavin", &C::Riboflavin},
        {"Niacin", &C::Niacin},
        {"Panto_acid", &C::Panto_acid},
        {"Vit_B6", &C::Vit_B6},
        {"Folate", &C::Folate},
        {"Vit_B12", &C::Vit_B12},
        {"Vit_C", &C::Vit_C},
        {"FA_Sat", &C::FA_Sat},
        {"FA_Mono", &C::FA_Mono},
        {"FA_Poly", &C::FA_Poly},
        {"Cholestrl", &C::Cholestrl},
        {"GmWt_1", &C::GmWt_1},
        {"GmWt_2", &C::GmWt_2},
        {"Refuse_Pct", &C::Refuse_Pct},
        {"Alcohol", &C::Alcohol},
        {"Caffeine", &C::Caffeine},
        {"TotalSugars", &C::TotalSugars},
    };
    return columns;
}
