#include "core/edit/GramWeightMatch.h"
#include "core/edit/MeasureWeight.h"
#include "core/edit/NutrientLinker.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"

#include <gtest/gtest.h>

namespace written_units_weigh_test
{

namespace
{

using panlark::CNutrientLinker;
using panlark::LinkOutcome;

constexpr int kBroth = 6413;

// Chicken broth as the shipped support database holds it: the food's portions "1 cup (8 fl oz)"
// and a can, and its master entry's measures as the seed makes them from the food's portions.
// Beside them a teaspoon the cook defined, named by a small t alone, which a capital T must not take.
void AddBroth(CSupportDB& support)
{
    ASSERT_EQ(support.Execute("INSERT INTO Nutrients (NutrientID, Shrt_Desc, GmWt_1, GmWt_Desc1, GmWt_2, "
                              "GmWt_Desc2) VALUES (?, 'SOUP,CHICK BROTH', 244, '1 cup (8 fl oz)', 593, "
                              "'can (10.75 oz), prepared')",
                              {kBroth}),
              1);
    ASSERT_EQ(support.Execute("INSERT INTO IngredientMasterTable (ID, KeywordText, NutrientID) "
                              "VALUES (7, 'chicken broth', ?)",
                              {kBroth}),
              1);
    for (const auto& [unit, grams] : {std::pair<const char*, double>{"cup", 244.0},
                                      {"cups", 244.0},
                                      {"can", 593.0},
                                      {"cans", 593.0},
                                      {"t", 6.0}})
        ASSERT_EQ(support.SetGramsInOneUnit(7, unit, grams), 0);
}

CIngredientLine BrothLine(const char* measure)
{
    CIngredientLine line;
    line.TextQty = "2";
    line.DblQty = 2.0;
    line.Measure = measure;
    line.Name = "chicken broth";
    return line;
}

} // namespace

// Every way of writing a volume or a weight weighs 2 of it of broth, alike in the automatic link
// and in the Ingredient Details dialog's grams; a unit the food has no weight for weighs nothing.
TEST(UnitWeighing, WrittenUnitsWeighAlikeWhereverALineIsWeighed)
{
    panlark::test::CScratchBox box;
    panlark::test::CScratchSupport scratch;
    CSupportDB& support = scratch.support;
    AddBroth(support);
    struct Case
    {
        const char* measure;
        const char* grams; // whole grams of 2 of the measure; "" where nothing weighs it
    };
    const Case cases[] = {
        {"cups", "488"},
        {"c", "488"},
        {"C", "488"},
        {"cu", "488"},
        {"cp", "488"},
        {" Cup ", "488"},
        {"c.", "488"},
        {"T", "31"},
        {"tb", "31"},
        {"Tbsp.", "31"},
        {"tbs", "31"},
        {"tablespoons", "31"},
        // The food's own teaspoon weighs each way of writing a teaspoon.
        {"t", "12"},
        {"ts", "12"},
        {"tsp", "12"},
        {"teaspoon", "12"},
        {"fl oz", "61"},
        {"fl. oz.", "61"},
        {"fl", "61"},
        {"pt", "976"},
        {"qt", "1952"},
        {"ml", "2"},
        {"l", "2063"},
        {"lit", "2063"},
        {"millilitres", "2"},
        {"oz", "57"},
        {"lb", "906"},
        {"lbs", "906"},
        {"g", "2"},
        {"kg", "2000"},
        {"kgs", "2000"},
        {"can", "1186"},
        {"pinch", ""},
        {"clove", ""},
        {"large", ""},
    };
    CNutrientLinker linker(box.box, support);
    const panlark::CNutrientMeasures portions = panlark::ReadNutrientMeasures(support, kBroth);
    const std::vector<panlark::CCustomMeasure> customs = panlark::ReadCustomMeasures(support, 7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.measure);
        double grams = -1.0;
        const bool weighed = linker.LineGrams(BrothLine(c.measure), kBroth, &grams);
        EXPECT_EQ(weighed ? panlark::FormatFixed(grams, 0) : wxString(), c.grams) << "linked";

        const panlark::CGramWeightMatch match = panlark::MatchGramWeight(c.measure, "2", portions, &customs);
        std::optional<std::uint32_t> hundredths;
        if (match.number && match.selection >= 0)
            hundredths = match.measures[static_cast<size_t>(match.selection)].hundredths;
        EXPECT_EQ(hundredths ? panlark::GramWeightText(hundredths, match.NumberText()) : wxString(), c.grams)
            << "Ingredient Details";
    }
}

// A food's portion counts its measures as an ingredient line's amount does ("1-1/2 cup" is one and a
// half cups, a range its first end), and names no size without a volume or a weight.
TEST(UnitWeighing, APortionsCountReadsAsAnAmount)
{
    struct Case
    {
        const char* description;
        std::optional<double> count; // nothing: no size
        const char* unit;
    };
    const Case cases[] = {
        {"1 cup (8 fl oz)", 1.0, "cu"}, {"1-1/2 cup", 1.5, "cu"},      {"1 - 1/2 cups", 1.5, "cu"},
        {"1 1/2 tbsp", 1.5, "tbsp"},    {"\xC2\xBD cup", 0.5, "cu"},   {"1,5 l", 1.5, "l"},
        {".5 LB", 0.5, "lb"},           {"2-3 tsp", 2.0, "tsp"},       {"cup", 1.0, "cu"},
        {"0 cup", std::nullopt, ""},    {"1 large", std::nullopt, ""}, {"2oz", 2.0, "oz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        const std::optional<panlark::CPortionSize> size =
            panlark::SizeOfPortion(wxString::FromUTF8(c.description));
        ASSERT_EQ(size.has_value(), c.count.has_value());
        if (!size)
            continue;
        EXPECT_DOUBLE_EQ(size->count, *c.count);
        EXPECT_STREQ(size->unit.symbol, c.unit);
    }
}

// Milk weighed by the cup and the fluid ounce: an ounce is a weight on every path, and a fluid
// ounce a volume, whichever way it is written.
TEST(UnitWeighing, AnOunceWeighsItsGramsAndAFluidOunceItsVolume)
{
    panlark::test::CScratchBox box;
    panlark::test::CScratchSupport scratch;
    constexpr int kMilk = 1077;
    ASSERT_EQ(
        scratch.support.Execute("INSERT INTO Nutrients (NutrientID, Shrt_Desc, GmWt_1, GmWt_Desc1, GmWt_2, "
                                "GmWt_Desc2) VALUES (?, 'MILK', 244, '1 cup', 30.5, '1 fl oz')",
                                {kMilk}),
        1);
    struct Case
    {
        const char* measure;
        const char* grams; // of 2 of the measure
    };
    const Case cases[] = {{"oz", "57"},      {"ounces", "57"},      {"fl oz", "61"},
                          {"fl. oz.", "61"}, {"fluid ounce", "61"}, {"fluid ounces", "61"}};
    CNutrientLinker linker(box.box, scratch.support);
    const panlark::CNutrientMeasures portions = panlark::ReadNutrientMeasures(scratch.support, kMilk);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.measure);
        CIngredientLine line = BrothLine(c.measure);
        double grams = -1.0;
        ASSERT_TRUE(linker.LineGrams(line, kMilk, &grams));
        EXPECT_EQ(panlark::FormatFixed(grams, 0), c.grams) << "linked";
        const panlark::CGramWeightMatch match = panlark::MatchGramWeight(c.measure, "2", portions, nullptr);
        ASSERT_TRUE(match.number && match.selection >= 0);
        EXPECT_EQ(panlark::GramWeightText(match.measures[static_cast<size_t>(match.selection)].hundredths,
                                          match.NumberText()),
                  c.grams)
            << "Ingredient Details";
    }
}

// The cook writes "c" where the program writes it too: the line keeps its food and weight, and the
// nutrition log names only what nothing weighs.
TEST(UnitWeighing, AShortUnitKeepsItsLineInTheTotals)
{
    panlark::test::CScratchBox scratchBox;
    panlark::test::CScratchSupport scratch;
    AddBroth(scratch.support);
    CRecipeDB& box = scratchBox.box;
    ASSERT_EQ(box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (1, 'Soup')"), 1);
    ASSERT_EQ(
        box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, bHeading, TextQty, DblQty, "
                    "Measure, Name, PrepNotes, LineOrder) "
                    "VALUES (1, 1, 0, '2', 2, 'cups', 'chicken broth', '', 0)"),
        1);
    CRecipe recipe;
    recipe.RecipeID = 1;
    recipe.ScaleMultiple = 1;
    ASSERT_EQ(box.LoadIngredientLines(1, recipe.Ingredients), 1);
    CNutrientLinker linker(box, scratch.support);
    ASSERT_EQ(linker.AutoLinkLine(recipe.Ingredients[0]), LinkOutcome::Linked);

    struct Case
    {
        const char* measure;
        LinkOutcome outcome;
        double grams;
        const char* log;
    };
    const Case cases[] = {
        {"c", LinkOutcome::Linked, 488.0, "All ingredients are linked to nutritional content."},
        {"pinch", LinkOutcome::Unweighed, CIngredientLine::kWeightUnknown,
         "Warning: Could not weigh 2 pinch chicken broth; it is left out of the totals"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.measure);
        CIngredientLine& line = recipe.Ingredients[0];
        const CIngredientLine before = line;
        line.Measure = c.measure;
        EXPECT_EQ(linker.FollowLineEdit(before, line, {}), c.outcome);
        ASSERT_EQ(box.LoadIngredientLines(1, recipe.Ingredients), 1);
        recipe.Ingredients[0].Measure = c.measure;
        panlark::CFillRows rows;
        ASSERT_EQ(CRecipeDB::FillIngredientNutritionList(recipe, rows), 0);
        EXPECT_EQ(recipe.NutritionLog, c.log);
        EXPECT_DOUBLE_EQ(box.GetScalarDouble("SELECT BaseRecipeGramWeight FROM IngredientLinesNutrients"),
                         c.grams);
    }
}

} // namespace written_units_weigh_test
