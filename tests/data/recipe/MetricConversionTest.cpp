/*
 * Checks the conversion of a recipe line's quantity and measure between US and metric units. Each
 * direction has a table that goes through one shared helper, followed by a check of the unrounded
 * number, which the tables' rounded text cannot show.
 */
#include "data/recipe/MetricConversion.h"

#include <gtest/gtest.h>

namespace
{

struct Case
{
    double quantity;
    const char* measure;
    const char* textQty;
    const char* newMeasure;
    bool converted;
};

template <std::size_t N>
void ExpectConversions(const Case (&cases)[N], bool toMetric)
{
    for (const Case& row : cases)
    {
        SCOPED_TRACE(wxString::Format("%g %s", row.quantity, row.measure));
        const panlark::ConvertedQuantity result =
            panlark::ConvertLineUnits(row.measure, row.quantity, toMetric);
        EXPECT_EQ(result.TextQty, row.textQty);
        EXPECT_EQ(result.Measure, row.newMeasure);
        EXPECT_EQ(result.converted, row.converted);
    }
}

TEST(MetricConversion, TowardsMetric)
{
    // Metric text has one decimal: 2 tbsp is 29.57 ml, shown as 29.6. Case tells "T" (14.8 ml)
    // from "t" (4.9 ml). A zero quantity gives empty text yet counts as converted, and an
    // unconverted measure still loses its outer spaces.
    const Case cases[] = {
        {1, "c", "236.6", "ml", true},    {2, "tbsp", "29.6", "ml", true},
        {1, "ts", "4.9", "ml", true},     {1, "pt", "473.2", "ml", true},
        {8, "oz", "226.8", "g", true},    {1, "lb", "453.6", "g", true},
        {1, "Tbsp.", "14.8", "ml", true}, {1, "T", "14.8", "ml", true},
        {1, "t", "4.9", "ml", true},      {2, " cups ", "473.2", "ml", true},
        {0, "c", "", "ml", true},         {2, "pinch", "2.0", "pinch", false},
        {1, "qt", "1.0", "qt", false},    {1, "gal", "1.0", "gal", false},
        {250, "g", "250.0", "g", false},  {3, " large ", "3.0", "large", false},
    };
    ExpectConversions(cases, true);
    EXPECT_DOUBLE_EQ(panlark::ConvertLineUnits("c", 1, true).DblQty, 236.5882365);
}

TEST(MetricConversion, TowardsUs)
{
    // The amount picks the unit: 12.99 ml stays in teaspoons, 13 ml moves to tablespoons and 30 ml
    // to cups; 200 g gives ounces, 250 g pounds. The text is a nearby fraction: 250 / 453.59 is
    // 0.551, shown as 5/9.
    const Case cases[] = {
        {5, "ml", "1", "ts", true},
        {12, "ml", "2 3/7", "ts", true},
        {12.99, "ml", "2 5/8", "ts", true},
        {13, "ml", "7/8", "tb", true},
        {20, "ml", "1 1/3", "tb", true},
        {29.99, "ml", "2", "tb", true},
        {30, "ml", "1/8", "c", true},
        {10, "cc", "2", "ts", true},
        {1, "l", "4 2/9", "c", true},
        {150, "g", "5 2/7", "oz", true},
        {200, "g", "7 1/10", "oz", true},
        {250, "g", "5/9", "lb", true},
        {500, "g", "1 1/10", "lb", true},
        {1, "kg", "2 1/5", "lb", true},
        {28.349523125, "Grams", "1", "oz", true},
        {0, "ml", "", "ts", true},
        {2, "pinch", "2", "pinch", false},
        {1, "c", "1", "c", false},
        {1.5, "tbsp", "1 1/2", "tbsp", false},
    };
    ExpectConversions(cases, false);
    // 5 ml is about 1.0144 teaspoons; the text rounds that to "1", but DblQty must keep it.
    EXPECT_NEAR(panlark::ConvertLineUnits("ml", 5, false).DblQty, 5 / 4.92892159375, 1e-9);
}

} // namespace
