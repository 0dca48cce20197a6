// What the cook wrote as a line's quantity (words, a range) and what a conversion writes arrive
// wherever the recipe goes: the views, the stores, the exchange file and its import; a scale and a
// conversion change its numbers only.

#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/recipe/Amount.h"
#include "core/recipe/DecimalText.h"
#include "core/recipe/MetricConversion.h"
#include "core/recipe/Quantity.h"
#include "core/recipe/Recipe.h"
#include "core/recipe/ScaledQuantity.h"
#include "core/recipe/ShownIngredient.h"
#include "core/recipe/Utils.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/support/ShoppingList.h"
#include "core/xml/Markup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quantity_kept_test
{

namespace
{

// One stored line: its quantity text, number and measure as the box holds them.
struct StoredLine
{
    const char* textQty;
    double dblQty;
    const char* measure;
};

// A recipe of these lines stored row by row, as the entry row and the grid store what is typed.
int StoreRecipe(CRecipeDB& box, const std::vector<StoredLine>& lines)
{
    CRecipe recipe;
    recipe.Title = "Broth";
    recipe.Instructions = "Simmer everything for an hour, then strain and season it.";
    EXPECT_EQ(recipe.SaveNew(box), 0);
    int order = 0;
    for (const StoredLine& line : lines)
    {
        ++order;
        EXPECT_EQ(box.Execute("INSERT INTO IngredientLines (IngredientLinesID, RecipeID, bHeading, TextQty, "
                              "DblQty, Measure, Name, LineOrder) VALUES (?, ?, 0, ?, ?, ?, 'broth', ?)",
                              {100 + order, recipe.RecipeID, line.textQty, line.dblQty, line.measure, order}),
                  1);
    }
    return recipe.RecipeID;
}

CRecipe Loaded(CRecipeDB& box, int recipeId)
{
    CRecipe recipe;
    EXPECT_EQ(box.LoadRecipe(recipeId, recipe), 1);
    recipe.RecipeID = recipeId;
    box.LoadIngredientLines(recipeId, recipe.Ingredients);
    return recipe;
}

std::vector<wxString> StoredTexts(CRecipeDB& box, int recipeId)
{
    std::vector<wxString> texts;
    CADORecordset rs(&box);
    EXPECT_TRUE(
        rs.Open("SELECT TextQty FROM IngredientLines WHERE RecipeID = ? ORDER BY LineOrder", {recipeId}));
    for (; !rs.IsEof(); rs.MoveNext())
        rs.GetFieldValue(0, texts.emplace_back());
    return texts;
}

// The quantity as the grid's Q and Scaled columns, the View tab and the shopping list show it.
struct Shown
{
    wxString quantityColumn, scaledColumn, view, bought;
};

std::vector<Shown> ShownEverywhere(CRecipeDB& box, const wxString& boxPath, int recipeId, double scale)
{
    CRecipe recipe = Loaded(box, recipeId);
    recipe.ScaleMultiple = scale;
    panlark::CFillRows rows;
    CRecipeDB::FillIngredientNutritionList(recipe, rows);
    panlark::test::CScratchSupport support;
    EXPECT_EQ(support.support.AddRecipeToShoppingList(recipeId, boxPath, scale, {}), 0);
    CShoppingList list;
    support.support.LoadStoredShoppingList(list);
    EXPECT_EQ(list.GetCount(), recipe.Ingredients.GetCount());
    std::vector<Shown> shown;
    for (int i = 0; i < recipe.Ingredients.GetCount() && i < list.GetCount(); ++i)
        shown.push_back({rows[i].subItems[0], rows[i].subItems[4],
                         panlark::ScaledAmountText(recipe.Ingredients[i], scale),
                         CShoppingList::ShownQuantity(list.GetLine(i))});
    return shown;
}

const std::vector<StoredLine> kWords = {
    {"a pinch", 0.0, "c"}, {"about 1/2", 0.5, "c"}, {"2 or 3", 2.0, ""}, {"some", 0.0, ""}};

// Words read as written at the scale of 1; at 2 the numbers within them are doubled, and words
// without a number stay as they are.
TEST(RecipesTravelWhole, QuantityWordsAreShownWhereverTheLineIs)
{
    panlark::test::CScratchBox scratch;
    const int id = StoreRecipe(scratch.box, kWords);
    const std::vector<const char*> doubled = {"a pinch", "about 1", "4 or 6", "some"};
    for (double scale : {1.0, 2.0})
    {
        const std::vector<Shown> shown = ShownEverywhere(scratch.box, scratch.path, id, scale);
        ASSERT_EQ(shown.size(), kWords.size());
        for (size_t i = 0; i < kWords.size(); ++i)
        {
            SCOPED_TRACE(wxString::Format("%s at the scale %g", kWords[i].textQty, scale));
            const wxString atScale = scale == 1.0 ? kWords[i].textQty : doubled[i];
            EXPECT_EQ(shown[i].quantityColumn, kWords[i].textQty);
            EXPECT_EQ(shown[i].scaledColumn, panlark::Trimmed(atScale + " " + kWords[i].measure));
            EXPECT_EQ(shown[i].view, atScale);
            EXPECT_EQ(shown[i].bought, atScale);
        }
    }
}

// Every path that writes a recipe's loaded lines back: a conversion each way, a store of the whole
// recipe, a new recipe stored from it, and its exchange file read back.
TEST(RecipesTravelWhole, QuantityWordsAreKeptByEveryStore)
{
    panlark::test::CScratchBox scratch;
    const int id = StoreRecipe(scratch.box, kWords);
    std::vector<wxString> words;
    for (const StoredLine& line : kWords)
        words.emplace_back(line.textQty);

    for (bool towardsMetric : {true, false})
    {
        CRecipe recipe = Loaded(scratch.box, id);
        ASSERT_EQ(recipe.Ingredients.ConvertUnits(scratch.box, towardsMetric), 0);
        // "about 1/2" c is "about 118.3" ml, and back again; words without a number stay.
        words[1] = towardsMetric ? "about 118.3" : "about 1/2";
        EXPECT_EQ(StoredTexts(scratch.box, id), words) << "converted, towards metric: " << towardsMetric;
        EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Measure, ',') FROM IngredientLines "
                                              "WHERE RecipeID = ?",
                                              {id}),
                  towardsMetric ? "c,ml,," : "c,c,,");
    }

    CRecipe recipe = Loaded(scratch.box, id);
    ASSERT_EQ(recipe.Ingredients.SaveAll(scratch.box, id), 0);
    EXPECT_EQ(StoredTexts(scratch.box, id), words) << "stored whole";

    CRecipe read;
    ASSERT_EQ(read.FromXml(Loaded(scratch.box, id).ToXml()), 0);
    read.Title = "Broth from its file";
    ASSERT_EQ(read.SaveNew(scratch.box), 0);
    EXPECT_EQ(StoredTexts(scratch.box, read.RecipeID), words) << "read from its exchange file and stored";
    for (int i = 0; i < read.Ingredients.GetCount(); ++i)
        EXPECT_EQ(read.Ingredients[i].DblQty, kWords[static_cast<size_t>(i)].dblQty);
}

wxString OneLineFile(const wxString& textQty, const wxString& dblQty)
{
    return "<RECIPE>\r\n<TITLE>Broth</TITLE>\r\n<INGREDIENTLIST>\r\n<INGREDIENTLINE>\r\n<BHEADING>0</"
           "BHEADING>\r\n"
           "<TEXTQTY>" +
           textQty + "</TEXTQTY>\r\n<MEASURE>c</MEASURE>\r\n<NAME>broth</NAME>\r\n<DBLQTY>" + dblQty +
           "</DBLQTY>\r\n</INGREDIENTLINE>\r\n</INGREDIENTLIST>\r\n</RECIPE>\r\n";
}

TEST(RecipesTravelWhole, TheExchangeFileKeepsTheQuantityTextTheNumberAgreesWith)
{
    struct Case
    {
        const char* textQty;
        const char* dblQty;
        const char* read;
    };
    const Case cases[] = {
        {"1 1/2-2", "1.5000", "1 1/2-2"},
        {" 2 - 3 ", "2.0000", "2 - 3"},
        {"1/3-1/2", "0.3333", "1/3-1/2"},
        {"15/16", "0.9375", "15/16"},
        {"1/3", "0.3333", "1/3"},
        {"1.5", "1.5000", "1.5"},
        {"a pinch", "0.0000", "a pinch"},
        {"about 1/2", "0.5000", "about 1/2"},
        // A text the number contradicts is made from the number.
        {"3", "2.0000", "2"},
        {"1-2", "1.0001", "1"},
        {"1/2-1", "0.5001", "1/2"},
        {"", "2.2500", "2 1/4"},
        {"1", "0.9400", "16/17"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("TEXTQTY %s DBLQTY %s", c.textQty, c.dblQty));
        CRecipe recipe;
        ASSERT_EQ(recipe.FromXml(OneLineFile(c.textQty, c.dblQty)), 0);
        ASSERT_EQ(recipe.Ingredients.GetCount(), 1);
        EXPECT_EQ(recipe.Ingredients[0].TextQty, c.read);
        EXPECT_DOUBLE_EQ(recipe.Ingredients[0].DblQty, ParseQuantity(c.dblQty));
    }
}

// The import window's context on a box of its own.
struct ImportPlace : panlark::test::ImportFixture
{
    using ImportFixture::context;
    using ImportFixture::prompt;
    using ImportFixture::temp;
    void TestBody() override {}
};

TEST(RecipesTravelWhole, AnUnchangedRecipeWithARangeImportedTwiceIsStoredOnce)
{
    ImportPlace place;
    CRecipeDB& box = place.context.RecipeBox();
    const int id = StoreRecipe(box, {{"1 1/2-2", 1.5, "c"}, {"a pinch", 0.0, ""}, {"15/16", 0.94, "lb"}});
    // Written as the box holds it, read back as written.
    CRecipe recipe = Loaded(box, id);
    const wxString document = recipe.ToXml();
    for (const char* written : {"<TEXTQTY>1 1/2-2</TEXTQTY>", "<DBLQTY>1.5000</DBLQTY>",
                                "<TEXTQTY>a pinch</TEXTQTY>", "<TEXTQTY>15/16</TEXTQTY>"})
        EXPECT_NE(document.find(written), wxString::npos) << written;
    box.Execute("DELETE FROM IngredientLines");
    box.Execute("DELETE FROM Recipes");

    const wxString path = place.temp.File("broth.pkx");
    ASSERT_TRUE(panlark::WriteMarkupFile(document, path));
    place.prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok);
    ASSERT_EQ(CImportCommands(place.context).ImportSingleRecipeFile(path, false), 0);
    const int imported = box.GetScalarInt("SELECT RecipeID FROM Recipes");
    EXPECT_EQ(StoredTexts(box, imported), (std::vector<wxString>{"1 1/2-2", "a pinch", "15/16"}));

    place.prompt.ExpectProgress().ExpectMessage(
        CUserPrompt::Answer::Ok, "** Broth ** already exists in this recipe box.  Import cancelled.");
    ASSERT_EQ(CImportCommands(place.context).ImportSingleRecipeFile(path, false), 0);
    EXPECT_EQ(box.CountRecipes(), 1);
}

TEST(RecipesTravelWhole, AConversionTurnsBothEndsOfARange)
{
    struct Case
    {
        StoredLine line;
        const char* metricText;
        const char* metricMeasure;
        double metricStored; // the first end its text says
        const char* usText;
        const char* usMeasure;
    };
    const Case cases[] = {
        {{"1 1/2-2", 1.5, "cups"}, "354.9-473.2", "ml", 354.9, "1 1/2-2", "c"},
        {{"2-3", 2.0, "lb"}, "907.2-1360.8", "g", 907.2, "2-3", "lb"},
        {{"1/2 - 1", 0.5, "tsp"}, "2.5 - 4.9", "ml", 2.5, "1/2 - 1", "ts"},
        {{"1-2", 1.0, "pinch"}, "1-2", "pinch", 1.0, "1-2", "pinch"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line.textQty);
        panlark::test::CScratchBox scratch;
        const int id = StoreRecipe(scratch.box, {c.line});
        CRecipe recipe = Loaded(scratch.box, id);
        // "Convert all recipes to metric" shows both ends, and changes nothing stored.
        EXPECT_EQ(panlark::ShownIngredients(recipe.Ingredients, 1.0, {true, false})[0].quantity,
                  c.metricText);
        EXPECT_EQ(StoredTexts(scratch.box, id)[0], c.line.textQty);

        ASSERT_EQ(recipe.Ingredients.ConvertUnits(scratch.box, true), 0);
        recipe = Loaded(scratch.box, id);
        EXPECT_EQ(recipe.Ingredients[0].Measure, c.metricMeasure);
        if (std::string(c.metricMeasure) != "pinch")
        {
            EXPECT_EQ(StoredTexts(scratch.box, id)[0], c.metricText);
            EXPECT_DOUBLE_EQ(scratch.box.GetScalarDouble("SELECT DblQty FROM IngredientLines"),
                             c.metricStored);
        }
        EXPECT_EQ(panlark::ScaledAmountText(recipe.Ingredients[0], 1.0), c.metricText);

        ASSERT_EQ(recipe.Ingredients.ConvertUnits(scratch.box, false), 0);
        recipe = Loaded(scratch.box, id);
        EXPECT_EQ(recipe.Ingredients[0].Measure, c.usMeasure);
        EXPECT_EQ(recipe.Ingredients[0].TextQty, c.usText);
        EXPECT_EQ(panlark::ScaledAmountText(recipe.Ingredients[0], 1.0), wxString(c.usText));
        EXPECT_EQ(panlark::AmountValue(panlark::ScaledAmountText(recipe.Ingredients[0], 2.0)),
                  2 * panlark::AmountValue(c.usText));
    }
}

// 15 oz to grams and back: the box keeps 15/16 lb and the number it says, and the cook meets that
// one amount on the grid, the View tab and the shopping list.
TEST(RecipesTravelWhole, FifteenOuncesThereAndBackShowOneAmount)
{
    panlark::test::CScratchBox scratch;
    const int id = StoreRecipe(scratch.box, {{"15", 15.0, "oz"}});
    for (bool towardsMetric : {true, false})
    {
        CRecipe recipe = Loaded(scratch.box, id);
        ASSERT_EQ(recipe.Ingredients.ConvertUnits(scratch.box, towardsMetric), 0);
    }
    EXPECT_EQ(StoredTexts(scratch.box, id)[0], "15/16");
    EXPECT_DOUBLE_EQ(scratch.box.GetScalarDouble("SELECT DblQty FROM IngredientLines"), 0.9375);
    const Shown shown = ShownEverywhere(scratch.box, scratch.path, id, 1.0)[0];
    EXPECT_EQ(shown.quantityColumn, "15/16");
    EXPECT_EQ(shown.scaledColumn, "15/16 lb");
    EXPECT_EQ(shown.view, "15/16");
    EXPECT_EQ(shown.bought, "15/16");
    // Doubled, every view doubles the same amount.
    const Shown doubled = ShownEverywhere(scratch.box, scratch.path, id, 2.0)[0];
    EXPECT_EQ(doubled.scaledColumn, "1 7/8 lb");
    EXPECT_EQ(doubled.view, "1 7/8");
    EXPECT_EQ(doubled.bought, "1 7/8");
}

} // namespace

} // namespace quantity_kept_test
