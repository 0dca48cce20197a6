/*
 * Checks the nutrient record against a hand-written list of the food table's number columns. The
 * record publishes its columns as pairs of a name and a member pointer, and the tests read and
 * fill the fields through those pairs, so a column that is missing, out of order or sharing a
 * field shows up. A second list names the columns that Clear sets to 0, and every other column has
 * to keep its loaded value. Values are optional, so unknown and 0 stay different things.
 */
#include "core/recipe/NutritionInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace nutrition_info_test
{

namespace
{

// The number columns of the food table, in its order.
const std::vector<std::string> kNumberColumns = {
    "Water",      "Energ_Kcal", "Protein", "Tot_Lipid", "Carbohydrt",  "Fiber_TD", "Ash",        "Calcium",
    "Phosphorus", "Iron",       "Sodium",  "Potassium", "Magnesium",   "Zinc",     "Copper",     "Manganese",
    "Selenium",   "Vit_A",      "Vit_E",   "Thiamin",   "Riboflavin",  "Niacin",   "Panto_acid", "Vit_B6",
    "Folate",     "Vit_B12",    "Vit_C",   "FA_Sat",    "FA_Mono",     "FA_Poly",  "Cholestrl",  "GmWt_1",
    "GmWt_2",     "Refuse_Pct", "Alcohol", "Caffeine",  "TotalSugars",
};

// What a recipe's totals use, which Clear sets back to 0.
const std::set<std::string> kClearedColumns = {
    "Energ_Kcal", "Protein", "Tot_Lipid", "FA_Sat",      "Carbohydrt", "Cholestrl", "Vit_C",
    "Vit_A",      "Vit_E",   "Sodium",    "Fiber_TD",    "Iron",       "Calcium",   "Water",
    "Potassium",  "FA_Mono", "FA_Poly",   "TotalSugars", "GmWt_1",     "GmWt_2",    "Refuse_Pct",
};

// Finds the field by its column name. An unlisted name fails the test but does not stop it, and
// the nullopt returned then differs from whatever number the caller expects.
panlark::NutrientValue ColumnValue(const CNutritionInfo& record, const std::string& name)
{
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
    {
        if (name == column.name)
            return record.*column.field;
    }
    ADD_FAILURE() << "no column " << name;
    return std::nullopt;
}

TEST(NutritionInfo, HoldsAFieldForEveryNumberColumnOfTheFoodTable)
{
    CNutritionInfo record;
    std::vector<std::string> names;
    // Holds the addresses of the members: two columns bound to one member would collapse into one
    // entry and leave fewer than 37.
    std::set<const void*> fields;
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
    {
        names.push_back(column.name);
        fields.insert(&(record.*column.field));
    }
    EXPECT_EQ(names, kNumberColumns);
    EXPECT_EQ(fields.size(), kNumberColumns.size()); // no field serves two columns

    record.Vit_B12 = 2.5;
    record.Refuse_Pct = 12;
    record.TotalSugars = std::nullopt;
    EXPECT_EQ(ColumnValue(record, "Vit_B12"), 2.5);
    EXPECT_EQ(ColumnValue(record, "Refuse_Pct"), 12.0);
    EXPECT_EQ(ColumnValue(record, "TotalSugars"), std::nullopt);
}

TEST(NutritionInfo, StartsWithZeroesAndEmptyTexts)
{
    const CNutritionInfo record;
    for (const std::string& name : kNumberColumns)
        EXPECT_EQ(ColumnValue(record, name), 0.0) << name; // 0, and known
    EXPECT_EQ(record.TotalGramWeight, 0.0);
    EXPECT_EQ(record.OtherCarbohydrate, 0.0);
    EXPECT_EQ(record.NutrientID, 0);
    EXPECT_TRUE(record.Shrt_Desc.empty());
    EXPECT_TRUE(record.GmWt_Desc1.empty());
    EXPECT_TRUE(record.GmWt_Desc2.empty());
}

TEST(NutritionInfo, ClearResetsWhatTheTotalsUseAndKeepsTheRestOfAFoodRow)
{
    CNutritionInfo record;
    double value = 1.0;
    // Gives each column its own number in table order, Water 1 up to TotalSugars 37, so a value
    // that ends up in another field is noticed.
    for (const CNutritionInfo::NutrientColumn& column : CNutritionInfo::NutrientColumns())
        record.*column.field = value++;
    record.TotalGramWeight = 250;
    record.OtherCarbohydrate = 75;
    record.NutrientID = 1123;
    record.Shrt_Desc = "EGG,WHL,RAW,FRSH";
    record.GmWt_Desc1 = "1 large";
    record.GmWt_Desc2 = "1 cup";

    record.Clear();

    value = 1.0;
    for (const std::string& name : kNumberColumns)
    {
        // Counts in step with the loading loop, which relies on both lists having the same order.
        // Phosphorus, the ninth, must still be 9, while Water must have gone from 1 to 0.
        const double loaded = value++;
        EXPECT_EQ(ColumnValue(record, name), kClearedColumns.contains(name) ? 0.0 : loaded) << name;
    }
    EXPECT_EQ(record.TotalGramWeight, 0.0);
    // Clear does not touch this field, so code that needs it at 0 has to set it itself.
    EXPECT_EQ(record.OtherCarbohydrate, 75.0);
    EXPECT_EQ(record.NutrientID, 1123);
    EXPECT_EQ(record.Shrt_Desc, "");
    EXPECT_EQ(record.GmWt_Desc1, "whole");
    EXPECT_EQ(record.GmWt_Desc2, "");
}

// A food without a sugars value holds "unknown", not 0; totals start again from a known 0.
TEST(NutritionInfo, AnUnknownValueIsNotZero)
{
    CNutritionInfo record;
    record.TotalSugars = std::nullopt;
    record.Caffeine = std::nullopt;
    // An empty optional never equals a number, so this holds for an unknown value and would fail
    // for a stored 0.
    EXPECT_NE(record.TotalSugars, 0.0);
    EXPECT_FALSE(record.TotalSugars.has_value());

    record.Clear();
    EXPECT_EQ(record.TotalSugars, 0.0);
    EXPECT_FALSE(record.Caffeine.has_value()); // not something the totals use: left as loaded
}

} // namespace

} // namespace nutrition_info_test
