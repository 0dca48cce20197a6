#include "core/exchange/MealMasterImport.h"
#include "core/exchange/TextFileLines.h"
#include "core/exchange/TextImportTestSupport.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <vector>

namespace meal_master_layout_test
{

// How MealMaster files of several writers and years read: one small file per quirk
// (tests/fixtures/mealmaster/layout), each read whole through the line reader and the reader.
namespace
{

using panlark::CMealMasterReader;

struct Read
{
    std::vector<CRecipe> recipes;
    std::vector<wxString> messages;
};

Read ReadFile(const wxString& name)
{
    Read read;
    panlark::CTextFileLines file;
    EXPECT_TRUE(file.Open(wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mealmaster/layout/" + name))
        << file.Error();
    CMealMasterReader reader([&](CRecipe& recipe) { read.recipes.push_back(recipe); },
                             [&](const wxString& text) { read.messages.push_back(text); });
    wxString line;
    while (file.Next(line))
        reader.ReadLine(line);
    reader.Finish();
    return read;
}

// An ingredient line as "quantity text|unit|name|note", a heading line as "[words]".
std::vector<wxString> Lines(const CRecipe& recipe)
{
    return panlark::test::LineTexts(recipe);
}

wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}

TEST(MealMasterLayout, EachQuirkReadsAsTheCookMeantIt)
{
    struct Case
    {
        const char* file;
        wxString title;
        std::vector<const char*> lines;
        wxString instructions;
    };
    const Case cases[] = {
        // The right-hand column found where the rows put it; the left column comes first.
        {"columns-at-41.mmf",
         "Pancakes",
         {"1|c|Flour|", "1|tb|Sugar|", "1||Egg|", "1|c|Milk|"},
         "Whisk and fry."},
        {"columns-at-40.mmf",
         "Pancakes",
         {"1|c|Flour|", "1|tb|Sugar|", "1||Egg|", "1|c|Milk|"},
         "Whisk and fry."},
        // Each continuation stays in its column: a name cut at the column's end goes on, and so does
        // a note.
        {"columns-continued.mmf",
         "Coconut Macaroons",
         {"2|c|Unsweetened shredded coconut flakes|", "1|ts|Vanilla|", "1|c|Sweetened condensed milk|chilled",
          "2||Egg whites|"},
         "Fold together and bake."},
        // Headings in the columns become heading lines in their place; in the directions they start
        // paragraphs.
        {"sections-in-columns.mmf",
         "Cherry Pie",
         {"[CRUST]", "2|c|Flour|", "2/3|c|Shortening|", "5|tb|Cold water|", "[FILLING]", "4|c|Cherries|",
          "1|c|Sugar|", "3|tb|Cornstarch|"},
         "CRUST\r\n  Cut the shortening into the flour and add the water.\r\nFILLING\r\n  Toss the cherries "
         "with the sugar and cornstarch."},
        // Text without amount and unit that is longer than the ingredient field, or further indented,
        // is direction text, as is what follows it; a long one-column ingredient stays whole.
        {"indented-directions.mmf",
         "Steamed Rice",
         {"1|c|Rice|", "2|c|Water|", "||Salt|",
          "1||Can|(16 oz) tomatoes, drained and chopped, juice reserved"},
         "(Rinse the rice.)  Bring the water to a boil with the salt, add  the rice, cover and simmer twenty "
         "minutes."},
        {"wrapped-year.mmf",
         "Sugar Cookies",
         {"1|c|Sugar|"},
         "From the church cookbook, printed in  1998. Reprinted with permission. Second printing  1999."},
        // A range keeps its words; its number is the first amount.
        {"ranges.mmf",
         "Mushroom Soup",
         {"1-2|c|Milk|", "1/2-1|ts|Salt|", "8-10||Mushrooms|sliced"},
         "Simmer."},
        // Continuations with nothing before them to continue (none, or a heading): no nameless
        // lines; each is an ingredient of its own.
        {"stray-continuation.mmf",
         "Cream Sauce",
         {"||for the pan|", "1|c|Butter|", "[SAUCE]", "||optional|", "2|tablespoon|Cream|"},
         "Melt and stir."},
        {"colon-break.mmf",
         "Oat Bars",
         {"2|c|Oats|"},
         "Mix everything and  bake.\r\nPer serving: 210 calories\r\nFat: 8 g"},
        // Control characters are dropped: a zero byte cuts nothing.
        {"control-characters.mmf", "Nut Bread", {"1|c|Walnuts|"}, "Bake well."},
        {"cp1252-punctuation.mmf",
         U("Mom\u2019s Pie"),
         {"1|c|Apples|"},
         U("Don\u2019t \u201coverbake\u201d \u2013 really.")},
        {"utf16le-bom.mmf", U("Cr\u00e8me Caramel"), {"3||Eggs|", "1/2|c|Sugar|"}, U("Bake at 325\u00b0F.")},
        {"cr-only.mmf",
         "Lemonade",
         {"4||Lemons|", "1|c|Sugar|"},
         "Squeeze the lemons.\r\n  Stir in the sugar."},
        {"title-in-directions.mmf",
         "Grandma's Stew",
         {"2|lb|Beef|"},
         "Brown the beef.  Title: of the old family book  Simmer all day."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const Read read = ReadFile(c.file);
        EXPECT_TRUE(read.messages.empty()) << read.messages.front();
        ASSERT_FALSE(read.recipes.empty());
        const CRecipe& recipe = read.recipes.front();
        EXPECT_EQ(recipe.Title, c.title);
        EXPECT_EQ(Lines(recipe), std::vector<wxString>(c.lines.begin(), c.lines.end()));
        EXPECT_EQ(recipe.Instructions, c.instructions);
    }
}

TEST(MealMasterLayout, RangesCountTheirFirstAmount)
{
    const Read read = ReadFile("ranges.mmf");
    ASSERT_EQ(read.recipes.size(), 1u);
    const CIngredientCollection& lines = read.recipes[0].Ingredients;
    ASSERT_EQ(lines.GetCount(), 3);
    EXPECT_DOUBLE_EQ(lines[0].DblQty, 1.0);
    EXPECT_DOUBLE_EQ(lines[1].DblQty, 0.5);
    EXPECT_DOUBLE_EQ(lines[2].DblQty, 8.0);
}

// A right-hand column whose first entries have neither amount nor unit ("Salt") is found by where
// their text stands: no name runs across both columns.
TEST(MealMasterLayout, RightColumnOfTextAloneIsAColumn)
{
    const Read read = ReadFile("columns-text-alone.mmf");
    EXPECT_TRUE(read.messages.empty()) << read.messages.front();
    ASSERT_EQ(read.recipes.size(), 2u);
    EXPECT_EQ(Lines(read.recipes[0]),
              (std::vector<wxString>{"1|c|Flour|", "1|tb|Sugar|", "||Salt|", "1|c|Milk|"}));
    EXPECT_EQ(Lines(read.recipes[1]), (std::vector<wxString>{"1|hd|Lettuce|", "2||Tomatoes|in wedges",
                                                             "||Salt and pepper|", "||Croutons|"}));
}

TEST(MealMasterLayout, TitleInTheDirectionsDropsNoRecipe)
{
    const Read read = ReadFile("title-in-directions.mmf");
    ASSERT_EQ(read.recipes.size(), 2u);
    EXPECT_EQ(read.recipes[1].Title, "Plain Toast");
}

} // namespace

} // namespace meal_master_layout_test
