#include "core/edit/NutrientLinker.h"

#include "core/edit/RecipeEditorFixture.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/Recipe.h"

using panlark::CNutrientLinker;
using panlark::LinkOutcome;

namespace panlark::test
{

// Pie (line 1 "2 c flour", line 2 "1/2 ts salt") and a small support database: a handful of foods
// with their household portions, the ingredient master naming them, and a pinch of salt in grams.
class CLinkerTest : public CRecipeEditorTest
{
protected:
    CLinkerTest()
    {
        // Each food is named in the master by its description.
        const CFood foods[] = {
            {1, "flour", "1 cup", 125.0, "", 0.0},
            {2, "cheese", "1 cup, diced", 132.0, "1 oz", 28.0},
            {3, "beef", "3 oz", 85.0, "", 0.0},
            {4, "sugar", "1 tbsp", 12.5, "1 cup", 200.0},
            {5, "ham", "3 oz", 84.0, "", 0.0},
            {6, "salt", "1 tsp", 6.0, "", 0.0},
            {7, "baker's chocolate", "1 square", 29.0, "", 0.0},
            {8, "cake flour", "cup", 100.0, "", 0.0},
            {9, "milk", "1 cup", 244.0, "1 fl oz", 30.5},
            {10, "egg", "1 large", 50.0, "1 medium", 44.0},
        };
        for (const CFood& food : foods)
        {
            AddFood(food);
            AddMasterName(10 + food.id, food.description, food.id);
        }
        EXPECT_EQ(context.Support().SetGramsInOneUnit(16, "pinch", 0.3), 0);
    }

    CIngredientLine& Line(int index) { return context.CurrentRecipe().Ingredients[index]; }
    // The stored link of a line: "NutrientID|grams", "" for none.
    wxString StoredLink(int lineId)
    {
        const auto rows = Rows(boxPath,
                               "SELECT NutrientID, BaseRecipeGramWeight FROM IngredientLinesNutrients "
                               "WHERE IngredientLinesID = ?",
                               {lineId});
        return rows.empty() ? wxString() : rows.front();
    }
    void Reload() { context.RecipeBox().LoadIngredientLines(1, context.CurrentRecipe().Ingredients); }

    CNutrientLinker linker{context.RecipeBox(), context.Support()};
};

} // namespace panlark::test

namespace
{

using NutrientLinker = panlark::test::CLinkerTest;

TEST_F(NutrientLinker, MatchMeasureComparesPortionsByTheirTable)
{
    struct Case
    {
        const char* measure;
        const char* description;
        int result;
        double factor; // 99 where it is left alone
    };
    const Case cases[] = {
        {"CUPS", "1 CUP", 1, 1.0},
        {"CUP", "CUP", 1, 1.0},
        {"cups", "cup", 1, 1.0}, // the plural rule, letter case ignored
        {"SLICE", "SLICES", 1, 1.0},
        {" c ", " 1 cup ", 1, 1.0}, // both trimmed
        {"TBSP", "1 TBSP", 1, 1.0}, // "1 TBSP" reads as "1 TB"
        {"TSP", "1 TBSP", 1, 0.3333},
        {"TS", "1 TSP", 1, 1.0},
        {"TSP", "1 CUP", 1, 0.020833333333333332},
        {"LB", ".5 LB", 1, 2.0},
        {"LB.", "1 OZ", 1, 16.0},
        {"LBS.", "3 OZ", 1, 5.333333333333333},
        {"OUNCES", "3 OZ", 1, 0.3333333333333333},
        {"C", "3 OZ", 1, 2.666666666666667},
        {"TBLSPN", "1 TS", 1, 3.0},
        {"CUPS", "1 FL OZ", 1, 8.0},
        // An ounce is a weight: no part of a cup. A fluid ounce is an eighth of one.
        {"OZS", "1 CUP", -1, 99.0},
        {"FL OZ", "1 CUP", 1, 0.125},
        {"CUP", "1 TB", 1, 16.0},
        {"TBS", "1 CUP", 1, 0.0625},
        {"TBS", "1 TB", -1, 99.0},
        {"PINCH", "1 CUP", -1, 99.0},
        {"CUP", "  ", -1, 99.0},
        {"1 TBSP", "1 TB", -1, 99.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s against %s", c.measure, c.description));
        double factor = 99.0;
        EXPECT_EQ(CNutrientLinker::MatchMeasure(c.measure, c.description, &factor), c.result);
        EXPECT_DOUBLE_EQ(factor, c.factor);
    }
    EXPECT_TRUE(CNutrientLinker::IsPluralOf("cup", "CUPS"));
    EXPECT_FALSE(CNutrientLinker::IsPluralOf("CUPS", "CUP"));
    EXPECT_FALSE(CNutrientLinker::IsPluralOf("cup", "cupss"));
}

TEST_F(NutrientLinker, WeighsTheLineByTheFirstRuleThatApplies)
{
    struct Case
    {
        const char* quantityText;
        double quantity;
        const char* measure;
        const char* name;
        int nutrientId; // 99 where the earlier link stays
        double grams;
    };
    const Case cases[] = {
        {"2", 2.0, "cups", "flour", 1, 250.0},
        {"2", 2.0, "cup", "cake flour", 8, 200.0},
        {"8", 8.0, "oz", "cheese", 2, 226.7961848},
        {"1", 1.0, "lb", "beef", 3, 453.0},
        {"250", 250.0, "g.", "sugar", 4, 250.0},
        {"3", 3.0, "tsp", "sugar", 4, 12.49875},
        {"1", 1.0, "lbs.", "ham", 5, 5.333333333333333 * 84.0},
        {"1 1/2", 1.5, "Pinch", "salt", 6, 0.45},
        {"2", 2.0, "oz", "baker's chocolate", 7, 56.6990462},
        {"1", 1.0, "c", "FLOUR", 1, 125.0},
        // Nothing applies: no keyword ("%" and "_" are plain characters), no portion, no unit.
        {"1", 1.0, "c", "flour%", 99, 42.0},
        {"1", 1.0, "c", "fl_ur", 99, 42.0},
        {"1", 1.0, "c", "flo", 99, 42.0},
        {"2", 2.0, "dash", "salt", 99, 42.0},
        {"1", 1.0, "square", "beef", 99, 42.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %s %s", c.quantityText, c.measure, c.name));
        CIngredientLine& line = Line(0);
        ASSERT_EQ(line.SaveNutrientLink(context.RecipeBox(), 99, 42.0), 0);
        line.NutrientID = 99;
        line.BaseRecipeGramWeight = 42.0;
        line.TextQty = c.quantityText;
        line.DblQty = c.quantity;
        line.Measure = c.measure;
        line.Name = c.name;
        const LinkOutcome outcome = linker.AutoLinkLine(line);
        EXPECT_EQ(outcome, c.nutrientId == 99 ? LinkOutcome::NotLinked : LinkOutcome::Linked);
        EXPECT_EQ(line.NutrientID, c.nutrientId);
        EXPECT_NEAR(line.BaseRecipeGramWeight, c.grams, 1e-9);
        // Stored with six decimals.
        CRecipeDB& box = context.RecipeBox();
        EXPECT_EQ(
            box.GetScalarInt("SELECT NutrientID FROM IngredientLinesNutrients WHERE IngredientLinesID = 1"),
            c.nutrientId);
        EXPECT_NEAR(box.GetScalarDouble("SELECT BaseRecipeGramWeight FROM IngredientLinesNutrients "
                                        "WHERE IngredientLinesID = 1"),
                    c.grams, 5e-7);
    }
}

// The link after each load keeps the links already made; the Auto-link button links every line
// whose name finds a food anew, so that a stale weight is worked out again, and leaves a line
// whose name finds none as it was.
TEST_F(NutrientLinker, LinkingAllLinesKeepsOrReplacesLinksAlreadyMade)
{
    using panlark::ExistingLinks;
    struct Case
    {
        const char* what;
        ExistingLinks existing;
        int linked;          // lines linked by the run
        const char* flour;   // line 1's stored link afterwards
        const char* unknown; // the link of a line whose name finds no food
    };
    const Case cases[] = {
        {"kept", ExistingLinks::Keep, 1, "2|77.", "3|5."},
        {"replaced", ExistingLinks::Replace, 2, "1|250.", "3|5."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Flour linked by hand to the cheese food at a weight no rule gives, salt not linked,
        // and a third line, whose name no food has, linked by hand to the beef food.
        CRecipeDB& box = context.RecipeBox();
        ASSERT_EQ(box.Execute("DELETE FROM IngredientLinesNutrients"), 1);
        ASSERT_EQ(box.Execute("DELETE FROM IngredientLines WHERE IngredientLinesID = 100"), 1);
        ASSERT_EQ(box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, bHeading, TextQty, "
                              "DblQty, Measure, Name, PrepNotes, LineOrder) "
                              "VALUES (100, 1, 0, '1', 1, 'oz', 'stardust', '', 3)"),
                  1);
        Reload();
        ASSERT_EQ(Line(0).SaveNutrientLink(box, 2, 77.0), 0);
        ASSERT_EQ(Line(2).SaveNutrientLink(box, 3, 5.0), 0);
        Reload();

        EXPECT_EQ(linker.AutoLinkLines(context.CurrentRecipe().Ingredients, c.existing), c.linked);
        EXPECT_EQ(StoredLink(1), c.flour);
        EXPECT_EQ(StoredLink(2), "6|3.") << "1/2 ts of salt at 6 g a teaspoon";
        EXPECT_EQ(StoredLink(100), c.unknown) << "a name that finds no food keeps its link";
        EXPECT_EQ(Line(1).NutrientID, 6);
        EXPECT_EQ(Line(0).NutrientID, wxAtoi(wxString(c.flour).BeforeFirst('|')))
            << "the lines in memory too";
    }
    EXPECT_EQ(linker.AutoLinkLines(context.CurrentRecipe().Ingredients, ExistingLinks::Keep), 0)
        << "nothing left to link";
}

TEST_F(NutrientLinker, LinkingAllLinesStoresNothingWhenTheBoxRefuses)
{
    MakeBoxReadOnly();
    EXPECT_EQ(linker.AutoLinkLines(context.CurrentRecipe().Ingredients, panlark::ExistingLinks::Replace), -1);
    EXPECT_EQ(StoredLink(1), "");
    EXPECT_EQ(Line(0).NutrientID, 0);
}

// Every path that changes a line (a grid cell, Ingredient Details, the US/metric button) has its
// link follow the edit by one rule. Line 1 stands for the line edited, "quantity|measure|name":
// linked as before says ("food|grams", grams empty for unknown, "" for no link), changed to after.
TEST_F(NutrientLinker, ALinkedLineWeightFollowsItsEditedAmount)
{
    struct Case
    {
        const char* what;
        const char* before;
        const char* linked;
        const char* after;
        LinkOutcome outcome;
        const char* link;             // the stored link afterwards
        panlark::CLineEdit edit = {}; // {linkedInEdit, linkByName}
    };
    const LinkOutcome linked = LinkOutcome::Linked;
    const LinkOutcome kept = LinkOutcome::Kept;
    const LinkOutcome unweighed = LinkOutcome::Unweighed;
    const Case cases[] = {
        // The number alone: the grams in proportion, also a weight the cook chose by hand.
        {"number", "1 1/2|c|milk", "9|366", "3|c|milk", linked, "9|732"},
        {"a range's number", "2 or 3||egg", "10|88", "12||egg", linked, "10|528"},
        {"range to range", "1-2|c|milk", "9|244", "2-3|c|milk", linked, "9|488"},
        {"words with numbers", "about 1/2|c|milk", "9|122", "about 1|c|milk", linked, "9|244"},
        {"thirds", "1/3|c|milk", "9|80", "2/3|c|milk", linked, "9|160"},
        {"a weight chosen by hand", "2|c|flour", "1|300", "3|c|flour", linked, "1|450"},
        {"the same number written otherwise", "2|c|milk", "9|500", "2-3|c|milk", kept, "9|500"},
        {"the unit in other letters", "2|c|flour", "1|300", "2| C |flour", kept, "1|300"},
        // No old number or no weight to take a part of: weighed again.
        {"words without a number before", "a pinch|pinch|salt", "6|0", "2|pinch|salt", linked, "6|0.6"},
        {"a weight unknown before", "2|handful|flour", "1|", "3|handful|flour", unweighed, "1|"},
        // A new unit: the food weighed again by it, or its weight unknown.
        {"unit", "2|c|flour", "1|300", "2|tbsp|flour", linked, "1|15.625"},
        {"unit and number", "1 1/2|c|milk", "9|500", "4|fl oz|milk", linked, "9|122"},
        {"a unit nothing weighs", "2|c|flour", "1|300", "2|handful|flour", unweighed, "1|"},
        // A new name on the grid: linked anew by it, or unlinked; letter case and blanks aside.
        {"name", "2|c|flour", "1|300", "2|c|sugar", linked, "4|400", {false, true}},
        {"a name of no food", "2|c|flour", "1|300", "2|c|stardust", LinkOutcome::Unlinked, "", {false, true}},
        {"the name in other letters", "2|c|flour", "1|300", "4|c| Flour", linked, "1|600", {false, true}},
        // A new name elsewhere (Ingredient Details shows the food linked): the food stays, and its
        // weight follows the amount as for any edit.
        {"name, kept food", "2|c|flour", "1|300", "2|c|sugar", kept, "1|300"},
        {"a name of no food, kept food", "2|c|flour", "1|300", "2|c|stardust", kept, "1|300"},
        {"name and number, kept food", "2|c|flour", "1|300", "3|c|sifted flour", linked, "1|450"},
        {"name and unit, kept food", "2|c|flour", "1|300", "2|tbsp|sugar", linked, "1|15.625"},
        // A US/metric conversion rounds by up to 2%: the weight stays, both ways.
        {"to metric", "1 1/2|c|milk", "9|366", "354.9|ml|milk", kept, "9|366"},
        {"to US", "354.9|ml|milk", "9|366", "1 1/2|c|milk", kept, "9|366"},
        {"ounces to grams", "7|oz|flour", "1|198", "198.4|g|flour", kept, "1|198"},
        // Linked in the same visit of Ingredient Details: the figure linked is for the new amount.
        {"linked in the same edit", "1 1/2|c|milk", "9|732", "3|c|sugar", kept, "9|732", {true, false}},
        // A line without a link: linked by its name only where the path links lines (the grid).
        {"unlinked", "2|c|flour", "", "3|c|flour", LinkOutcome::NotLinked, ""},
        {"unlinked, on the grid", "2|c|flour", "", "3|c|flour", linked, "1|375", {false, true}},
    };
    CRecipeDB& box = context.RecipeBox();
    const auto Texts = [](CIngredientLine& line, const wxString& texts)
    {
        line.TextQty = texts.BeforeFirst('|');
        line.DblQty = panlark::RoundAsWritten(panlark::AmountValue(line.TextQty), 6);
        line.Measure = texts.AfterFirst('|').BeforeFirst('|');
        line.Name = texts.AfterLast('|');
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(box.DeleteLineNutrients(1), 0);
        CIngredientLine before = Line(0);
        Texts(before, c.before);
        const wxString link = c.linked;
        before.NutrientID = link.empty() ? -1 : wxAtoi(link.BeforeFirst('|'));
        before.BaseRecipeGramWeight =
            link.AfterFirst('|').empty() ? CIngredientLine::kWeightUnknown : wxAtof(link.AfterFirst('|'));
        if (before.NutrientID > 0)
        {
            ASSERT_EQ(before.SaveNutrientLink(box, before.NutrientID, before.BaseRecipeGramWeight), 0);
        }
        CIngredientLine after = before;
        Texts(after, c.after);

        EXPECT_EQ(linker.FollowLineEdit(before, after, c.edit), c.outcome);
        const std::vector<wxString> links = panlark::test::Rows(
            box,
            "SELECT NutrientID || '|' || iif(BaseRecipeGramWeight IS NULL, '', "
            "printf('%g', BaseRecipeGramWeight)) FROM IngredientLinesNutrients WHERE IngredientLinesID = 1");
        EXPECT_EQ(links.empty() ? wxString() : links.front(), c.link);
        const wxString inMemory =
            after.NutrientID <= 0 ? wxString()
            : after.IsWeighed()   ? wxString::Format("%d|%g", after.NutrientID, after.BaseRecipeGramWeight)
                                  : wxString::Format("%d|", after.NutrientID);
        EXPECT_EQ(inMemory, c.link) << "the line in memory holds what the box holds";
    }
}

TEST_F(NutrientLinker, RefusedEditKeepsTheOldLink)
{
    ASSERT_EQ(Line(0).SaveNutrientLink(context.RecipeBox(), 1, 250.0), 0);
    Reload();
    const CIngredientLine before = Line(0);
    MakeBoxReadOnly();
    for (const char* name : {"sugar", "stardust", "flour"})
    {
        CIngredientLine after = before;
        after.Name = name;
        after.TextQty = "4";
        after.DblQty = 4.0;
        EXPECT_EQ(linker.FollowLineEdit(before, after, {.linkByName = true}), LinkOutcome::Failed) << name;
        EXPECT_EQ(StoredLink(1), "1|250.");
        EXPECT_EQ(after.NutrientID, 1);
        EXPECT_EQ(after.BaseRecipeGramWeight, 250.0);
    }
}

} // namespace
