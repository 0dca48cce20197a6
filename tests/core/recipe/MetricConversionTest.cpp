#include "core/recipe/MetricConversion.h"

#include "core/db/ADORecordset.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipebox/BoxTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace metric_conversion_test
{

namespace
{

struct Case
{
    const char* written;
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
        SCOPED_TRACE(wxString::Format("%s %s", row.written, row.measure));
        const panlark::ConvertedQuantity result =
            panlark::ConvertLineUnits(row.measure, panlark::CAmount::Read(row.written), toMetric);
        EXPECT_EQ(result.TextQty, row.textQty);
        EXPECT_EQ(result.Measure, row.newMeasure);
        EXPECT_EQ(result.converted, row.converted);
        // The number is what the text says.
        EXPECT_DOUBLE_EQ(result.DblQty, panlark::AmountValue(result.TextQty));
    }
}

TEST(MetricConversion, TowardsMetric)
{
    const Case cases[] = {
        {"1", "c", "236.6", "ml", true},
        {"2", "tbsp", "29.6", "ml", true},
        {"1", "ts", "4.9", "ml", true},
        {"1", "pt", "473.2", "ml", true},
        {"8", "oz", "226.8", "g", true},
        {"1", "lb", "453.6", "g", true},
        {"1", "Tbsp.", "14.8", "ml", true},
        {"1", "T", "14.8", "ml", true},
        {"1", "t", "4.9", "ml", true},
        {"2", " cups ", "473.2", "ml", true},
        // A fluid ounce is a volume.
        {"1", "fl oz", "29.6", "ml", true},
        {"2", "fluid ounces", "59.1", "ml", true},
        {"1", "fl. oz", "29.6", "ml", true},
        // Other written forms of a unit, with or without periods, are that unit.
        {"2", "lbs", "907.2", "g", true},
        {"1 1/2", "c.", "354.9", "ml", true},
        {"3", "tbs", "44.4", "ml", true},
        {"0", "c", "", "ml", true},
        // The numbers of a range and of words, each in the unit the first chose.
        {"1 1/2-2", "c", "354.9-473.2", "ml", true},
        {"about 1/2", "c", "about 118.3", "ml", true},
        {"2 or 3", "oz", "56.7 or 85", "g", true},
        {"1,5", "c", "354.9", "ml", true},
        // Words without a number, and measures that are no unit, stay as written.
        {"a pinch", "c", "a pinch", "c", false},
        {"2", "pinch", "2", "pinch", false},
        {"1", "qt", "1", "qt", false},
        {"1", "gal", "1", "gal", false},
        {"250", "g", "250", "g", false},
        {"3", " large ", "3", "large", false},
    };
    ExpectConversions(cases, true);
}

// The simplest cook's amount within 2% of the converted one, coarsest first (a third only for cups
// and spoons), else two decimals.
TEST(MetricConversion, TowardsUs)
{
    const Case cases[] = {
        {"5", "ml", "1", "ts", true},
        {"12", "ml", "2 7/16", "ts", true},
        {"12.99", "ml", "2 2/3", "ts", true},
        {"13", "ml", "7/8", "tb", true},
        {"20", "ml", "1 1/3", "tb", true},
        {"29.99", "ml", "2", "tb", true},
        {"30", "ml", "1/8", "c", true},
        {"73.9", "ml", "5/16", "c", true},
        {"10", "cc", "2", "ts", true},
        {"1", "l", "4 1/4", "c", true},
        {"150", "g", "5 1/4", "oz", true},
        {"200", "g", "7", "oz", true},
        {"250", "g", "0.55", "lb", true},
        {"241", "g", "0.53", "lb", true},
        {"500", "g", "1.1", "lb", true},
        {"1", "kg", "2 3/16", "lb", true},
        {"1", "kgs", "2 3/16", "lb", true},
        {"1", "lit", "4 1/4", "c", true},
        {"5", "millilitres", "1", "ts", true},
        {"28.349523125", "Grams", "1", "oz", true},
        {"354.9-473.2", "ml", "1 1/2-2", "c", true},
        {"0", "ml", "", "ts", true},
        {"2", "pinch", "2", "pinch", false},
        {"1", "c", "1", "c", false},
        {"1 1/2", "tbsp", "1 1/2", "tbsp", false},
    };
    ExpectConversions(cases, false);
}

// A round trip changes an amount once, by at most 2%; a second changes nothing.
TEST(MetricConversion, ASecondRoundTripChangesNothing)
{
    struct Trip
    {
        const char* written;
        const char* measure;
        bool towardsMetric;
        std::vector<const char*> texts; // after each conversion, the direction turning each time
    };
    const Trip trips[] = {
        {"20", "ml", false, {"1 1/3", "19.7", "1 1/3", "19.7"}},
        {"5", "tbsp", true, {"73.9", "5/16", "73.9", "5/16"}},
        {"1", "fl oz", true, {"29.6", "2", "29.6", "2"}},
        {"8 1/2", "oz", true, {"241", "0.53", "240.4", "0.53"}},
    };
    for (const Trip& trip : trips)
    {
        SCOPED_TRACE(trip.written);
        panlark::CAmount amount = panlark::CAmount::Read(trip.written);
        wxString measure = trip.measure;
        bool towardsMetric = trip.towardsMetric;
        for (const char* expected : trip.texts)
        {
            const panlark::ConvertedQuantity result =
                panlark::ConvertLineUnits(measure, amount, towardsMetric);
            EXPECT_EQ(result.TextQty, expected);
            amount = panlark::CAmount::Read(result.TextQty);
            measure = result.Measure;
            towardsMetric = !towardsMetric;
        }
    }
}

struct StoredQuantity
{
    double quantity = 0.0;
    wxString measure;
    wxString textQty;
};

// A recipe of five lines in the box and in memory: 1 c milk, a heading, 2 pinch salt, 1 qt stock
// and 3 tbsp oil, with the ids 11 to 15.
class ConvertedRecipe
{
public:
    panlark::test::CScratchBox scratch;
    CIngredientCollection lines;

    ConvertedRecipe()
    {
        Add(false, 1, "c", "milk");
        Add(true, 0, "", "~~Soup~~");
        Add(false, 2, "pinch", "salt");
        Add(false, 1, "qt", "stock");
        Add(false, 3, "tbsp", "oil");
    }

    StoredQuantity Stored(int id)
    {
        StoredQuantity stored;
        CADORecordset rs(&scratch.box);
        EXPECT_TRUE(rs.Open(
            "SELECT DblQty, Measure, TextQty FROM IngredientLines WHERE IngredientLinesID = ?", {id}));
        rs.GetFieldValue(0, stored.quantity);
        rs.GetFieldValue(1, stored.measure);
        rs.GetFieldValue(2, stored.textQty);
        return stored;
    }

private:
    void Add(bool heading, double quantity, const wxString& measure, const wxString& name)
    {
        const int id = 11 + lines.GetCount();
        lines.AddLine(heading, "", measure, name, "", quantity, id, 0.0, -1, false);
        const CIngredientLine& line = lines[lines.GetCount() - 1];
        ASSERT_EQ(
            scratch.box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, bHeading, DblQty, "
                                "Measure, TextQty, Name, LineOrder) VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
                                {id, heading, quantity, measure, line.TextQty, name, line.LineOrder}),
            1);
    }
};

TEST(MetricConversion, RewritesTheConvertedLinesOfARecipe)
{
    ConvertedRecipe recipe;
    ASSERT_EQ(recipe.lines.ConvertUnits(recipe.scratch.box, true), 0);

    // Memory and the box keep the amount the text says.
    EXPECT_DOUBLE_EQ(recipe.lines[0].DblQty, 236.6);
    EXPECT_EQ(recipe.lines[0].TextQty, "236.6");
    EXPECT_TRUE(recipe.lines[0].bMetric);
    const StoredQuantity milk = recipe.Stored(11);
    EXPECT_DOUBLE_EQ(milk.quantity, 236.6);
    EXPECT_EQ(milk.measure, "ml");
    EXPECT_EQ(milk.textQty, "236.6");
    EXPECT_DOUBLE_EQ(recipe.Stored(15).quantity, 44.4);

    // A heading is left alone; lines that are no US unit keep their amount and change their flag
    // in memory only.
    EXPECT_FALSE(recipe.lines[1].bMetric);
    EXPECT_EQ(recipe.lines[1].Name, "~~Soup~~");
    EXPECT_EQ(recipe.lines[2].TextQty, "2");
    EXPECT_TRUE(recipe.lines[2].bMetric);
    EXPECT_EQ(recipe.Stored(13).textQty, "2");
    EXPECT_EQ(recipe.lines[3].TextQty, "1");
    EXPECT_EQ(recipe.Stored(14).measure, "qt");

    // Back again: 236.5882365 ml is one cup.
    ASSERT_EQ(recipe.lines.ConvertUnits(recipe.scratch.box, false), 0);
    EXPECT_EQ(recipe.lines[0].TextQty, "1");
    EXPECT_EQ(recipe.lines[0].Measure, "c");
    EXPECT_DOUBLE_EQ(recipe.Stored(11).quantity, 1.0);
    EXPECT_EQ(recipe.lines[4].Measure, "c"); // 44.4 ml is 30 or more
    EXPECT_EQ(recipe.Stored(15).textQty, "3/16");
    EXPECT_EQ(recipe.lines[2].TextQty, "2");
    EXPECT_FALSE(recipe.lines[2].bMetric);
}

TEST(MetricConversion, StoresTheNumberItsTextSays)
{
    panlark::test::CScratchBox scratch;
    CIngredientCollection lines;
    lines.AddLine(false, "", "ml", "vanilla", "", 5, 7, 0.0, -1, true);
    ASSERT_EQ(
        scratch.box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, DblQty, Measure) "
                            "VALUES (7, 1, 5, 'ml')"),
        1);
    ASSERT_EQ(lines.ConvertUnits(scratch.box, false), 0);
    CADORecordset rs(&scratch.box);
    ASSERT_TRUE(rs.Open("SELECT DblQty, Measure, TextQty FROM IngredientLines WHERE IngredientLinesID = 7"));
    double quantity = 0.0;
    wxString measure;
    wxString text;
    rs.GetFieldValue(0, quantity);
    rs.GetFieldValue(1, measure);
    rs.GetFieldValue(2, text);
    EXPECT_DOUBLE_EQ(quantity, 1.0);
    EXPECT_EQ(measure, "ts");
    EXPECT_EQ(text, "1");
}

TEST(MetricConversion, ABoxThatCannotBeWrittenKeepsEveryRow)
{
    ConvertedRecipe recipe;
    // The last converted line's update fails: the milk line written before it is taken back too.
    ASSERT_EQ(
        recipe.scratch.box.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON IngredientLines "
                                   "WHEN OLD.IngredientLinesID = 15 BEGIN SELECT RAISE(ABORT, 'no'); END"),
        1);
    EXPECT_EQ(recipe.lines.ConvertUnits(recipe.scratch.box, true), -1);
    EXPECT_EQ(recipe.Stored(11).measure, "c");
    EXPECT_DOUBLE_EQ(recipe.Stored(11).quantity, 1.0);
    EXPECT_EQ(recipe.lines[0].Measure, "ml"); // memory is converted all the same

    recipe.scratch.box.Close();
    EXPECT_EQ(recipe.lines.ConvertUnits(recipe.scratch.box, false), -1);
    EXPECT_EQ(recipe.lines[0].Measure, "c");
}

// After a conversion (or two, as the Edit tab's US/M button pressed twice) the recipe read back from
// the box shows the amount the box holds in words wherever the cook meets it: the grid's Q and
// Scaled columns, the View tab and the shopping list. The box keeps the number with two decimals,
// which written again in 32nds would read 20/23 where the box says 7/8.
TEST(MetricConversion, TheAmountsShownAfterAConversionAreTheStoredOnes)
{
    struct Case
    {
        double quantity;
        const char* measure;
        std::vector<bool> towardsMetric;
    };
    const Case cases[] = {
        // Every unit of both tables.
        {1, "c", {true}},
        {1, "pt", {true}},
        {8, "oz", {true}},
        {1, "lb", {true}},
        {2, "tb", {true}},
        {1, "ts", {true}},
        {1, "l", {false}},
        {250, "g", {false}},
        {150, "g", {false}},
        {1, "kg", {false}},
        {12.99, "ml", {false}},
        {20, "ml", {false}},
        {300, "ml", {false}},
        {10, "cc", {false}},
        // There and back: 14 oz comes back as 7/8 lb, 1/6 c as 1/6 c.
        {14, "oz", {true, false}},
        {1.0 / 6.0, "c", {true, false}},
        {0.35, "lb", {true, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%g %s", c.quantity, c.measure));
        panlark::test::CScratchBox scratch;
        panlark::test::CScratchSupport support;
        CRecipe recipe;
        recipe.Title = "Stew";
        recipe.ScaleMultiple = 1.0;
        recipe.Ingredients.AddLine(false, "", c.measure, "beef", "", c.quantity, 0, 0.0, -1, false);
        ASSERT_EQ(recipe.SaveNew(scratch.box), 0);
        for (bool towardsMetric : c.towardsMetric)
        {
            ASSERT_GE(scratch.box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients), 1);
            ASSERT_EQ(recipe.Ingredients.ConvertUnits(scratch.box, towardsMetric), 0);
        }
        ASSERT_GE(scratch.box.LoadIngredientLines(recipe.RecipeID, recipe.Ingredients), 1);
        const wxString stored = scratch.box.GetScalarString(
            "SELECT TextQty FROM IngredientLines WHERE RecipeID = ?", {recipe.RecipeID});
        const wxString measure = scratch.box.GetScalarString(
            "SELECT Measure FROM IngredientLines WHERE RecipeID = ?", {recipe.RecipeID});
        const double amount = ParseQuantity(stored);
        const bool metric = c.towardsMetric.back();

        panlark::CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        ASSERT_EQ(rows.size(), 1u);
        const wxString quantityColumn = rows[0].subItems[0];
        const wxString scaledColumn = rows[0].subItems[4];
        const wxString view = panlark::ScaledAmountText(recipe.Ingredients[0], 1.0);
        ASSERT_EQ(support.support.AddRecipeToShoppingList(recipe.RecipeID, scratch.path, 1.0, {}), 0);
        const wxString bought =
            CRecipeDB::GetScalarString(support.support, "SELECT TextQty FROM ShoppingList");

        EXPECT_TRUE(scaledColumn.EndsWith(" " + measure)) << scaledColumn;
        const wxString scaled = scaledColumn.BeforeLast(' ');
        for (const wxString& shown : {quantityColumn, scaled, view, bought})
            EXPECT_NEAR(ParseQuantity(shown), amount, 1e-9) << shown << " where the box holds " << stored;
        EXPECT_EQ(view, stored);
        if (!metric)
        {
            for (const wxString& shown : {quantityColumn, scaled, bought})
                EXPECT_EQ(shown, stored);
        }
    }
}

} // namespace

} // namespace metric_conversion_test
