#pragma once

#include <wx/string.h>

#include <array>
#include <vector>

class CRecipe;

// What the Nutrition tab shows of a recipe's totals, without its window.
namespace panlark
{

// The entries of the page's serving choice.
enum class ServingChoice
{
    None, // nothing chosen: the whole recipe
    PerServing,
    WholeRecipe,
};

struct CServingChoiceEntry
{
    wxString text;
    ServingChoice choice;
};

// The two entries of the serving choice: "%.0f %s (recipe)" with the yield number and unit, and
// "1 " with the unit without its final "s" ("4 servings (recipe)", "1 serving"). The list that
// shows them sorts them, so each carries what it stands for.
std::vector<CServingChoiceEntry> ServingChoices(const CRecipe& recipe);

// The share of the recipe's totals a choice shows: one serving is 1 / the yield number (a yield
// of 0 or less counting as one serving, as the weight line counts it); anything else is 1.
double ServingFactor(const CRecipe& recipe, ServingChoice choice);

// The page's value boxes, in the order the page lays them out.
enum NutritionFigure
{
    kFigCalories,
    kFigCaloriesFromFat,
    kFigTotalFat,
    kFigSaturatedFat,
    kFigPolyunsaturatedFat,
    kFigMonounsaturatedFat,
    kFigCholesterol,
    kFigSodium,
    kFigPotassium,
    kFigTotalCarbs,
    kFigDietaryFiber,
    kFigSugars,
    kFigOtherCarbs,
    kFigProtein,
    kFigureCount
};

// The texts of the value boxes for the choice: whole numbers of the totals times the factor, the
// boxes with a daily value led by its percent for a 2000 kcal diet ("15%/300"). Calories from fat
// are the fat times 8.78125, never below 0 nor above the calories. Unknown amounts count as 0.
std::array<wxString, kFigureCount> NutritionFigures(const CRecipe& recipe, ServingChoice choice);

// The five texts of a nutrient's row in a nutrient list: the name, the amount, the amount of one
// of the servings (a count of 0 or less counting as one), the daily value, and the percent of the
// daily value one serving gives with one decimal ("12.5%"), "---" when the daily value is 0.
std::array<wxString, 5> NutrientRowTexts(const wxString& name, double amount, double servings,
                                         double dailyValue);

} // namespace panlark
