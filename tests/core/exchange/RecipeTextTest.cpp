/*
 * Pins down, character by character, the text a recipe is copied as. ToClipboardText builds one
 * block from title, head lines, ingredients, instructions and closing lines, and
 * BuildCopyRecipeText joins the blocks of a selection. Some tests compare whole texts; others set
 * a few fields and look for the part of the block that depends on them. Building a block also
 * changes the record, trimming its fields and replacing a scale of zero, and some checks look at
 * that. The last tests fix the exact lengths that PadText and WrapText produce.
 */
#include "core/exchange/CopyRecipeText.h"
#include "core/exchange/SampleRecipes.h"
#include "core/exchange/TextLayout.h"
#include "core/recipe/MeasureNames.h"
#include "core/recipe/Recipe.h"
#include "core/recipebox/BoxTestSupport.h"
#include "core/settings/RecipeSite.h"
#include "support/TempDir.h"

#include <wx/arrstr.h>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <vector>

namespace recipe_text_test
{

namespace
{

// FromUTF8 gives an empty string for bytes that are not valid UTF-8, so the caller checks that the
// expected text is not empty before it compares.
wxString TextFixture(const char* name)
{
    return wxString::FromUTF8(
        panlark::test::ReadBytes(wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/text/" + name));
}

TEST(RecipeText, WritesTheHandWrittenBlock)
{
    const wxString expected = TextFixture("tea-and-toast.block.txt");
    ASSERT_FALSE(expected.empty());
    CRecipe recipe = panlark::test::TeaAndToastForText();
    EXPECT_EQ(recipe.ToClipboardText(panlark::CRecipeSite()), expected);
    EXPECT_EQ(recipe.SubHead, "A quick one"); // trimmed in the record as well
}

// The block of a recipe whose title, categories, lines, scale and web id the test sets.
wxString BlockOf(CRecipe& recipe)
{
    // Works on the caller's record and not on a copy, so a test can look afterwards at what
    // building the block changed in it.
    return recipe.ToClipboardText(panlark::CRecipeSite());
}

bool Contains(const wxString& text, const wxString& part)
{
    return text.find(part) != wxString::npos;
}

TEST(RecipeText, CategoriesLineLeavesOutTheUsersTags)
{
    CRecipe recipe;
    recipe.PrimaryIngredient = "Eggs";
    // Without a category to show, two empty lines stand before the ingredients heading. A
    // Categories line takes the place of the first of them, as the last check shows.
    EXPECT_TRUE(Contains(BlockOf(recipe), "Main Ingredient: Eggs\r\n\r\n\r\n-= Ingredients =-\r\n"));
    // Tags alone count as no categories: the block looks the same as before they were added, with
    // no bare Categories label.
    recipe.Categories.Add("@Favorite");
    recipe.Categories.Add("@Try Soon!");
    EXPECT_TRUE(Contains(BlockOf(recipe), "Main Ingredient: Eggs\r\n\r\n\r\n-= Ingredients =-\r\n"));
    recipe.Categories.Add("Brunch");
    EXPECT_TRUE(
        Contains(BlockOf(recipe), "Main Ingredient: Eggs\r\nCategories: Brunch\r\n\r\n-= Ingredients =-"));
}

// The blanks in front are (70 - length) / 2, rounded down: 11 letters get 29 and 69 letters none.
// A longer title is written whole from the left edge.
TEST(RecipeText, TitleIsCentredOnSeventyColumns)
{
    struct Row
    {
        size_t titleLength;
        size_t blanks;
    };
    for (const Row& row : {Row{0, 35}, Row{11, 29}, Row{68, 1}, Row{69, 0}, Row{90, 0}})
    {
        CRecipe recipe;
        recipe.Title = wxString('T', row.titleLength);
        const wxString block = BlockOf(recipe);
        // The line breaks before the blanks tie them to the start of the line, so one blank too
        // many would fail as well as one too few.
        EXPECT_TRUE(
            Contains(block, "=-\r\n\r\n" + wxString(' ', row.blanks) + recipe.Title + "\r\n\r\nRecipe By: "))
            << row.titleLength;
    }
}

TEST(RecipeText, IngredientLinesAreBuiltFromTheirPieces)
{
    CRecipe recipe;
    recipe.ScaleMultiple = 1.0;
    // A line is the amount, the measure and the name, followed by a blank, and then "; " and the
    // preparation if there is one; that is why "eggs" ends in a blank. A heading stands between ~~
    // marks, after its amount if it has one. An amount of 0 is left out, and a preparation made of
    // blanks counts as none.
    recipe.Ingredients.AddLine(false, "", " cups ", " flour ", " sifted ", 1.5, -1, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "", "eggs", "", 2.0, -1, 0.0, -1, false);
    recipe.Ingredients.AddLine(true, "", "", " For the sauce ", "", 0.0, -1, 0.0, -1, false);
    recipe.Ingredients.AddLine(true, "", "c", "Stock", "", 1.0, -1, 0.0, -1, false);
    recipe.Ingredients.AddLine(false, "", "g", "sugar", "", 250.4, -1, 0.0, -1, true);
    recipe.Ingredients.AddLine(false, "", "", "salt", "   ", 0.0, -1, 0.0, -1, false);
    EXPECT_TRUE(Contains(BlockOf(recipe), "-= Ingredients =-\r\n"
                                          "1 1/2 cups flour ; sifted\r\n"
                                          "2 eggs \r\n"
                                          "~~ For the sauce ~~\r\n"
                                          "1 c ~~ Stock ~~\r\n"
                                          "250.4 g sugar \r\n"
                                          "salt \r\n"
                                          "\r\n-= Instructions =-\r\n"));
    EXPECT_EQ(recipe.Ingredients[0].Measure, "cups"); // trimmed in the record as well
}

// The serving size uses the zero as given, 4 x 0 = 0. The ingredients use the 1.0 that replaces it
// in the record, so 0.5 c stays "1/2"; scaled by zero, FormatScaledQuantity would give an empty
// amount.
TEST(RecipeText, AScaleOfZeroLeavesQuantitiesUnscaled)
{
    CRecipe recipe;
    recipe.YieldNumber = 4.0;
    recipe.ScaleMultiple = 0.0;
    recipe.Ingredients.AddLine(false, "", "c", "milk", "", 0.5, -1, 0.0, -1, false);
    const wxString block = BlockOf(recipe);
    EXPECT_TRUE(Contains(block, "Serving Size: 0\r\n"));
    EXPECT_TRUE(Contains(block, "\r\n1/2 c milk \r\n"));
    EXPECT_DOUBLE_EQ(recipe.ScaleMultiple, 1.0);
}

// The serving size is the yield at the recipe's scale. Without a yield there is none to give, but
// the label stays: readers of the block know its head by it.
TEST(RecipeText, ServingSizeIsTheYieldAtItsScale)
{
    struct Row
    {
        double yield;
        double scale;
        const char* line;
    };
    // No yield and a scale of zero are told apart: 4 x 0 writes "0", while a yield of 0 leaves the
    // label bare at either scale.
    for (const Row& row : {Row{4.0, 1.5, "Serving Size: 6\r\n"}, Row{2.5, 1.0, "Serving Size: 2 1/2\r\n"},
                           Row{4.0, 0.0, "Serving Size: 0\r\n"}, Row{0.0, 1.0, "Serving Size: \r\n"},
                           Row{0.0, 2.0, "Serving Size: \r\n"}})
    {
        CRecipe recipe;
        recipe.YieldNumber = row.yield;
        recipe.ScaleMultiple = row.scale;
        EXPECT_TRUE(Contains(BlockOf(recipe), "\r\nRecipe By: \r\n" + wxString(row.line) + "Cuisine: "))
            << row.yield << " x " << row.scale;
    }
}

TEST(RecipeText, EndsWithThePasteLinesAndTheAddress)
{
    CRecipe recipe;
    recipe.Instructions = "Mix.";
    // Without a web-site id the paste line is filled up with blanks. The block stops right after
    // the last stars, with no line break.
    const wxString unposted = BlockOf(recipe);
    const wxString advert = "** Easy recipe software.  Try it free at: http://www.panlark.example    **";
    EXPECT_TRUE(unposted.EndsWith("-= Instructions =-\r\nMix.\r\n\r\n\r\n"
                                  "** This recipe can be pasted into Panlark without retyping.     **\r\n" +
                                  advert));
    EXPECT_EQ(wxString("** This recipe can be pasted into Panlark without retyping.     **").length(), 66u);

    // With an id, the site and the number take the place of the blanks, and the line grows past
    // its 66 characters.
    recipe.UniqueID = 12345;
    EXPECT_TRUE(BlockOf(recipe).EndsWith("Mix.\r\n\r\n\r\n** This recipe can be pasted into Panlark without "
                                         "retyping. www.panlark.example ID= 12345 **\r\n" +
                                         advert));

    // The site is the one the caller's settings name.
    const auto site = panlark::CRecipeSite::FromAddress("https://127.0.0.1:8443", "Test Kitchen");
    // The result is tested before it is dereferenced. Below, the paste line shows the host and
    // port alone, while the last line shows the address with its scheme.
    ASSERT_TRUE(site);
    EXPECT_TRUE(recipe.ToClipboardText(*site).EndsWith(
        "retyping. 127.0.0.1:8443 ID= 12345 **\r\n** Easy recipe software.  Try it free at: "
        "https://127.0.0.1:8443    **"));
}

// The block's amounts read as every view shows them, so that the text pasted back holds them.
TEST(RecipeText, FormatsScaledQuantities)
{
    struct Case
    {
        const char* textQty;
        double dblQty;
        const char* measure;
        double scale;
        const char* text;
    };
    // Numbers within a text are scaled one by one, so "2 or 3" at 2 becomes "4 or 6", while "a
    // pinch" has none and stays. Without a text the value is used: 0.75 c at 2 is 1.5 and written
    // "1 1/2", but 125.25 g at 2 is written "250.5". A product of zero gives no amount.
    const Case cases[] = {
        {"", 250.4, "g", 1.0, "250.4"},        {"", 125.25, "g", 2.0, "250.5"},
        {"0.25", 0.25, "kg", 1.0, "0.25"},     {"0.4", 0.4, "l", 1.0, "0.4"},
        {"1.5", 1.5, "l", 1.0, "1.5"},         {"", 0.75, "c", 2.0, "1 1/2"},
        {"", 1.0, "c", 1.0 / 3.0, "1/3"},      {"", 2.0, "c", 0.0, ""},
        {"1 1/2-2", 1.5, "c", 1.0, "1 1/2-2"}, {"a pinch", 0.0, "", 2.0, "a pinch"},
        {"2 or 3", 2.0, "", 2.0, "4 or 6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s %g %s x %g", c.textQty, c.dblQty, c.measure, c.scale));
        CIngredientLine line;
        line.TextQty = c.textQty;
        line.DblQty = c.dblQty;
        line.Measure = c.measure;
        // The line is filled in by hand here and not through AddLine, so the metric flag has to be
        // set to match the measure.
        line.bMetric = IsMetricMeasure(c.measure);
        EXPECT_EQ(CRecipe::FormatScaledQuantity(line, c.scale), c.text);
    }
}

TEST(RecipeText, CopyCommandJoinsTheBlocksOfTheSelectedRecipes)
{
    panlark::test::CScratchBox scratch;
    CRecipe tea;
    tea.Title = "Tea";
    tea.YieldNumber = 1.0;
    tea.Instructions = "Brew.";
    tea.Ingredients.AddLine(true, "", "", "Pot", "", 0.0, -1, 0.0, -1, false);
    tea.Categories.Add("@Favorite");
    ASSERT_EQ(tea.SaveNew(scratch.box), 0);
    CRecipe scones;
    scones.Title = "Scones";
    scones.YieldNumber = 8.0;
    scones.Instructions = "Bake.";
    scones.Ingredients.AddLine(false, "", "c", "flour", "", 2.0, -1, 0.0, -1, false);
    scones.Categories.Add("Baking");
    ASSERT_EQ(scones.SaveNew(scratch.box), 0);

    // The middle row's recipe cannot be loaded: it gives no block, and no other recipe's either.
    const std::vector<int> rows = {tea.RecipeID, 999, scones.RecipeID};
    const auto load = [&](size_t row, CRecipe& record)
    {
        record.RecipeID = rows[row];
        return scratch.box.LoadRecipe(rows[row], record) == 1;
    };
    const wxString header = wxString(' ', 22) + "-= Exported from Panlark =-\r\n\r\n";
    // The three line breaks at the end come from the copy command, which puts them after the last
    // block too; ToClipboardText stops before them.
    const wxString footer = "** This recipe can be pasted into Panlark without retyping.     **\r\n"
                            "** Easy recipe software.  Try it free at: http://www.panlark.example    **"
                            "\r\n\r\n\r\n";
    // The title Tea gets (70 - 3) / 2 = 33 blanks and Scones 32. Tea carries nothing but a tag, so
    // its block has no Categories line.
    const wxString expected = header + wxString(' ', 33) +
                              "Tea\r\n\r\n"
                              "Recipe By: \r\nServing Size: 1\r\nCuisine: \r\nMain Ingredient: \r\n\r\n\r\n"
                              "-= Ingredients =-\r\n~~ Pot ~~\r\n\r\n"
                              "-= Instructions =-\r\nBrew.\r\n\r\n\r\n" +
                              footer + header + wxString(' ', 32) +
                              "Scones\r\n\r\n"
                              "Recipe By: \r\nServing Size: 8\r\nCuisine: \r\nMain Ingredient: \r\n"
                              "Categories: Baking\r\n\r\n"
                              "-= Ingredients =-\r\n2 c flour \r\n\r\n"
                              "-= Instructions =-\r\nBake.\r\n\r\n\r\n" +
                              footer;
    EXPECT_EQ(panlark::BuildCopyRecipeText(rows.size(), load, scratch.box, panlark::CRecipeSite()), expected);
    // An empty selection gives an empty text, without header or footer.
    EXPECT_EQ(panlark::BuildCopyRecipeText(0, load, scratch.box, panlark::CRecipeSite()), "");
}

// Padding adds width - length + 1 blanks: 5 letters in a width of 5 get one, 7 letters in 10 get
// four. Right alignment puts them in front. A text longer than the width, or a width above 1000,
// leaves the text as it is.
TEST(RecipeText, PadTextAddsOneBlankMoreThanTheWidthLeaves)
{
    struct Row
    {
        bool rightAlign;
        const char* text;
        int width;
        const char* padded;
    };
    const Row rows[] = {
        {false, "abcde", 5, "abcde "},
        {true, "abcde", 5, " abcde"},
        {false, "abcdefg", 10, "abcdefg    "}, // 11 characters for a width of 10
        {true, "Yields: ", 20, "             Yields: "},
        {false, "abcdef", 5, "abcdef"}, // longer than the width: unchanged
        {false, "", 0, " "},
        {true, "abc", 1001, "abc"}, // width above 1000: unchanged
        {true, "abc", 1000, nullptr},
    };
    for (const Row& row : rows)
    {
        const wxString padded = PadText(row.rightAlign, row.text, row.width);
        // The row without an expected text is the largest width that still pads: 3 letters and 998
        // blanks, checked by length.
        if (row.padded)
            EXPECT_EQ(padded, row.padded) << row.text << " " << row.width;
        else
            EXPECT_EQ(padded.length(), 1001u);
    }
}

// Counts each line without its break, so for a text that had no breaks of its own the lengths add
// up to the original length.
std::vector<size_t> LineLengths(const wxString& text)
{
    std::vector<size_t> lengths;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        lengths.push_back(line.length());
    return lengths;
}

TEST(RecipeText, WrapTextBreaksByCountNotByWords)
{
    const wxString text(wxString('a', 65) + wxString('b', 65));
    // The first line takes two characters more than the width and each full line after it one
    // more: 130 characters at 60 give 62, 61 and the remaining 7. In the same way "ab\ncdefgh" at
    // 2 first takes four characters, its own break among them, then "def", then "gh".
    const wxString wrapped = WrapText(text, 60);
    EXPECT_EQ(LineLengths(wrapped), (std::vector<size_t>{62, 61, 7}));
    wxString unwrapped = wrapped;
    unwrapped.Replace("\n", "");
    EXPECT_EQ(unwrapped, text);

    // Line breaks of the text count as characters and start no new count.
    EXPECT_EQ(WrapText("ab\ncdefgh", 2), "ab\nc\ndef\ngh");
    EXPECT_EQ(WrapText("", 60), "");
    EXPECT_EQ(WrapText("short", 60), "short");
}

} // namespace

} // namespace recipe_text_test
