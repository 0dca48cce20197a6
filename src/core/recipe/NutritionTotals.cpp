// A recipe's nutrition totals from the nutrient links of its ingredient lines, and the list of its
// lines with their link state and the nutrition log.
#include "core/recipebox/RecipeDB.h"

#include "core/db/ADORecordset.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/Utils.h"
#include "core/support/SupportDB.h"

#include <algorithm>

using panlark::TrimInPlace;

namespace
{

// The totals a recipe sums, with the food-table column each comes from.
struct SummedNutrient
{
    // Pasted into the SQL text as it stands, so it must be exactly a column name of the table
    // Nutrients.
    const char* column;
    panlark::NutrientValue CNutritionInfo::*field;
};
// The order here is the order of the selected columns. The query and the loop that reads its
// result both walk this array, so an entry can be moved or added without changing either, as long
// as CNutritionInfo::Clear resets its field.
constexpr SummedNutrient kSummedNutrients[] = {
    {"Calcium", &CNutritionInfo::Calcium},
    {"Energ_Kcal", &CNutritionInfo::Energ_Kcal},
    {"Carbohydrt", &CNutritionInfo::Carbohydrt},
    {"Vit_A", &CNutritionInfo::Vit_A},
    {"Vit_C", &CNutritionInfo::Vit_C},
    {"Vit_E", &CNutritionInfo::Vit_E},
    {"Fiber_TD", &CNutritionInfo::Fiber_TD},
    {"Sodium", &CNutritionInfo::Sodium},
    {"Iron", &CNutritionInfo::Iron},
    {"Cholestrl", &CNutritionInfo::Cholestrl},
    {"Protein", &CNutritionInfo::Protein},
    {"FA_Sat", &CNutritionInfo::FA_Sat},
    {"FA_Poly", &CNutritionInfo::FA_Poly},
    {"FA_Mono", &CNutritionInfo::FA_Mono},
    {"Potassium", &CNutritionInfo::Potassium},
    {"Tot_Lipid", &CNutritionInfo::Tot_Lipid},
    {"TotalSugars", &CNutritionInfo::TotalSugars},
};

// "SELECT Calcium, Energ_Kcal, ... FROM Nutrients WHERE NutrientID = ?"
wxString SummedNutrientsQuery()
{
    wxString sql = "SELECT ";
    for (const SummedNutrient& nutrient : kSummedNutrients)
        sql += wxString(nutrient.column) + ", ";
    // Drops the ", " after the last column, which would make the statement invalid before FROM.
    sql.RemoveLast(2);
    return sql + " FROM Nutrients WHERE NutrientID = ?";
}

// A running total never goes below 0; each addition is held to that on its own.
double AddClamped(double total, double amount)
{
    // Because each step is clamped, order matters: 5, then -8, then 3 gives 3, while clamping only
    // the final sum would give 0.
    return std::max(0.0, total + amount);
}

const wxString kNoLinkHint =
    "Get the nutritional content for this recipe!  Click on the Edit tab, then double-click "
    "on the measuring scale icon for each ingredient listed, and link them to the "
    "appropriate USDA nutrient.";
constexpr const char* kAllLinked = "All ingredients are linked to nutritional content.";

} // namespace

// Reads the links and weights from this recipe database and the food values from the support
// database. Returns 0, or -1 when the links or some food could not be queried. A database that is
// not open gives zero totals and 0.
int CRecipeDB::ComputeNutrition(CRecipe& recipe, CSupportDB& support)
{
    CNutritionInfo& totals = recipe.Nutrition;
    totals.Clear();
    int result = 0;
    if (IsOpen())
    {
        CADORecordset links(this);
        // The inner joins leave out lines without a nutrient link, so only linked lines reach the
        // loop.
        if (!links.Open("SELECT NutrientID, BaseRecipeGramWeight FROM (Recipes INNER JOIN IngredientLines ON "
                        "Recipes.RecipeID = IngredientLines.RecipeID) INNER JOIN IngredientLinesNutrients ON "
                        "IngredientLines.IngredientLinesID = IngredientLinesNutrients.IngredientLinesID "
                        "WHERE Recipes.RecipeID = ?",
                        {recipe.RecipeID}))
            return -1;
        // Has to come before the first food row is read, and is not needed when no line is linked.
        if (links.GetRecordCount() > 0)
            support.ApplySugarChanges();
        const wxString nutrientQuery = SummedNutrientsQuery();
        for (links.MoveFirst(); !links.IsEof(); links.MoveNext())
        {
            long nutrientId = 0;
            double grams = 0.0;
            links.GetFieldValue(0, nutrientId);
            // A line nothing could weigh adds nothing; the lines' list names it.
            if (links.IsFieldEmpty(1) || !links.GetFieldValue(1, grams) || grams < 0.0)
                continue;
            // Added before the food is looked up, so a weighed line counts in the total weight
            // even if its food has no row.
            totals.TotalGramWeight = AddClamped(totals.TotalGramWeight, grams);

            // A food without a row, or without a value for a nutrient, adds nothing to that total.
            CADORecordset food(&support);
            if (!food.Open(nutrientQuery, {nutrientId}))
            {
                // The failure is remembered for the return value, while the remaining lines are
                // still added up.
                result = -1;
                continue;
            }
            if (food.IsEof())
                continue;
            for (int i = 0; i < static_cast<int>(std::size(kSummedNutrients)); ++i)
            {
                // Field i of the row belongs to entry i of kSummedNutrients, because the query was
                // built from the same array.
                double per100g = 0.0;
                if (food.IsFieldEmpty(i) || !food.GetFieldValue(i, per100g))
                    continue;
                panlark::NutrientValue& total = totals.*kSummedNutrients[i].field;
                // Food values are per 100 g: 250 g of a food with 40 per 100 g adds 100.
                total = AddClamped(total.value_or(0.0), per100g * grams / 100.0);
            }
        }
    }
    // Derived only once both sums are complete. Sugars above the carbohydrate, say 12 g against 10
    // g, give 0 instead of -2.
    totals.OtherCarbohydrate =
        std::max(0.0, totals.Carbohydrt.value_or(0.0) - totals.TotalSugars.value_or(0.0));
    return result;
}

// Appends one row for each ingredient line, headings included, to whatever rows already holds, and
// rewrites the recipe's log. It also changes the lines: ScaledQtyText is set on each, and the
// texts quoted in a warning are trimmed in the recipe itself.
int CRecipeDB::FillIngredientNutritionList(CRecipe& recipe, panlark::CFillRows& rows)
{
    enum Image
    {
        kHeadingImage = 14,
        kUnlinkedImage = 15,
        kLinkedImage = 16
    };
    recipe.NutritionLog.clear();
    int headings = 0;
    int missing = 0;
    CIngredientCollection& lines = recipe.Ingredients;
    for (int i = 0; i < lines.GetCount(); ++i)
    {
        CIngredientLine& line = lines[i];
        panlark::CFillRow& row = rows.emplace_back();
        // Tested first, so a heading is never reported as missing a link, whatever its NutrientID.
        if (line.bHeading)
        {
            row.image = kHeadingImage;
            ++headings;
        }
        else if (line.NutrientID > 0)
        {
            // A linked line keeps the linked image even when it has no weight; only the log tells
            // that it does not count.
            row.image = kLinkedImage;
            if (!line.IsWeighed())
                recipe.NutritionLog += "Warning: Could not weigh " + TrimInPlace(line.TextQty) + " " +
                                       TrimInPlace(line.Measure) + " " + TrimInPlace(line.Name) +
                                       "; it is left out of the totals\r\n";
        }
        else
        {
            row.image = kUnlinkedImage;
            recipe.NutritionLog += "Warning: Missing nutrient info for " + TrimInPlace(line.TextQty) + " " +
                                   TrimInPlace(line.Measure) + " " + TrimInPlace(line.Name) + "\r\n";
            ++missing;
        }
        row.id = line.IngredientLinesID;
        // The amount as the line holds it, then at the recipe's scale.
        row.subItems = {panlark::ScaledAmountText(line, 1.0), line.Measure, line.Name, line.PrepNotes};
        // The same text goes into the row's last column and onto the line, so the two agree.
        const wxString shown = panlark::ScaledColumnText(line, recipe.ScaleMultiple);
        row.subItems.push_back(shown);
        line.ScaledQtyText = shown;
    }
    // True when no line is linked, as with 1 heading and 4 unlinked lines out of 5, and also for a
    // recipe without lines. The hint then replaces the warnings collected so far.
    if (headings + missing == lines.GetCount())
        recipe.NutritionLog = kNoLinkHint;
    TrimInPlace(recipe.NutritionLog);
    // Reached with an empty log only if at least one line is linked and none gave a warning, since
    // the hint above is never empty.
    if (recipe.NutritionLog.empty())
        recipe.NutritionLog = kAllLinked;
    return 0;
}
