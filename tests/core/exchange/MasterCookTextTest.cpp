#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/MasterCookReader.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/recipebox/BoxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include "TestPaths.h"
#include <algorithm>

namespace master_cook_text_test
{

// MasterCook text files (.mxp) and the older layout of the same family, read by one reader with
// two layouts; the hand-written files of tests/fixtures/mxp show one quirk each.
namespace
{

using panlark::CMasterCookLayout;
using panlark::CMasterCookReader;
using panlark::test::CCancelAtLine;
using panlark::test::LineTexts;
using panlark::test::TextRead;
using Kind = panlark::test::CScriptedPrompt::Kind;

class MasterCookText : public panlark::test::ImportFixture
{
};

const CMasterCookLayout& LayoutOf(bool older)
{
    return older ? CMasterCookLayout::PanlarkStyle() : CMasterCookLayout::MasterCook();
}

TextRead ReadLines(bool older, const std::vector<wxString>& lines)
{
    return panlark::test::ReadTextLines(
        [older](panlark::RecipeHandler onRecipe, panlark::MessageHandler onMessage)
        {
            return std::make_unique<CMasterCookReader>(LayoutOf(older), std::move(onRecipe),
                                                       std::move(onMessage), panlark::test::IsShippedMeasure);
        },
        lines);
}

wxString Fixture(const char* name)
{
    return wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mxp/" + name;
}

// A recipe of either layout with the given head lines and ingredient lines.
std::vector<wxString> RecipeLines(bool older, const std::vector<wxString>& head,
                                  const std::vector<wxString>& ingredients, const wxString& title = "Test")
{
    std::vector<wxString> lines{older ? "                      * Exported from Panlark *"
                                      : "                     *  Exported from  MasterCook  *",
                                "", "                              " + title, ""};
    lines.insert(lines.end(), head.begin(), head.end());
    lines.insert(lines.end(), {"", "  Amount  Measure       Ingredient -- Preparation Method",
                               "--------  ------------  --------------------------------"});
    lines.insert(lines.end(), ingredients.begin(), ingredients.end());
    lines.insert(lines.end(), {"", "Serve."});
    return lines;
}

wxString SortedCategories(const CCategoryCollection& categories)
{
    std::vector<wxString> names = categories.Names();
    std::sort(names.begin(), names.end());
    return wxJoin(wxArrayString(names.size(), names.data()), '|', '\0');
}

// In the lines a middle dot stands for nothing; positions are as the layouts count them.
TEST_F(MasterCookText, EdgeLinesOfBothLayouts)
{
    struct Case
    {
        bool older;
        std::vector<wxString> head;
        std::vector<wxString> ingredients;
        std::vector<const char*> lines;
        const char* source;
    };
    const wxString sifted = "       2  cups          flour -- sifted";
    const wxString sauce = "                        == Sauce ==";
    const Case cases[] = {
        // The same line is read alike by both layouts' columns.
        {false, {}, {sifted}, {"2|cups|flour|sifted"}, ""},
        {true, {}, {sifted}, {"2|cups|flour|sifted"}, ""},
        {false, {}, {"       1  cup           sugar"}, {"1|cup|sugar|"}, ""},
        {true, {}, {"        1 cup            sugar"}, {"1|cup|sugar|"}, ""},
        {false,
         {},
         {"   1 1/2  cups          milk", "                        salt"},
         {"1 1/2|cups|milk|", "||salt|"},
         ""},
        {false, {}, {"   2-3    cups          stock"}, {"2-3|cups|stock|"}, ""},
        {false, {}, {" 1 1/2-2  cups          stock"}, {"1 1/2-2|cups|stock|"}, ""},
        // Only the older layout knows headings.
        {true, {}, {sauce, sifted}, {"[== Sauce ==]", "2|cups|flour|sifted"}, ""},
        {false, {}, {sauce}, {"||== Sauce ==|"}, ""},
        // A rule or a line of dashes in the ingredient column adds nothing.
        {false,
         {},
         {"       1  cup           sugar", "--------  ------------  --------------------------------",
          "                        ----------"},
         {"1|cup|sugar|"},
         ""},
        // MasterCook's "S" is no source; the older layout keeps it.
        {false, {"Recipe By     : S"}, {}, {}, ""},
        {true, {"Recipe By     : S"}, {}, {}, "S"},
        {false, {"Recipe By     : Grandma"}, {}, {}, "Grandma"},
        // A column edge that would cut a word: the line is read by its words.
        {false, {}, {"   2      tablespoons butter, melted"}, {"2|tablespoons|butter|melted"}, ""},
        {true, {}, {"2 eggs", "1/2 teaspoon salt"}, {"2||eggs|", "1/2|teaspoon|salt|"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ingredients.empty() ? c.head.front() : c.ingredients.front());
        const TextRead read = ReadLines(c.older, RecipeLines(c.older, c.head, c.ingredients));
        EXPECT_TRUE(read.messages.empty());
        ASSERT_EQ(read.recipes.size(), 1u);
        EXPECT_EQ(LineTexts(read.recipes[0]), std::vector<wxString>(c.lines.begin(), c.lines.end()));
        EXPECT_EQ(read.recipes[0].Source, c.source);
        EXPECT_EQ(read.recipes[0].Instructions, "Serve.");
    }
}

// What MasterCook's Amount column holds is the line's amount, whole: a number, a range, words with
// a number or without, the measure and the ingredient read from their own columns. An amount in
// words that opens a line is no direction. Lines typed by hand across the columns are read by
// their words, an amount of numbers first.
TEST_F(MasterCookText, TheAmountColumnIsTheLinesAmount)
{
    struct Case
    {
        const char* line;
        const char* read;
        double number;
    };
    const Case cases[] = {
        {"  2 or 3                apples", "2 or 3||apples|", 2},
        {" a pinch                cinnamon", "a pinch||cinnamon|", 0},
        {"a pinch                 salt -- to taste", "a pinch||salt|to taste", 0},
        {"to taste                nutmeg", "to taste||nutmeg|", 0},
        {"   a few  sprigs        thyme", "a few|sprigs|thyme|", 0},
        {"   1 - 2  tablespoons   lemon juice", "1 - 2|tablespoons|lemon juice|", 1},
        {" 1/2 - 1  cup           brown sugar", "1/2 - 1|cup|brown sugar|", 0.5},
        {"1 to 1/2  cups          oats", "1 to 1/2|cups|oats|", 1},
        {" 1 - 1/2  cups          milk", "1 1/2|cups|milk|", 1.5},
        {" 1 \u2013 1/2  cups          milk", "1 1/2|cups|milk|", 1.5},
        {"   2\u20133    cups          stock", "2\u20133|cups|stock|", 2},
        // Typed across the columns: a unit in the Amount column, or no columns at all.
        {"2 cloves                garlic", "2|cloves|garlic|", 2},
        {"1 - 2 cups flour", "1 - 2|cups|flour|", 1},
        {"2 or 3 eggs", "2 or 3||eggs|", 2},
    };
    for (const Case& c : cases)
    {
        const wxString line = wxString::FromUTF8(c.line);
        SCOPED_TRACE(line);
        const TextRead read = ReadLines(false, RecipeLines(false, {}, {line}));
        ASSERT_EQ(read.recipes.size(), 1u);
        EXPECT_EQ(LineTexts(read.recipes[0]), std::vector<wxString>{wxString::FromUTF8(c.read)});
        ASSERT_EQ(read.recipes[0].Ingredients.GetCount(), 1);
        EXPECT_DOUBLE_EQ(read.recipes[0].Ingredients[0].DblQty, c.number);
        EXPECT_EQ(read.recipes[0].Instructions, "Serve.");
    }

    // An amount in words in the first column among the lines, and as the first line of a list
    // without its column heading, keeps the list going; a direction right after the list ends it.
    const TextRead among =
        ReadLines(false, RecipeLines(false, {},
                                     {"       1  cup           sugar", "a pinch                 salt",
                                      "       2  cups          milk", "Stir the sugar into the milk."}));
    ASSERT_EQ(among.recipes.size(), 1u);
    EXPECT_EQ(LineTexts(among.recipes[0]),
              (std::vector<wxString>{"1|cup|sugar|", "a pinch||salt|", "2|cups|milk|"}));
    EXPECT_EQ(among.recipes[0].Instructions, "Stir the sugar into the milk.\r\n\r\nServe.");
    const TextRead bare = ReadLines(false, {"                     *  Exported from  MasterCook  *", "",
                                            "                              Test", "", "Serving Size  : 2",
                                            "a pinch                 salt", "       2  cups          milk",
                                            "", "Warm the milk."});
    ASSERT_EQ(bare.recipes.size(), 1u);
    EXPECT_EQ(LineTexts(bare.recipes[0]), (std::vector<wxString>{"a pinch||salt|", "2|cups|milk|"}));
    EXPECT_EQ(bare.recipes[0].Instructions, "Warm the milk.");
}

TEST_F(MasterCookText, EachFileReadsAsTheCookMeantIt)
{
    struct Expected
    {
        wxString title;
        wxString source;
        double yield;
        std::vector<const char*> lines;
        const char* categories; // sorted
        wxString instructionsBegin;
    };
    struct File
    {
        const char* name;
        bool older;
        std::vector<Expected> recipes;
    };
    const File files[] = {
        {"all-lines.mxp",
         false,
         {{"Chicken Noodle Soup",
           "Grandma Rose",
           4,
           {"2|pounds|chicken pieces|skinned", "1|cup|carrots|sliced", "8|ounces|egg noodles|"},
           "Poultry|Soups",
           "Simmer the chicken in water for 30 minutes.\r\nAdd the carrots.\r\n\r\nAdd the noodles"}}},
        {"no-head-lines.mxp",
         false,
         {{"Plain Rice", "", 0, {"1|cup|long-grain rice|", "2|cups|water|"}, "", "Boil the water"}}},
        // Without its source line the serving and category lines are still read by their labels.
        {"no-source.mxp",
         false,
         {{"Iced Tea",
           "",
           6,
           {"6|cups|water|", "4||tea bags|", "||lemon slices|"},
           "Beverages",
           "Brew the tea"}}},
        {"three-recipes.mxp",
         false,
         {{"Scrambled Eggs",
           "Test Kitchen",
           2,
           {"4||eggs|", "2|tablespoons|butter|"},
           "Breakfast",
           "Whisk the eggs"},
          {"Green Salad",
           "Test Kitchen",
           4,
           {"1|head|lettuce|torn", "3|tablespoons|vinaigrette|"},
           "Salads",
           "Toss"},
          {"Garlic Bread",
           "Test Kitchen",
           6,
           {"1|loaf|French bread|", "4|cloves|garlic|minced", "1/2|cup|butter|softened"},
           "Breads",
           "Spread the garlic"}}},
        {"cr-only.mxp",
         false,
         {{"Lemonade",
           "",
           8,
           {"1|cup|lemon juice|", "1|cup|sugar|", "6|cups|cold water|"},
           "Beverages|Summer",
           "Stir the sugar into the juice until it dissolves.\r\nAdd the water"}}},
        {"utf16.mxp",
         false,
         {{wxString::FromUTF8("Crème Brûlée"),
           wxString::FromUTF8("Chef André"),
           6,
           {"2|cups|heavy cream|", "5||egg yolks|", "1/2|cup|sugar|plus more for the top"},
           "Desserts|French",
           wxString::FromUTF8("Heat the cream to 80°C.")}}},
        // TABs line the columns up; a line of a TAB alone ends the ingredients.
        {"tabs.mxp",
         false,
         {{"Pancakes",
           "Dad",
           4,
           {"2|cups|flour|sifted", "2|large|eggs|", "||salt|"},
           "Breakfast",
           "Mix everything"}}},
        {"wrapped-categories.mxp",
         false,
         {{"Vanilla Custard",
           "Nana",
           6,
           {"2|cups|milk|", "3||eggs|"},
           "Custards|Desserts|French|Holiday|Make Ahead",
           "Cook the milk"}}},
        {"shifted-columns.mxp",
         false,
         {{"Buttered Noodles",
           "Hand Typed",
           2,
           {"8|ounces|egg noodles|", "1 1/2|cups|milk|", "2|tablespoons|butter|melted", "1/2|teaspoon|salt|",
            "2||eggs|", "1|pinch|nutmeg|"},
           "Pasta",
           "Boil the noodles"}}},
        // The Amount column holds numbers, ranges and words, "a pinch" in its first column too.
        {"amount-column.mxp",
         false,
         {{"Apple Crumble",
           "Nell",
           6,
           {"2 or 3||apples|peeled and sliced", "a pinch||cinnamon|", "1 - 2|tablespoons|lemon juice|",
            "1/2 - 1|cup|brown sugar|", "1 to 1/2|cups|rolled oats|", "a pinch||salt|",
            "to taste||nutmeg|freshly grated", "1/2|cup|butter|cold"},
           "Desserts|Fruit",
           "Heat the oven to 180 degrees.\r\nLayer the apples"}}},
        // A direction holding "*" and "Exported" is a direction; the next header starts a recipe.
        {"exported-in-directions.mxp",
         false,
         {{"Old Country Stew",
           "Oma",
           8,
           {"3|pounds|beef chuck|cubed", "2||onions|chopped"},
           "Stews",
           "Brown the beef with the onions.\r\nServe with dumplings (* Exported from the old country by Oma "
           "*).\r\nKeeps for three days."},
          {"Dumplings", "", 8, {"2|cups|flour|"}, "", "Drop spoonfuls"}}},
        {"older-layout.mxp",
         true,
         {{"Pad Thai",
           "Somchai",
           2,
           {"8|ounces|rice noodles|soaked", "[== Sauce ==]", "3|tablespoons|fish sauce|",
            "2|tablespoons|tamarind paste|"},
           "Noodles|Quick",
           "Stir-fry the noodles"}}},
    };
    for (const File& file : files)
    {
        SCOPED_TRACE(file.name);
        const TextRead read = ReadLines(file.older, panlark::test::FileLines(Fixture(file.name)));
        EXPECT_TRUE(read.messages.empty()) << read.messages.front();
        ASSERT_EQ(read.recipes.size(), file.recipes.size());
        for (size_t i = 0; i < file.recipes.size(); ++i)
        {
            const Expected& expected = file.recipes[i];
            const CRecipe& recipe = read.recipes[i];
            EXPECT_EQ(recipe.Title, expected.title);
            EXPECT_EQ(recipe.Source, expected.source);
            EXPECT_DOUBLE_EQ(recipe.YieldNumber, expected.yield);
            EXPECT_EQ(recipe.YieldText,
                      expected.yield > 0 ? wxString::Format("%g Servings", expected.yield) : wxString());
            EXPECT_EQ(LineTexts(recipe), std::vector<wxString>(expected.lines.begin(), expected.lines.end()));
            EXPECT_EQ(SortedCategories(recipe.Categories), expected.categories);
            EXPECT_TRUE(recipe.Instructions.StartsWith(expected.instructionsBegin)) << recipe.Instructions;
        }
    }

    // The whole directions of the first file: a line each, paragraphs apart, the nutrition
    // summary after the drawn break.
    const TextRead soup = ReadLines(false, panlark::test::FileLines(Fixture("all-lines.mxp")));
    ASSERT_EQ(soup.recipes.size(), 1u);
    EXPECT_EQ(
        soup.recipes[0].Instructions,
        "Simmer the chicken in water for 30 minutes.\r\nAdd the carrots.\r\n\r\nAdd the noodles and cook "
        "until tender.\r\n\r\nPer Serving (excluding unknown items): 310 Calories; 6g Fat (18% calories "
        "from fat)");
    const TextRead older = ReadLines(true, panlark::test::FileLines(Fixture("older-layout.mxp")));
    ASSERT_EQ(older.recipes.size(), 1u);
    EXPECT_EQ(older.recipes[0].Cuisine, "Thai");
    EXPECT_EQ(older.recipes[0].PrimaryIngredient, "Noodles");
    EXPECT_EQ(older.recipes[0].Instructions, "Stir-fry the noodles, then toss them with the sauce.");
}

// Nothing is dropped unsaid: lines past the 400th, numbers the record cannot hold; and a text in
// which no recipe began stores nothing.
TEST_F(MasterCookText, WhatCannotBeKeptIsNamed)
{
    std::vector<wxString> many;
    for (int i = 1; i <= 402; ++i)
        many.push_back(wxString::Format("   1      cup           item %d", i));
    const TextRead big = ReadLines(false, RecipeLines(false, {}, many));
    ASSERT_EQ(big.recipes.size(), 1u);
    EXPECT_EQ(big.recipes[0].Ingredients.GetCount(), 400);
    EXPECT_EQ(big.messages,
              std::vector<wxString>{"Test has more than 400 ingredient lines.  The rest were not added."});

    const TextRead numbers =
        ReadLines(false, RecipeLines(false, {"Serving Size  : 1e999"},
                                     {"12345678901234567890 cups flour", "   2      cups          sugar"}));
    ASSERT_EQ(numbers.recipes.size(), 1u);
    EXPECT_DOUBLE_EQ(numbers.recipes[0].YieldNumber, 0.0);
    EXPECT_EQ(LineTexts(numbers.recipes[0]), (std::vector<wxString>{"|cups|flour|", "2|cups|sugar|"}));
    EXPECT_EQ(numbers.messages,
              (std::vector<wxString>{
                  "Test: the yield 1e999 is out of range; no number kept.",
                  "Test: the quantity 12345678901234567890 of flour is out of range; no number kept."}));

    for (bool older : {false, true})
    {
        EXPECT_TRUE(ReadLines(older, {"", "   ", older ? "Dear cook," : "*"}).recipes.empty());
        EXPECT_TRUE(ReadLines(older, {"* Exported from MasterCook *", ""}).recipes.empty());
    }
}

// Cancel while the ingredients are read stores the recipe with what was read of it, for both
// layouts, and the recipes before it.
TEST_F(MasterCookText, CancelInTheIngredientsStoresWhatWasRead)
{
    for (bool older : {false, true})
    {
        SCOPED_TRACE(older ? "older layout" : "MasterCook");
        panlark::test::CScratchBox scratch;
        std::vector<wxString> lines = RecipeLines(older, {}, {"       2  cups          flour"});
        const std::vector<wxString> second = RecipeLines(
            older, {}, {"       1  cup           sugar", "       3  cups          water"}, "Syrup");
        lines.insert(lines.end(), second.begin(), second.end());
        std::string text;
        for (const wxString& line : lines)
            text += line.utf8_string() + "\r\n";
        const wxString path = temp.Write(older ? "older.txt" : "cancel.mxp", text);

        // Cancel comes as the second recipe's second ingredient line is about to be read.
        const size_t at = lines.size() - 3 + 1;
        CCancelAtLine progress(static_cast<int>(at));
        const panlark::CImportSummary summary =
            older ? panlark::ImportMasterCookStyleText(scratch.box, path, progress, prompt,
                                                       panlark::test::ShippedMeasures())
                  : panlark::ImportMasterCookText(scratch.box, path, progress, prompt,
                                                  panlark::test::ShippedMeasures());
        EXPECT_TRUE(summary.cancelled);
        EXPECT_EQ(summary.imported, 2);
        EXPECT_EQ(scratch.box.CountRecipes(), 2);
        EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM IngredientLines"), 2);
        EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Name, ',') FROM IngredientLines"),
                  "flour,sugar");
        EXPECT_EQ(scratch.box.GetScalarInt("SELECT count(*) FROM Recipes WHERE Instructions = ''"), 1);
    }
}

// A line past the line limit is told as the recipe's it belongs to: a header line begins the next
// recipe, whose title is still to come, and the title line names it.
TEST_F(MasterCookText, CutLineIsNamedWithTheRecipeItBelongsTo)
{
    struct Case
    {
        int line; // from 1: 10 the first recipe's direction, 11 the next header, 13 its title
        const char* message;
    };
    const Case cases[] = {{10, "Test: line 10"}, {11, "Line 11"}, {13, "Syrup: line 13"}};
    panlark::CReadLimits limits;
    limits.lineBytes = 64;
    for (bool older : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(wxString::Format("%s, line %d", older ? "older layout" : "MasterCook", c.line));
            std::vector<wxString> lines = RecipeLines(older, {}, {"       2  cups          flour"});
            const std::vector<wxString> second =
                RecipeLines(older, {}, {"       1  cup           sugar"}, "Syrup");
            lines.insert(lines.end(), second.begin(), second.end());
            lines[c.line - 1] += wxString(70, ' ') + "x";
            std::string text;
            for (const wxString& line : lines)
                text += line.utf8_string() + "\r\n";
            const wxString path = temp.Write("cut.mxp", text);

            panlark::test::CScratchBox scratch;
            prompt.ExpectProgress();
            panlark::CImportProgress progress(prompt);
            const panlark::CFillRows& measures = panlark::test::ShippedMeasures();
            older ? panlark::ImportMasterCookStyleText(scratch.box, path, progress, prompt, measures, limits)
                  : panlark::ImportMasterCookText(scratch.box, path, progress, prompt, measures, limits);
            EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title, ',') FROM Recipes"),
                      "Test,Syrup");
            EXPECT_EQ(
                progress.Messages(),
                std::vector<wxString>{wxString(c.message) + " is longer than 64 bytes; it was cut there."});
        }
}

// "from MasterCook (.MXP)": the advice to use a new box, the file question, the import and its
// report, then the box shown by recency, whether a file was chosen or not.
TEST_F(MasterCookText, Command32847ImportsTheChosenFileAndShowsTheBox)
{
    CRecipe existing;
    existing.Title = "Already Here";
    existing.RecipeID = -1;
    ASSERT_EQ(existing.SaveNew(context.RecipeBox()), 0);

    prompt.ExpectMessage(CUserPrompt::Answer::No, "We strongly recommend")
        .ExpectOpenFile(Fixture("three-recipes.mxp"))
        .ExpectProgress()
        .ExpectReport("3 recipes were imported from three-recipes.mxp.");
    CImportCommands(context).OnImportMasterCook();
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 4);
    const auto dialog =
        std::ranges::find(prompt.AllShown(), Kind::OpenFile, &panlark::test::CScriptedPrompt::Shown::kind);
    ASSERT_NE(dialog, prompt.AllShown().end());
    EXPECT_EQ(dialog->caption, "Import a MasterCook File (.MXP)");
    EXPECT_EQ(prompt.ProgressTexts(),
              (std::vector<wxString>{"Scrambled Eggs", "Green Salad", "Garlic Bread"}));
    EXPECT_EQ(hooks.CallsStartingWith("ImportComplete").size(), 1u) << "the list refilled once";
    EXPECT_TRUE(hooks.CallsStartingWith("ShowAllByRecency").empty());

    hooks.calls.clear();
    prompt.ExpectMessage(CUserPrompt::Answer::No).ExpectOpenFile(std::nullopt);
    CImportCommands(context).OnImportMasterCook();
    prompt.VerifyAllMet();
    EXPECT_TRUE(hooks.calls.empty()) << "no file, no refill";
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 4);
}

} // namespace

} // namespace master_cook_text_test
