/*
 * Checks ingredient lines in memory, in the recipe box and as shown. CIngredientCollection holds
 * the lines of one recipe; SaveAll replaces the recipe's rows in IngredientLines, and
 * LoadIngredientLines reads them back in their stored order. Food links sit in a second table,
 * IngredientLinesNutrients, keyed by line id, so whatever removes or renumbers a line has to deal
 * with them as well. Scaling and unit conversion produce separate texts for display and leave the
 * stored amounts alone. The tests write and read rows with plain SQL, so that saving and loading
 * are checked independently of each other.
 */
#include "core/db/ADORecordset.h"
#include "core/db/DbTransaction.h"
#include "core/recipe/IngredientCollection.h"
#include "core/recipe/IngredientLine.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/ShownIngredient.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/recipebox/RecipeDB.h"

#include <gtest/gtest.h>

namespace ingredient_lines_test
{

using panlark::CFillRows;
using panlark::test::CScratchBox;

namespace
{

// Adds a plain line: quantity, measure, name.
int Add(CIngredientCollection& lines, double quantity, const wxString& measure, const wxString& name,
        bool metric = false)
{
    // AddLine writes the quantity text itself from the number, so the text passed here must never
    // turn up in a line. Id 0 marks a line not stored yet, and nutrient -1 one without a food.
    return lines.AddLine(false, "ignored", measure, name, "", quantity, 0, 0.0, -1, metric);
}

// Writes the row directly, without the collection's checks. A failed ASSERT leaves only this
// helper, not the test that called it.
void InsertLine(CRecipeDB& box, int id, int recipeId, int lineOrder, const wxString& name)
{
    ASSERT_EQ(box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, Name) "
                          "VALUES (?, ?, ?, ?)",
                          {id, recipeId, lineOrder, name}),
              1);
}

// One row as the table holds it. The heading is an int, not a bool, because the tests check the
// stored number, which is -1 for a heading.
struct StoredLine
{
    int id = 0;
    int heading = 0;
    wxString textQty, measure, name, prepNotes;
    double quantity = 0.0;
    int lineOrder = 0;
};

// Rows come back ordered by id, not by LineOrder, so that the tests see in which order ids were
// given out.
std::vector<StoredLine> StoredLines(CRecipeDB& box, int recipeId)
{
    std::vector<StoredLine> lines;
    CADORecordset rs(&box);
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(
        rs.Open("SELECT IngredientLinesID, bHeading, TextQty, Measure, Name, PrepNotes, DblQty, LineOrder "
                "FROM IngredientLines WHERE RecipeID = ? ORDER BY IngredientLinesID",
                {recipeId}));
    for (rs.MoveFirst(); !rs.IsEof(); rs.MoveNext())
    {
        // The field numbers follow the column order of the SELECT above; change both together.
        StoredLine& line = lines.emplace_back();
        rs.GetFieldValue(0, line.id);
        rs.GetFieldValue(1, line.heading);
        rs.GetFieldValue(2, line.textQty);
        rs.GetFieldValue(3, line.measure);
        rs.GetFieldValue(4, line.name);
        rs.GetFieldValue(5, line.prepNotes);
        rs.GetFieldValue(6, line.quantity);
        rs.GetFieldValue(7, line.lineOrder);
    }
    return lines;
}

} // namespace

TEST(IngredientLines, ANewLineIsEmptyAndNotLinked)
{
    const CIngredientLine line;
    EXPECT_EQ(line.IngredientLinesID, 0);
    EXPECT_EQ(line.TextQty, "");
    EXPECT_EQ(line.Measure, "");
    EXPECT_EQ(line.Name, "");
    EXPECT_EQ(line.PrepNotes, "");
    EXPECT_FALSE(line.bHeading);
    EXPECT_EQ(line.DblQty, 0.0);
    // A new line starts at -1, whereas a line loaded without a link has 0, so code asking for a
    // linked food must treat both as none.
    EXPECT_EQ(line.NutrientID, -1);
    EXPECT_EQ(line.BaseRecipeGramWeight, 0.0);
    EXPECT_EQ(line.LineOrder, 0);
    EXPECT_FALSE(line.bMetric);
}

TEST(IngredientLines, AddLineWritesTheQuantityTextAndTheOrder)
{
    struct Case
    {
        double quantity;
        const char* textQty;
    };
    // A number near a common fraction is written as that fraction, 0.333 as "1/3", while DblQty
    // keeps the exact 0.333. Zero gives an empty text, not "0".
    const Case cases[] = {{1.5, "1 1/2"}, {0.0, ""}, {0.333, "1/3"}, {2.0, "2"}, {0.03125, "1/32"}};
    CIngredientCollection lines;
    for (const Case& c : cases)
    {
        // AddLine returns the new count, so the line just added is at count - 1 and its LineOrder,
        // which starts at 1, equals the count.
        const int count = Add(lines, c.quantity, "c", "flour");
        const CIngredientLine& line = lines[count - 1];
        EXPECT_EQ(line.TextQty, c.textQty) << c.quantity;
        EXPECT_EQ(line.DblQty, c.quantity);
        EXPECT_EQ(line.LineOrder, count);
    }

    lines.Clear();
    // Doubled apostrophes, as in SQL text, are made single in the measure, name and notes. The id,
    // gram weight and nutrient are taken as given.
    EXPECT_EQ(lines.AddLine(true, "", "a''b", "Mom''s", "it''s ''fine''", 0.0, 12, 30.5, 7, true), 1);
    const CIngredientLine& line = lines[0];
    EXPECT_TRUE(line.bHeading);
    EXPECT_EQ(line.Measure, "a'b");
    EXPECT_EQ(line.Name, "Mom's");
    EXPECT_EQ(line.PrepNotes, "it's 'fine'");
    EXPECT_EQ(line.IngredientLinesID, 12);
    EXPECT_EQ(line.BaseRecipeGramWeight, 30.5);
    EXPECT_EQ(line.NutrientID, 7);
    EXPECT_TRUE(line.bMetric);
}

TEST(IngredientLines, ShownLinesWriteMeasuresOutAndConvertWithoutChangingTheLines)
{
    struct Case
    {
        bool longNames;
        bool metric;
        double quantity;
        const char* measure;
        const char* shown;
        const char* shownQuantity;
    };
    // Two cups are 2 x 236.588 = 473.2 ml, two tablespoons 29.6 ml. With both options on, the
    // measure is first written out and must still be recognised for the conversion. Long names
    // follow the quantity, "cup" for 1 and "cups" for 2, and "pinch" has neither a long name nor a
    // metric amount.
    const Case cases[] = {
        {true, false, 2.0, "c", "cups", "2"},     {true, false, 1.0, "c", "cup", "1"},
        {false, false, 2.0, "c", "c", "2"},       {true, false, 2.0, "pinch", "pinch", "2"},
        {false, true, 2.0, "c", "ml", "473.2"},   {true, true, 2.0, "c", "ml", "473.2"}, // cups, then ml
        {true, true, 2.0, "pinch", "pinch", "2"}, {true, true, 2.0, "T", "ml", "29.6"},
    };
    for (const Case& c : cases)
    {
        CIngredientCollection lines;
        Add(lines, c.quantity, c.measure, "flour");
        // ShownLines takes metric first and long names second, the reverse of the fields in Case.
        const std::vector<CIngredientLine> shown = lines.ShownLines(c.metric, c.longNames);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Measure, c.shown)
            << c.measure << " " << c.quantity << " " << c.longNames << c.metric;
        EXPECT_EQ(shown[0].TextQty, c.shownQuantity) << c.measure << " " << c.longNames << c.metric;
        EXPECT_EQ(lines[0].Measure, c.measure) << "the lines stay as they are";
        EXPECT_EQ(lines[0].DblQty, c.quantity);
    }
}

TEST(IngredientLines, TheCollectionHoldsAtMost400Lines)
{
    CIngredientCollection lines;
    for (int i = 1; i <= 400; ++i)
        ASSERT_EQ(Add(lines, i, "g", "line"), i);
    // The 401st line is dropped and the result stays 400, the same value the last successful call
    // returned.
    EXPECT_EQ(Add(lines, 401, "g", "one too many"), 400);
    EXPECT_EQ(lines.GetCount(), 400);
    EXPECT_EQ(lines[399].DblQty, 400.0);
}

TEST(IngredientLines, SaveAllWritesNewIdsAboveTheBoxMaximumAndLeavesTheLinesInMemory)
{
    CScratchBox scratch;
    InsertLine(scratch.box, 3, 9, 1, "old line of this recipe");
    // The highest id in the box, 57, belongs to another recipe. Ids are unique across the whole
    // table, so the new ones start at 58 and not after this recipe's own 3.
    InsertLine(scratch.box, 57, 4, 1, "line of another recipe");

    CIngredientCollection lines;
    lines.AddLine(true, "", "", "For the crust", "", 0.0, 3, 0.0, -1, false);
    // These texts are longer than what is stored: names are cut to 50 characters, measures to 20
    // and notes to 64, in the rows only.
    lines.AddLine(false, "", "Mom's cup", wxString('n', 60), "sifted", 1.5, 0, 0.0, -1, false);
    lines.AddLine(false, "", wxString('m', 25), "salt", wxString('p', 70), 0.125, 0, 0.0, -1, false);

    EXPECT_EQ(lines.SaveAll(scratch.box, 9), 0);
    const std::vector<StoredLine> stored = StoredLines(scratch.box, 9);
    ASSERT_EQ(stored.size(), 3u);
    // The heading had id 3 in memory, yet it gets a new id like the others. SaveAll deletes the
    // old rows and inserts all lines again instead of updating them.
    EXPECT_EQ(stored[0].id, 58);
    EXPECT_EQ(stored[1].id, 59);
    EXPECT_EQ(stored[2].id, 60);
    EXPECT_EQ(stored[0].heading, -1);
    EXPECT_EQ(stored[0].name, "For the crust");
    EXPECT_EQ(stored[1].heading, 0);
    EXPECT_EQ(stored[1].measure, "Mom's cup");
    EXPECT_EQ(stored[1].name, wxString('n', 50));
    EXPECT_EQ(stored[1].textQty, "1 1/2");
    EXPECT_EQ(stored[1].quantity, 1.5);
    EXPECT_EQ(stored[1].lineOrder, 2);
    EXPECT_EQ(stored[2].measure, wxString('m', 20));
    EXPECT_EQ(stored[2].prepNotes, wxString('p', 64));

    EXPECT_EQ(lines[0].IngredientLinesID, 3) << "the lines keep the ids they had";
    EXPECT_EQ(lines[1].Name, wxString('n', 60)) << "the lines keep their texts";
    EXPECT_EQ(StoredLines(scratch.box, 4).size(), 1u) << "another recipe's lines stay";
}

// A line is stored only under a recipe the box holds: another program may have deleted the one
// shown.
TEST(NothingLostAtTheEdges, ANewLineIsStoredOnlyForARecipeTheBoxHolds)
{
    CScratchBox scratch;
    ASSERT_EQ(scratch.box.Execute("INSERT INTO Recipes (RecipeID, Title) VALUES (4, 'Pie')"), 1);
    InsertLine(scratch.box, 7, 4, 1, "flour");

    // The result is the id of the new row, one above the highest, 7 + 1 = 8. For recipe 5, which
    // is not in Recipes, it is 0 and no row is written.
    EXPECT_EQ(CIngredientCollection::InsertNewLine(scratch.box, 4, {{"Name", "salt"}, {"LineOrder", 2}}), 8);
    EXPECT_EQ(CIngredientCollection::InsertNewLine(scratch.box, 5, {{"Name", "sugar"}, {"LineOrder", 1}}), 0);
    EXPECT_EQ(CRecipeDB::GetScalarString(scratch.box,
                                         "SELECT group_concat(IngredientLinesID || ' ' || RecipeID || "
                                         "' ' || Name, ', ') FROM IngredientLines"),
              "7 4 flour, 8 4 salt");
}

TEST(IngredientLines, AFailedSaveAllKeepsTheOldLines)
{
    CScratchBox scratch;
    InsertLine(scratch.box, 1, 9, 1, "old one");
    InsertLine(scratch.box, 2, 9, 2, "old two");
    // The trigger fails the second insert, when the old rows are already deleted and "fine" is
    // already written. Finding exactly the old rows afterwards means that the whole save was
    // undone as one transaction.
    ASSERT_EQ(
        scratch.box.Execute("CREATE TRIGGER Refuse BEFORE INSERT ON IngredientLines WHEN NEW.Name = 'boom' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
        1);
    CIngredientCollection lines;
    Add(lines, 1, "c", "fine");
    Add(lines, 2, "c", "boom");
    EXPECT_EQ(lines.SaveAll(scratch.box, 9), -1);
    const std::vector<StoredLine> stored = StoredLines(scratch.box, 9);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "old one");
    EXPECT_EQ(stored[1].name, "old two");
}

TEST(IngredientLines, TheLoaderKeeps400RowsNumberedInTheirStoredOrder)
{
    CScratchBox scratch;
    {
        // One transaction for all the inserts; without it each of the 401 rows would be committed
        // separately. The block ends it before the link is inserted.
        CDbTransaction transaction(scratch.box);
        // Stored orders with gaps and zeros; ids break the ties.
        for (int id = 1; id <= 401; ++id)
            InsertLine(scratch.box, id, 5, id % 3 == 0 ? 0 : id * 10, wxString::Format("line %d", id));
        ASSERT_TRUE(transaction.Commit());
    }
    ASSERT_EQ(
        scratch.box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, "
                            "IngredientLinesID, NutrientID, BaseRecipeGramWeight) VALUES (1, 3, 1001, 28.4)"),
        1);
    CIngredientCollection lines;
    // Set beforehand to show that loading clears it.
    lines.m_needsSave = true;
    // The result counts the rows read, 401, not the lines kept, so it can exceed GetCount().
    EXPECT_EQ(scratch.box.LoadIngredientLines(5, lines), 401);
    ASSERT_EQ(lines.GetCount(), 400);
    EXPECT_FALSE(lines.m_needsSave);
    EXPECT_EQ(lines[0].Name, "line 3") << "order 0 comes first";
    EXPECT_EQ(lines[0].NutrientID, 1001);
    EXPECT_EQ(lines[0].BaseRecipeGramWeight, 28.4);
    EXPECT_EQ(lines[1].Name, "line 6");
    EXPECT_EQ(lines[1].NutrientID, 0) << "a line without a link reads nutrient 0";
    // The gaps and zeros are gone: loaded lines are numbered from 1 without a break, in memory.
    for (int i = 0; i < lines.GetCount(); ++i)
        ASSERT_EQ(lines[i].LineOrder, i + 1);
    EXPECT_EQ(scratch.box.LoadIngredientLines(6, lines), 0);
    EXPECT_EQ(lines.GetCount(), 0);
}

TEST(IngredientLines, TheLoaderTakesTheMetricFlagFromTheMeasure)
{
    CScratchBox scratch;
    // Execute returns 1 for success and not for the number of rows: this statement inserts three.
    // TextQty is left out, so the loader has to write "250" from the number, and the NULL measure
    // of the heading must load too.
    ASSERT_EQ(
        scratch.box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, Measure, "
                            "DblQty, bHeading) VALUES (1, 1, 1, 'ml', 250, 0), (2, 1, 2, 'Tbsp', 2, 0), "
                            "(3, 1, 3, NULL, 0, 1)"),
        1);
    CIngredientCollection lines;
    ASSERT_EQ(scratch.box.LoadIngredientLines(1, lines), 3);
    EXPECT_TRUE(lines[0].bMetric);
    EXPECT_EQ(lines[0].TextQty, "250");
    EXPECT_FALSE(lines[1].bMetric);
    EXPECT_TRUE(lines[2].bHeading);
    EXPECT_EQ(lines[2].TextQty, "");
}

// The loader shows the amount the box keeps in words where its number stands for it (a typed text,
// a conversion's text), and writes the number anew only where it does not; a range keeps both
// ends, in Q, in Scaled and on the View tab.
TEST(IngredientLines, TheLoaderShowsTheStoredTextWhereItsNumberStandsForIt)
{
    struct Case
    {
        const char* textQty;
        double dblQty;
        const char* measure;
        const char* shownQ;
        const char* scaledAtTwo;
        const char* viewAtTwo;
    };
    // The stored text wins as long as the number agrees with it roughly. For "1/3" with 0.35 the
    // doubled amount is 2/3, taken from the text, where the number would give 0.7. "1/2" with 0.87
    // does not agree, so the number is written as 7/8 and doubles to 1 3/4. Twice 3/64 is 0.09375,
    // which is shown as the decimal 0.09.
    const Case cases[] = {
        {"7/8", 0.87, "lb", "7/8", "1 3/4 lb", "1 3/4"},       // a conversion's text, its number rounded
        {"1/3", 0.35, "c", "1/3", "2/3 c", "2/3"},             // tenths at most: 0.35 is near enough
        {"3/64", 0.046875, "ts", "3/64", "0.09 ts", "0.09"},   // typed, stored to six decimals
        {"3/4-1", 0.75, "c", "3/4-1", "1 1/2-2 c", "1 1/2-2"}, // a range
        {"2 - 3", 2, "", "2 - 3", "4 - 6", "4 - 6"},
        {"2 cups", 2, "", "2 cups", "4 cups", "4 cups"}, // words: their numbers scale
        {"a pinch", 0, "", "a pinch", "a pinch", "a pinch"},
        {"1/2", 0.87, "c", "7/8", "1 3/4 c", "1 3/4"}, // a text the number does not stand for
        {"", 1.5, "c", "1 1/2", "3 c", "3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.textQty);
        CScratchBox scratch;
        ASSERT_EQ(scratch.box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, LineOrder, "
                                      "Measure, TextQty, DblQty, bHeading) VALUES (1, 1, 1, ?, ?, ?, 0)",
                                      {c.measure, c.textQty, c.dblQty}),
                  1);
        CRecipe recipe;
        // The list takes its factor from the recipe, so this has to be set before the rows are
        // filled; ScaledAmountText gets the factor as an argument.
        recipe.ScaleMultiple = 2.0;
        ASSERT_EQ(scratch.box.LoadIngredientLines(1, recipe.Ingredients), 1);
        CFillRows rows;
        CRecipeDB::FillIngredientNutritionList(recipe, rows);
        ASSERT_EQ(rows.size(), 1u);
        // Column 0 is the unscaled quantity; column 4 is the scaled one with its measure, which
        // the View tab's text leaves out.
        EXPECT_EQ(rows[0].subItems[0], c.shownQ);
        EXPECT_EQ(rows[0].subItems[4], c.scaledAtTwo);
        EXPECT_EQ(panlark::ScaledAmountText(recipe.Ingredients[0], 2.0), c.viewAtTwo);
    }
}

TEST(IngredientLines, IsMostlyMetricCountsTheLines)
{
    struct Case
    {
        int metric, us;
        bool expected;
    };
    // A tie counts as metric, 2 against 2 as well as an empty list with 0 against 0.
    for (const Case& c : {Case{2, 2, true}, Case{1, 2, false}, Case{0, 0, true}, Case{3, 1, true}})
    {
        CIngredientCollection lines;
        for (int i = 0; i < c.metric; ++i)
            Add(lines, 1, "g", "x", true);
        for (int i = 0; i < c.us; ++i)
            Add(lines, 1, "c", "x", false);
        EXPECT_EQ(lines.IsMostlyMetric(), c.expected) << c.metric << " metric, " << c.us << " US";
    }
}

TEST(IngredientLines, AppendToLastNotesExtendsTheLastLine)
{
    CIngredientCollection lines;
    // The result is the index of the line that took the text, or -1 for an empty collection, which
    // does not get a new line for it.
    EXPECT_EQ(lines.AppendToLastNotes("packed"), -1) << "no line to take the text";
    EXPECT_EQ(lines.GetCount(), 0);
    Add(lines, 1, "c", "sugar");
    // The text is trimmed before it is added. A space is put between old and new notes only when
    // there are old ones, as "sifted twice" shows below.
    EXPECT_EQ(lines.AppendToLastNotes(" \tpacked\t "), 0);
    EXPECT_EQ(lines[0].PrepNotes, "packed");
    lines.AddLine(false, "", "c", "flour", "sifted", 2, 0, 0, -1, false);
    EXPECT_EQ(lines.AppendToLastNotes("twice"), 1);
    EXPECT_EQ(lines[1].PrepNotes, "sifted twice");
}

TEST(IngredientLines, SetScaledQtyTextScalesForDisplay)
{
    struct Case
    {
        double quantity;
        bool metric;
        double factor;
        const char* expected;
    };
    // 0.75 x 2 is 1.5 and becomes "1 1/2", while 250 x 1.5 on a metric line becomes the plain
    // number "375". The metric flag decides between fractions and decimals, so 0.4 stays "0.4".
    // Nothing times 3 is still an empty text.
    const Case cases[] = {
        // As every view shows the amount: sixteenths, a metric amount with its decimal.
        {0.75, false, 2, "1 1/2"}, {7, false, 0.5, "3 1/2"}, {1.0 / 16, false, 1, "1/16"},
        {250, true, 1.5, "375"},   {0.4, true, 1, "0.4"},    {0, false, 3, ""},
    };
    for (const Case& c : cases)
    {
        CIngredientLine line;
        line.DblQty = c.quantity;
        line.bMetric = c.metric;
        EXPECT_EQ(line.SetScaledQtyText(c.factor), 0);
        EXPECT_EQ(line.ScaledQtyText, c.expected) << c.quantity << " x " << c.factor;
    }
}

TEST(IngredientLines, AKnownAndAnUnknownMeasureAsIsKnownMeasureSeesThem)
{
    const CFillRows measures = {{"cup", 1, 0, {}}, {"tbsp", 2, 0, {}}, {"ts", 3, 0, {}}};
    struct Case
    {
        const char* measure;
        bool known;
    };
    // Letter case, outer spaces, dots and apostrophes are disregarded, so "t's" matches "ts".
    // Plurals are not reduced: "cups" is unknown although "cup" is listed. A text with nothing
    // left, such as " . ", is unknown.
    const Case cases[] = {
        {"Tbsp.", true}, {"  CUP ", true}, {"t's", true},   {"handful", false},
        {"", false},     {" . ", false},   {"cups", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIngredientLine::IsKnownMeasure(c.measure, measures), c.known) << '"' << c.measure << '"';
}

TEST(IngredientLines, SwapLineOrderStoresEveryLinesOrder)
{
    CScratchBox scratch;
    CIngredientCollection lines;
    for (int id = 1; id <= 3; ++id)
    {
        InsertLine(scratch.box, id, 1, id, wxString::Format("line %d", id));
        // The line carries the id of the row inserted above, which is how the swap finds the rows
        // to update.
        lines.AddLine(false, "", "", wxString::Format("line %d", id), "", 0, id, 0, -1, false);
    }
    // The arguments are indexes from 0. Only the LineOrder numbers change places; the lines keep
    // their positions in memory until the recipe is loaded again in the new order.
    EXPECT_EQ(lines.SwapLineOrder(scratch.box, 0, 2), 0);
    EXPECT_EQ(lines[0].LineOrder, 3);
    EXPECT_EQ(lines[2].LineOrder, 1);
    CIngredientCollection reloaded;
    scratch.box.LoadIngredientLines(1, reloaded);
    EXPECT_EQ(reloaded[0].Name, "line 3");
    EXPECT_EQ(reloaded[2].Name, "line 1");
    // Index 3 is one past the last line, so the call fails before it changes anything.
    EXPECT_EQ(lines.SwapLineOrder(scratch.box, 0, 3), -1);
    EXPECT_EQ(lines[0].LineOrder, 3);
}

TEST(IngredientLines, SaveNutrientLinkReplacesTheLinesLinks)
{
    CScratchBox scratch;
    ASSERT_EQ(scratch.box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, "
                                  "IngredientLinesID, NutrientID) VALUES (4, 8, 1), (5, 8, 2), (9, 99, 3)"),
              1);
    CIngredientLine line;
    line.IngredientLinesID = 8;
    EXPECT_EQ(line.SaveNutrientLink(scratch.box, 1001, 113.3981), 0);
    CADORecordset rs(&scratch.box);
    ASSERT_TRUE(rs.Open("SELECT IngredientLinesNutrientsID, NutrientID, BaseRecipeGramWeight FROM "
                        "IngredientLinesNutrients WHERE IngredientLinesID = 8"));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    int id = 0, nutrient = 0;
    double grams = 0;
    rs.GetFieldValue(0, id);
    rs.GetFieldValue(1, nutrient);
    rs.GetFieldValue(2, grams);
    EXPECT_EQ(id, 10);
    EXPECT_EQ(nutrient, 1001);
    EXPECT_DOUBLE_EQ(grams, 113.3981);
    EXPECT_EQ(line.NutrientID, -1) << "the line itself is left to the caller";
}

// Re-saving a recipe's lines gives them new ids; the old lines' links must not stay behind, or a
// line given one of the old ids later would inherit a food it never named.
TEST(IngredientLines, SaveAllTakesTheOldLinesLinksWithThem)
{
    CScratchBox scratch;
    InsertLine(scratch.box, 7, 9, 1, "butter");
    InsertLine(scratch.box, 8, 4, 1, "line of another recipe");
    ASSERT_EQ(scratch.box.Execute("INSERT INTO IngredientLinesNutrients (IngredientLinesNutrientsID, "
                                  "IngredientLinesID, NutrientID) VALUES (1, 7, 1001), (2, 8, 1123)"),
              1);
    CIngredientCollection lines;
    // The line still carries its old id 7 but has no food, so saving writes no new link. Its row
    // gets id 9, one above the highest id in the table, and any link found under 7 would be a
    // leftover.
    lines.AddLine(false, "", "c", "butter", "", 1.0, 7, 0.0, -1, false);
    ASSERT_EQ(lines.SaveAll(scratch.box, 9), 0);

    EXPECT_EQ(CRecipeDB::GetScalarInt(scratch.box, "SELECT count(*) FROM IngredientLinesNutrients "
                                                   "WHERE IngredientLinesID = 7"),
              0);
    EXPECT_EQ(CRecipeDB::GetScalarInt(scratch.box, "SELECT count(*) FROM IngredientLinesNutrients "
                                                   "WHERE IngredientLinesID = 8"),
              1)
        << "another recipe's links stay";
}

} // namespace ingredient_lines_test
