/*
 * Sums the nutrients of the foods linked to a recipe's lines and checks the totals, then checks
 * the rows and log text made for the ingredient list. For the totals, foods go into a scratch
 * support database and links with gram weights into a scratch recipe box; ComputeNutrition brings
 * the two together in recipe.Nutrition. Food values are per 100 g, so a link adds value times
 * grams / 100. The log and column tests at the end use no database: FillIngredientNutritionList
 * works on the recipe in memory, returning rows and also changing the recipe itself.
 */
#include "core/recipebox/RecipeDB.h"

#include "core/edit/NutrientLinker.h"
#include "core/recipe/Amount.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/NutrientTestSupport.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <vector>

namespace nutrition_totals_test
{

using panlark::CFillRow;
using panlark::CFillRows;
using panlark::test::CScratchBox;
using panlark::test::CScratchSupport;
using panlark::test::CScriptedPrompt;
using panlark::test::InsertFood;
using panlark::test::InsertLinkedLine;

namespace
{

const wxString kNoLinkHint =
    "Get the nutritional content for this recipe!  Click on the Edit tab, then double-click "
    "on the measuring scale icon for each ingredient listed, and link them to the "
    "appropriate USDA nutrient.";

// A recipe box and a support database, both new and open, and a recipe record to fill.
struct CNutritionScratch
{
    CScratchBox box;
    CScratchSupport support;
    CRecipe recipe;

    // Link stores lines under this id and Compute sums the lines of the same id, so a test that
    // changes it afterwards computes a different recipe.
    CNutritionScratch() { recipe.RecipeID = 1; }

    int Compute() { return box.box.ComputeNutrition(recipe, support.support); }
    void Link(int lineId, int nutrientId, double grams)
    {
        InsertLinkedLine(box.box, recipe.RecipeID, lineId, nutrientId, grams);
    }
};

// The totals a recipe sums, all of them; everything else of the record stays as Clear leaves it.
std::vector<double> SummedTotals(const CNutritionInfo& totals)
{
    // Collects 17 values, the count that the callers' vectors of zeros must match when a total is
    // added or removed. value() throws on an unknown total, so a sum left unknown fails the test
    // and cannot pass for 0.
    std::vector<double> values;
    for (const panlark::NutrientValue& value :
         {totals.Calcium, totals.Energ_Kcal, totals.Carbohydrt, totals.Vit_A, totals.Vit_C, totals.Vit_E,
          totals.Fiber_TD, totals.Sodium, totals.Iron, totals.Cholestrl, totals.Protein, totals.FA_Sat,
          totals.FA_Poly, totals.FA_Mono, totals.Potassium, totals.Tot_Lipid, totals.TotalSugars})
        values.push_back(value.value());
    return values;
}

} // namespace

TEST(NutritionTotals, OneLinkedLineAddsItsShareOfEveryValue)
{
    CNutritionScratch scratch;
    InsertFood(scratch.support.support, 20081, "WHEAT FLOUR",
               {{"Energ_Kcal", 200}, {"TotalSugars", 10}, {"Carbohydrt", 40}, {"Water", 12}, {"Zinc", 3}});
    scratch.Link(1, 20081, 250);
    scratch.recipe.Nutrition.Protein = 77; // from an earlier recipe

    // 250 g is 2.5 times the 100 g the food's values are given for: 200 kcal becomes 500,
    // carbohydrate 40 becomes 100 and sugars 10 become 25. Other carbohydrate is what remains
    // without the sugars, 100 - 25 = 75.
    EXPECT_EQ(scratch.Compute(), 0);
    const CNutritionInfo& totals = scratch.recipe.Nutrition;
    EXPECT_EQ(totals.Energ_Kcal, 500.0);
    EXPECT_EQ(totals.Carbohydrt, 100.0);
    EXPECT_EQ(totals.TotalSugars, 25.0);
    EXPECT_EQ(totals.OtherCarbohydrate, 75.0);
    EXPECT_EQ(totals.TotalGramWeight, 250.0);
    EXPECT_EQ(totals.Protein, 0.0); // unknown in the food: adds nothing
    EXPECT_EQ(totals.Water, 0.0);   // not summed
    EXPECT_EQ(totals.Zinc, 0.0);
}

TEST(NutritionTotals, AFoodWithoutASugarsValueAddsNoSugars)
{
    // 100 g of a food with 5 g sugars per 100 g and 300 g of one whose sugars are unknown: 5 g,
    // whichever link comes first. The food without sugars still adds its other values.
    for (bool knownFirst : {true, false})
    {
        SCOPED_TRACE(knownFirst);
        CNutritionScratch scratch;
        InsertFood(scratch.support.support, 1, "WITH SUGARS", {{"TotalSugars", 5}, {"Carbohydrt", 10}});
        InsertFood(scratch.support.support, 2, "SUGARS UNKNOWN", {{"Carbohydrt", 20}, {"Energ_Kcal", 100}});
        scratch.Link(1, knownFirst ? 1 : 2, knownFirst ? 100 : 300);
        scratch.Link(2, knownFirst ? 2 : 1, knownFirst ? 300 : 100);
        EXPECT_EQ(scratch.Compute(), 0);
        EXPECT_EQ(scratch.recipe.Nutrition.TotalSugars, 5.0);
        // 10 from the first food plus 3 x 20 from the second. Only the 5 g of known sugars are
        // taken off below, so the second food's 60 g all count as other carbohydrate.
        EXPECT_EQ(scratch.recipe.Nutrition.Carbohydrt, 70.0);
        EXPECT_EQ(scratch.recipe.Nutrition.Energ_Kcal, 300.0);
        EXPECT_EQ(scratch.recipe.Nutrition.OtherCarbohydrate, 65.0);
        EXPECT_EQ(scratch.recipe.Nutrition.TotalGramWeight, 400.0);
    }
}

TEST(NutritionTotals, LinksThatAddNothingButTheirGrams)
{
    CNutritionScratch scratch;
    InsertFood(scratch.support.support, 1, "FULL", {{"Energ_Kcal", 900}, {"Calcium", 50}});
    scratch.Link(1, 4242, 120); // no such food
    scratch.Link(2, 1, 0);      // no grams
    EXPECT_EQ(scratch.Compute(), 0);
    EXPECT_EQ(SummedTotals(scratch.recipe.Nutrition), std::vector<double>(17, 0.0));
    // The weight comes from the link, not from the food row, so the 120 g of the missing food
    // still count.
    EXPECT_EQ(scratch.recipe.Nutrition.TotalGramWeight, 120.0);
}

TEST(NutritionTotals, EveryLinkCountsAndNoTotalGoesBelowZero)
{
    CNutritionScratch scratch;
    // A food the user entered with a negative value, and sugars above the carbohydrate.
    InsertFood(scratch.support.support, 1, "ODD", {{"Sodium", -50}, {"TotalSugars", 30}, {"Carbohydrt", 20}});
    InsertFood(scratch.support.support, 2, "CHALKY", {{"Calcium", 10}});
    scratch.Link(1, 1, 100);
    scratch.Link(2, 2, 100);
    // The same line linked twice counts twice; a heading with a link counts like any line.
    ASSERT_EQ(scratch.box.box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesID, NutrientID, "
                                      "BaseRecipeGramWeight) VALUES (2, 2, 100)"),
              1);
    ASSERT_EQ(scratch.box.box.Execute("UPDATE IngredientLines SET bHeading = 1 WHERE IngredientLinesID = 2"),
              1);
    EXPECT_EQ(scratch.Compute(), 0);
    // The sum would be -50 and is held at 0. Other carbohydrate is held the same way: 20 - 30
    // would be -10.
    EXPECT_EQ(scratch.recipe.Nutrition.Sodium, 0.0);
    EXPECT_EQ(scratch.recipe.Nutrition.Calcium, 20.0);
    EXPECT_EQ(scratch.recipe.Nutrition.OtherCarbohydrate, 0.0);
    EXPECT_EQ(scratch.recipe.Nutrition.TotalGramWeight, 300.0);
}

// The totals are those of the amount written: an edited line's weight follows its amount by the
// one rule every path that edits a line keeps (milk: a cup of 244 g, 61 kcal in 100 g; the line
// "1 1/2 c milk" linked at 366 g, 223.26 kcal).
TEST(NutritionTotals, TheTotalsFollowALinkedLinesEditedAmount)
{
    struct Case
    {
        const char* what;
        const char* quantity;
        const char* measure;
        double grams;
    };
    // The line starts at 366 g for 1 1/2 cups, 244 g a cup. Three cups give 732 g; a range goes by
    // its first number, so 1-2 weighs one cup; 8 fl oz is one cup again. 354.9 ml is the rounded
    // form of 1 1/2 cups, and the weight has to stay at exactly 366 g, where scaling by the
    // rounded number would give about 366.02.
    const Case cases[] = {
        {"a new number", "3", "c", 732.0},
        {"a range", "1-2", "c", 244.0},
        {"a new unit", "8", "fl oz", 244.0},
        {"a US/metric conversion", "354.9", "ml", 366.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CNutritionScratch scratch;
        CRecipeDB& box = scratch.box.box;
        InsertFood(scratch.support.support, 1077, "MILK", {{"Energ_Kcal", 61}, {"GmWt_1", 244}});
        // Together with GmWt_1 this says that 1 cup of the food weighs 244 g.
        ASSERT_EQ(scratch.support.support.Execute("UPDATE Nutrients SET GmWt_Desc1 = '1 cup'"), 1);
        scratch.Link(1, 1077, 366);
        ASSERT_EQ(box.Execute("UPDATE IngredientLines SET TextQty = '1 1/2', DblQty = 1.5, Measure = 'c', "
                              "Name = 'milk'"),
                  1);
        ASSERT_EQ(box.LoadIngredientLines(1, scratch.recipe.Ingredients), 1);
        // A copy, not a reference: the next load refills the same collection, and FollowLineEdit
        // needs the line as it was before the edit as well as after it.
        const CIngredientLine before = scratch.recipe.Ingredients[0];
        ASSERT_EQ(box.Execute("UPDATE IngredientLines SET TextQty = ?, DblQty = ?, Measure = ?",
                              {c.quantity, panlark::AmountValue(c.quantity), c.measure}),
                  1);
        ASSERT_EQ(box.LoadIngredientLines(1, scratch.recipe.Ingredients), 1);
        // The updates above change only the line's amount and leave the link at 366 g. This call
        // has to come before Compute, which sums the weights stored in the links.
        panlark::CNutrientLinker(box, scratch.support.support)
            .FollowLineEdit(before, scratch.recipe.Ingredients[0], {});

        EXPECT_EQ(scratch.Compute(), 0);
        EXPECT_DOUBLE_EQ(scratch.recipe.Nutrition.TotalGramWeight, c.grams);
        // 61 kcal per 100 g is 0.61 per gram, so 732 g give 446.52. An unknown total becomes -1
        // and fails the comparison without throwing.
        EXPECT_DOUBLE_EQ(scratch.recipe.Nutrition.Energ_Kcal.value_or(-1), c.grams * 0.61);
    }
}

TEST(NutritionTotals, NothingLinkedOrNothingToReadGivesClearedTotals)
{
    CNutritionScratch scratch;
    InsertFood(scratch.support.support, 1, "FULL", {{"Energ_Kcal", 900}});
    scratch.Link(1, 1, 100);
    ASSERT_EQ(scratch.box.box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (2, 'Nothing linked')"),
              1);

    // Writes stale numbers into the record before each run, so the zeros can only come from
    // Compute. The recipe id it sets stays set after the call.
    auto expectCleared = [&](int recipeId, int result)
    {
        SCOPED_TRACE(recipeId);
        scratch.recipe.RecipeID = recipeId;
        scratch.recipe.Nutrition.Energ_Kcal = 5;
        scratch.recipe.Nutrition.OtherCarbohydrate = 5;
        EXPECT_EQ(scratch.Compute(), result);
        EXPECT_EQ(SummedTotals(scratch.recipe.Nutrition), std::vector<double>(17, 0.0));
        EXPECT_EQ(scratch.recipe.Nutrition.TotalGramWeight, 0.0);
    };
    expectCleared(2, 0);
    expectCleared(-1, 0); // a recipe not stored yet
    // Clear keeps this field, so the stale 5 goes away only because ComputeNutrition sets it as
    // well.
    EXPECT_EQ(scratch.recipe.Nutrition.OtherCarbohydrate, 0.0);

    // Dropped while the box is open, so that reading the links fails and gives -1. Once the box is
    // closed, the same recipe gives 0: a closed box counts as having nothing to sum, not as an
    // error.
    ASSERT_EQ(scratch.box.box.Execute("DROP TABLE IngredientLinesNutrients"), 1);
    expectCleared(1, -1); // the links cannot be read
    scratch.box.box.Close();
    expectCleared(1, 0); // no box open
    EXPECT_EQ(scratch.recipe.Nutrition.OtherCarbohydrate, 0.0);
}

TEST(NutritionTotals, AFoodThatCannotBeReadIsReported)
{
    CNutritionScratch scratch;
    InsertFood(scratch.support.support, 1, "FULL", {{"Energ_Kcal", 900}});
    scratch.Link(1, 1, 100);
    scratch.support.support.Close();
    // A closed support database is an error, unlike a closed recipe box. The weight is summed from
    // the link all the same, so a weight above 0 does not mean that the nutrients were read.
    EXPECT_EQ(scratch.Compute(), -1);
    EXPECT_EQ(scratch.recipe.Nutrition.Energ_Kcal, 0.0);
    EXPECT_EQ(scratch.recipe.Nutrition.TotalGramWeight, 100.0);
}

TEST(NutritionTotals, AnOlderSupportDatabaseGetsItsSugarsBeforeTheTotals)
{
    CNutritionScratch scratch;
    CSupportDB& support = scratch.support.support;
    // Makes the support database one without the sugars column; the food is inserted afterwards
    // and names no sugars.
    ASSERT_EQ(support.Execute("ALTER TABLE Nutrients DROP COLUMN TotalSugars"), 1);
    InsertFood(support, 1, "FULL", {{"Energ_Kcal", 900}});
    scratch.Link(1, 1, 100);

    // The update file, as the program runs it, adds the column.
    std::vector<wxString> run;
    support.SetSqlFileRunner(
        [&](const wxString& fileName)
        {
            run.push_back(fileName);
            // Execute returns 1 on success, for schema changes too, while the runner reports
            // success as 0, so the result is translated.
            return support.Execute("ALTER TABLE Nutrients ADD COLUMN TotalSugars REAL") == 1 ? 0 : -1;
        });

    CScriptedPrompt prompt;
    // Scripts a single message, meant for the first Compute; the second finds the column in place.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "import sugar information");
    EXPECT_EQ(scratch.Compute(), 0);
    EXPECT_EQ(scratch.recipe.Nutrition.Energ_Kcal, 900.0);
    EXPECT_EQ(run, std::vector<wxString>{"SugarChanges.upd"});
    EXPECT_EQ(scratch.Compute(), 0); // the column is there now: no second notice
}

TEST(NutritionTotals, LogWarnsOfEachUnlinkedLine)
{
    CRecipe recipe;
    recipe.ScaleMultiple = 1;
    // A heading, two lines without a link and one linked line. Both -1 and 0 as the nutrient id
    // mean that nothing is linked.
    recipe.Ingredients.AddLine(true, "", "", "For the dough", "", 0, 10, 0, -1, false);
    recipe.Ingredients.AddLine(false, "", "cup", "flour", "sifted", 1, 11, 0, -1, false);
    recipe.Ingredients.AddLine(false, "", "tbsp ", "brown  sugar", "", 2, 12, 0, 0, false);
    recipe.Ingredients.AddLine(false, "", "g", "butter", "", 100, 13, 100, 1001, true);
    // AddLine takes the amount as a number, so the text with a leading space is set afterwards.
    // Together with the trailing space in "tbsp " it tests the trimming.
    recipe.Ingredients[2].TextQty = " 2";

    CFillRows rows;
    EXPECT_EQ(CRecipeDB::FillIngredientNutritionList(recipe, rows), 0);
    // Headings and linked lines give no warning. The warnings are separated by a line break with
    // none after the last, and the double space inside "brown  sugar" stays because only the ends
    // of a text are trimmed.
    EXPECT_EQ(recipe.NutritionLog, "Warning: Missing nutrient info for 1 cup flour\r\n"
                                   "Warning: Missing nutrient info for 2 tbsp brown  sugar");
    EXPECT_EQ(recipe.Ingredients[2].TextQty, "2"); // trimmed in place
    EXPECT_EQ(recipe.Ingredients[2].Measure, "tbsp");

    ASSERT_EQ(rows.size(), 4u);
    std::vector<int> images;
    std::vector<long> ids;
    for (const CFillRow& row : rows)
    {
        images.push_back(row.image);
        ids.push_back(row.id);
        EXPECT_EQ(row.text, "");
    }
    // The image tells the kind of line: 14 for a heading, 15 for a line without a link, 16 for a
    // linked one.
    EXPECT_EQ(images, (std::vector<int>{14, 15, 15, 16}));
    EXPECT_EQ(ids, (std::vector<long>{10, 11, 12, 13}));
    // The columns are amount, measure, name, preparation and scaled amount with its measure; the
    // scaled column test reads the first and last by index.
    EXPECT_EQ(rows[1].subItems, (std::vector<wxString>{"1", "cup", "flour", "sifted", "1 cup"}));
}

TEST(NutritionTotals, LogWhenNothingOrEverythingIsLinked)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<bool, int>> lines; // heading, nutrient id
        wxString log;
    };
    // Only lines that are not headings decide the text: a heading linked to 1001 still leaves the
    // recipe without links and gives the hint, and an unlinked heading does not spoil "all
    // linked".
    const Case cases[] = {
        {"no lines", {}, kNoLinkHint},
        {"only headings", {{true, -1}, {true, 1001}}, kNoLinkHint},
        {"nothing linked", {{false, -1}, {false, 0}}, kNoLinkHint},
        {"all linked",
         {{true, -1}, {false, 1001}, {false, 20081}},
         "All ingredients are linked to nutritional content."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecipe recipe;
        // Old text that has to be replaced in each case, even for a recipe without lines.
        recipe.NutritionLog = "from before";
        for (const auto& [heading, nutrientId] : c.lines)
            recipe.Ingredients.AddLine(heading, "", "c", "x", "", 1, 0, 0, nutrientId, false);
        CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        EXPECT_EQ(recipe.NutritionLog, c.log);
        EXPECT_EQ(rows.size(), c.lines.size());
    }
}

TEST(NutritionTotals, ScaledQuantityColumn)
{
    struct Case
    {
        double quantity;
        const char* measure;
        bool metric;
        double scale;
        const char* quantityColumn;
        const char* scaled;
    };
    // The metric flag picks the notation: 0.3 x 1.5 shows as 0.45, while 3/4 x 2 shows as 1 1/2
    // and a third of 1 as 1/3. An amount of 0 shows as nothing, so "pinch" stands alone with no
    // "0" or space before it.
    const Case cases[] = {
        {250, "g", true, 1.5, "250", "375 g"},
        {0.3, "g", true, 1.5, "0.3", "0.45 g"},
        {0.75, "c", false, 2, "3/4", "1 1/2 c"},
        {1, "c", false, 1.0 / 3, "1", "1/3 c"},
        {0, "", false, 1, "", ""}, // nothing to show
        {0, "pinch", false, 1, "", "pinch"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scaled);
        CRecipe recipe;
        recipe.ScaleMultiple = c.scale;
        recipe.Ingredients.AddLine(false, "", c.measure, "x", "", c.quantity, 0, 0, 1, c.metric);
        CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].subItems.at(0), c.quantityColumn);
        EXPECT_EQ(rows[0].subItems.at(4), c.scaled);
        // The scaled text is also stored on the line itself, and must match what the row shows.
        EXPECT_EQ(recipe.Ingredients[0].ScaledQtyText, c.scaled);
    }
}

} // namespace nutrition_totals_test
