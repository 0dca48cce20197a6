/*
 * Checks the MealMaster import from its smallest parts up to whole files. First come the text
 * helpers, then the reader, fed lines from memory through OneRecipe and ReadLines, then the guess
 * of the text encoding. The later tests run ImportMealMaster on files, with a scratch box to store
 * into and a scripted prompt that records titles and messages. In each of them the prompt is told
 * to expect the progress window before CImportProgress is built on it. What the box holds
 * afterwards is read back and compared, so storing is tested along with reading.
 */
#include "core/exchange/MealMasterImport.h"

#include "core/exchange/ImportProgress.h"
#include "core/exchange/TextFileLines.h"
#include "core/files/TextFiles.h"
#include "core/recipebox/BoxTestSupport.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <sys/stat.h>

#include "TestPaths.h"
#include <algorithm>
#include <filesystem>
#include <map>

namespace meal_master_test
{

namespace
{

using panlark::CMealMasterReader;
using panlark::test::CScratchBox;
using panlark::test::CScriptedPrompt;
using panlark::test::CTempDir;

wxString Fixture(const char* name)
{
    return wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mealmaster/" + name;
}

// What one run of the reader delivered, each list in the order of the callbacks.
struct Read
{
    std::vector<CRecipe> recipes;
    std::vector<wxString> messages;
};

// Feeds the lines as a file would and then calls Finish, which has to come after the last line.
// The callbacks write into the local result, so it is declared before the reader that holds them.
Read ReadLines(const std::vector<wxString>& lines)
{
    Read read;
    CMealMasterReader reader([&](CRecipe& recipe) { read.recipes.push_back(recipe); },
                             [&](const wxString& text) { read.messages.push_back(text); });
    for (const wxString& line : lines)
        reader.ReadLine(line);
    reader.Finish();
    return read;
}

// One MealMaster 8 recipe around the given lines.
std::vector<wxString> OneRecipe(const std::vector<wxString>& body,
                                const wxString& categories = " Categories: Test",
                                const wxString& yield = "      Yield: 4 servings")
{
    // The title is fixed, which is why the messages expected in the tests below begin with "Test
    // Recipe". The four lines here come before the body, so the body's first line is the fifth the
    // reader sees.
    std::vector<wxString> lines{"MMMMM----- Recipe via Meal-Master (tm) v8.05", "      Title: Test Recipe",
                                categories, yield};
    lines.insert(lines.end(), body.begin(), body.end());
    // The footer closes the recipe. Without an end line a recipe is reported and not added, as the
    // sample file broken.mmf shows.
    lines.push_back("MMMMM");
    return lines;
}

// Test texts beyond ASCII are written in UTF-8.
wxString U(const char* text)
{
    // Decodes as UTF-8 whatever the locale of the process; a plain conversion from char could
    // depend on it.
    return wxString::FromUTF8(text);
}

// Sorted, so that a comparison does not depend on the order in which the collection or the box
// returns the names. The '\0' turns off the escaping wxJoin would otherwise do, so a name is
// joined exactly as it stands.
wxString SortedCategories(const CCategoryCollection& categories)
{
    std::vector<wxString> names = categories.Names();
    std::sort(names.begin(), names.end());
    return wxJoin(wxArrayString(names.size(), names.data()), '|', '\0');
}

// Only a blank begins a new word: the letter after a hyphen or a tab stays small, so "APPLE-PIE
// TART" gives "Apple-pie Tart". Digits have no case, which leaves "2 EGG OMELET" a title in one
// case. A single letter of the other case is enough to keep the whole title as it is, and runs of
// blanks are never shortened.
TEST(MealMaster, TitleCaseChangesOnlyTitlesWrittenInOneCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"apple-pie tart", "Apple-pie Tart"},
        {"APPLE-PIE TART", "Apple-pie Tart"},
        {"CHOCOLATE  CAKE", "Chocolate  Cake"},
        {"tab\tseparated words", "Tab\tseparated Words"},
        {"2 EGG OMELET", "2 Egg Omelet"},
        // Mixed case is the author's: kept as written.
        {"BBQ Ribs McDonald's Style", "BBQ Ribs McDonald's Style"},
        {"apple-PIE tart", "apple-PIE tart"},
        // Accented letters change case like the others, whatever the process's locale.
        {"CRÈME BRÛLÉE", "Crème Brûlée"},
        {"éclairs au chocolat", "Éclairs Au Chocolat"},
        {"BŒUF EN DAUBE", "Bœuf En Daube"},
        {"Crème BRÛLÉE", "Crème BRÛLÉE"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TitleCase(wxString::FromUTF8(text)), wxString::FromUTF8(expected)) << text;
}

// The position of a mark matters as well as its kind. "Cheese, cheddar, grated" parts at its
// second comma, because only "grated" is a preparation word, while "Butter, softened,at room
// temperature" parts at the first and keeps the other in the note. A parenthesis at the very start
// opens no note, since no name would be left before it, and a single "-" is no mark.
TEST(MealMaster, SplitNameAndPrepKeepsEveryCharacter)
{
    struct Case
    {
        const char* text;
        const char* name;
        const char* note;
    };
    const Case cases[] = {
        // ";" and "--" mark the preparation; the mark goes.
        {"flour -- sifted", "flour", "sifted"},
        {"Chicken breasts; boned, skinned", "Chicken breasts", "boned, skinned"},
        {"Chiles, calif.; roast & peel", "Chiles, calif.", "roast & peel"},
        // A parenthesis opens the preparation and stays in it.
        {"butter (softened)", "butter", "(softened)"},
        {"(optional) salt", "(optional) salt", ""},
        // A comma, only before a preparation word.
        {"eggs, beaten", "eggs", "beaten"},
        {"Butter, softened,at room temperature", "Butter", "softened,at room temperature"},
        {"Parsley, finely chopped", "Parsley", "finely chopped"},
        {"Salt, to taste", "Salt", "to taste"},
        {"Tomatoes, cut in wedges", "Tomatoes", "cut in wedges"},
        {"Onion, chopped (about 1 cup)", "Onion", "chopped (about 1 cup)"},
        {"Cheese, cheddar, grated", "Cheese, cheddar", "grated"},
        {"salt, -to taste", "salt", "-to taste"},
        {"Pepper, red", "Pepper, red", ""},
        {"a, b, c", "a, b, c", ""},
        {"flour", "flour", ""},
        {"-or cake flour", "-or cake flour", ""},
    };
    for (const Case& c : cases)
    {
        // Both outputs start with old text, so a case that expects an empty note also proves that
        // the function clears what was there instead of leaving it.
        wxString name = "old";
        wxString note = "old";
        SplitNameAndPrep(c.text, &name, &note);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(note, c.note) << c.text;
    }
}

// Columns count from 0 and the end is not included: 1 to 3 of "abcdef" takes the characters 1 and
// 2, "bc". An end beyond the text is cut back to it, and a start beyond it, or one equal to the
// end, gives an empty string. Short lines can thus be sliced without measuring them first.
TEST(MealMaster, ColumnSliceCutsToTheText)
{
    EXPECT_EQ(ColumnSlice("abcdef", 1, 3), "bc");
    EXPECT_EQ(ColumnSlice("abc", 1, 10), "bc");
    EXPECT_EQ(ColumnSlice("abc", 5, 8), "");
    EXPECT_EQ(ColumnSlice("abc", 2, 2), "");
}

// Four lines make three ingredients, because the last one continues the Salt line. The unit "T" is
// spelled out as "tablespoon" while "c" stays as written, and "1 1/2" is kept as text and also
// added up to 1.5.
TEST(MealMaster, IngredientLineColumns)
{
    const Read read = ReadLines(OneRecipe({
        "      2 c  Flour",
        "  1 1/2 T  Butter, softened",
        "           Salt",
        "           -to taste",
    }));
    ASSERT_EQ(read.recipes.size(), 1u);
    const CIngredientCollection& lines = read.recipes[0].Ingredients;
    // Fatal, since the loop below indexes exactly three lines.
    ASSERT_EQ(lines.GetCount(), 3);
    struct Expected
    {
        const char* quantityText;
        double quantity;
        const char* unit;
        const char* name;
        const char* note;
    };
    // An ingredient without an amount has an empty quantity text and the number 0, not 1.
    const Expected expected[] = {
        {"2", 2.0, "c", "Flour", ""},
        {"1 1/2", 1.5, "tablespoon", "Butter", "softened"},
        // The continuation: the text after the "-" is the note; a note already there gains a blank
        // and the text.
        {"", 0.0, "", "Salt", "to taste"},
    };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].TextQty, expected[i].quantityText);
        EXPECT_DOUBLE_EQ(lines[i].DblQty, expected[i].quantity);
        EXPECT_EQ(lines[i].Measure, expected[i].unit);
        EXPECT_EQ(lines[i].Name, expected[i].name);
        EXPECT_EQ(lines[i].PrepNotes, expected[i].note);
        EXPECT_FALSE(lines[i].bHeading);
    }
}

TEST(MealMaster, YieldLines)
{
    // The text, the number and the unit are checked apart, because each follows its own rule. The
    // text stays as written, except that a bare number after "Servings:" gains the word. The
    // number is the first amount, and the unit is the one word after the amount, or after the
    // whole range.
    struct Case
    {
        const char* line;
        const char* text;
        double number;
        const char* unit;
    };
    // A hyphen between a whole number and a fraction joins them, so "1-1/2 cups" is 1 + 0.5 = 1.5.
    // Between two whole numbers it makes a range, so "4-6 servings" counts 4. Only a whole number
    // takes a fraction after it: in "1/2 1/2 cup" the amount ends at 0.5 and the second "1/2"
    // becomes the unit.
    const Case cases[] = {
        {"      Yield: 8 servings", "8 servings", 8.0, "servings"},
        // Servings are counted in the unit "Servings", as the other readers store them.
        {"   Servings: 4", "4 Servings", 4.0, "Servings"},
        {"   Servings: 4 bowls", "4 bowls", 4.0, "bowls"},
        // One and a half cups, not one "1/2".
        {"      Yield: 1 1/2 cups", "1 1/2 cups", 1.5, "cups"},
        {"      Yield: 3/4 cup", "3/4 cup", 0.75, "cup"},
        // Runs of blanks part words once; the text keeps them.
        {"      Yield: 2  large   loaves  ", "2  large   loaves  ", 2.0, "large"},
        {"      Yield: 1/2 1/2 cup", "1/2 1/2 cup", 0.5, "1/2"},
        // The amount reads as an ingredient line's does; a range keeps its text and is its first
        // end, its unit the word after it.
        {"      Yield: 1-1/2 cups", "1-1/2 cups", 1.5, "cups"},
        {"      Yield: 1 - 1/2 cups", "1 - 1/2 cups", 1.5, "cups"},
        {"      Yield: 1,5 l", "1,5 l", 1.5, "l"},
        {"      Yield: 8 -10 servings", "8 -10 servings", 8.0, "servings"},
        {"      Yield: 4-6 servings", "4-6 servings", 4.0, "servings"},
        {"      Yield: 2 to 3 dozen", "2 to 3 dozen", 2.0, "dozen"},
        {"   Servings: 8-10", "8-10 Servings", 8.0, "Servings"},
        // A number joined to its unit is parted from it, as on an ingredient line.
        {"      Yield: 12servings", "12servings", 12.0, "servings"},
        {"      Yield: 1 10oz package", "1 10oz package", 1.0, "10oz"},
    };
    for (const Case& c : cases)
    {
        // The case's line takes the place of OneRecipe's default yield; the single direction is
        // there only to give the recipe a body.
        const Read read = ReadLines(OneRecipe({"  Mix."}, " Categories: Test", c.line));
        ASSERT_EQ(read.recipes.size(), 1u) << c.line;
        EXPECT_EQ(read.recipes[0].YieldText, c.text) << c.line;
        EXPECT_DOUBLE_EQ(read.recipes[0].YieldNumber, c.number) << c.line;
        EXPECT_EQ(read.recipes[0].YieldUnit, c.unit) << c.line;
    }
}

// The two categories too many cost neither the recipe nor the first five. They are named together
// in one message, joined by a comma without a blank.
TEST(MealMaster, CategoriesLineGivesTheFirstFiveAndNamesTheRest)
{
    const Read read =
        ReadLines(OneRecipe({"  Mix."}, " Categories: One, Two, Three, Four, Five, Six, Seven"));
    ASSERT_EQ(read.recipes.size(), 1u);
    EXPECT_EQ(SortedCategories(read.recipes[0].Categories), "Five|Four|One|Three|Two");
    EXPECT_EQ(read.messages,
              std::vector<wxString>{"Test Recipe: only five categories are kept; Six,Seven not added."});
}

// The line splits into One, an empty piece, Two, a blank piece and Three, which makes five, so
// Four is already the sixth. The empty piece after the last comma is not named in the message.
TEST(MealMaster, EmptyCategoriesCountAmongTheFirstFive)
{
    // Five pieces are kept (two of them empty, which add nothing); the sixth on are named.
    const Read read = ReadLines(OneRecipe({"  Mix."}, " Categories: One,, Two, ,Three, Four, Five,"));
    ASSERT_EQ(read.recipes.size(), 1u);
    EXPECT_EQ(SortedCategories(read.recipes[0].Categories), "One|Three|Two");
    EXPECT_EQ(read.messages,
              std::vector<wxString>{"Test Recipe: only five categories are kept; Four,Five not added."});
}

// The yield follows the title directly here, so the reader must tell the lines apart by what they
// say. If it took the line after the title for categories, the yield would be lost, and counting
// on from there would swallow the Rice line. The recipe also begins with its title, without a
// header line.
TEST(MealMaster, RecipeWithoutCategoriesLineKeepsItsYieldAndFirstIngredient)
{
    const Read read = ReadLines(
        {"      Title: No Categories", "      Yield: 2 servings", "      1 c  Rice", "  Boil.", "MMMMM"});
    ASSERT_EQ(read.recipes.size(), 1u);
    EXPECT_DOUBLE_EQ(read.recipes[0].YieldNumber, 2.0);
    EXPECT_EQ(read.recipes[0].YieldUnit, "servings");
    ASSERT_EQ(read.recipes[0].Ingredients.GetCount(), 1);
    EXPECT_EQ(read.recipes[0].Ingredients[0].Name, "Rice");
}

TEST(MealMaster, DirectionsAndBracketedFields)
{
    struct Case
    {
        std::vector<wxString> body;
        const char* instructions;
        const char* cuisine;
        const char* mainIngredient;
        const char* notes;
        long uniqueId;
    };
    // Bracketed fields are taken out of the directions and put into their own fields, while the
    // blanks beside the remaining text can stay, as in " Brown the meat.". Lines of one paragraph
    // are joined with their indentation kept, so "First line" and "  goes on." give "First line
    // goes on."; one blank is put in where a line has no indentation.
    const Case cases[] = {
        {{"  [Cuisine: Italian] [Main Ingredient: Beef] Brown the meat."},
         " Brown the meat.",
         "Italian",
         "Beef",
         "",
         0},
        {{"  [Note: Family favourite] [UniqueID: 1234]", "  Serve hot."},
         "  Serve hot.",
         "",
         "",
         "Family favourite",
         1234},
        // Paragraphs keep one line break; the empty lines around them go, blanks alone included.
        {{" ", "  First line", "  goes on.", "", "  Second paragraph.", " "},
         "First line  goes on.\r\n  Second paragraph.",
         "",
         "",
         "",
         0},
        // A letter in the first seven columns makes a direction, not an ingredient.
        {{"  Preheat the oven.", "  350 F oven"}, "Preheat the oven.  350 F oven", "", "", "", 0},
        // Lines without indentation do not run into each other.
        {{"Stir well.", "Serve."}, "Stir well. Serve.", "", "", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.instructions);
        const Read read = ReadLines(OneRecipe(c.body));
        ASSERT_EQ(read.recipes.size(), 1u);
        const CRecipe& recipe = read.recipes[0];
        EXPECT_EQ(recipe.Instructions, c.instructions);
        EXPECT_EQ(recipe.Cuisine, c.cuisine);
        EXPECT_EQ(recipe.PrimaryIngredient, c.mainIngredient);
        EXPECT_EQ(recipe.Notes, c.notes);
        EXPECT_EQ(recipe.UniqueID, c.uniqueId);
        // Holds for all the bodies above: none of their lines may end up as an ingredient, not
        // even the one that begins with a number.
        EXPECT_EQ(recipe.Ingredients.GetCount(), 0);
    }
}

TEST(MealMaster, TitleLabelMustFollowSomethingOrAColon)
{
    // "Title" at the very first character counts only as the label "Title:" of an unindented copy.
    const Read read =
        ReadLines({"Titles of this week", "MMMMM", "Title: Plain", " Categories: Test", "  Mix.", "MMMMM"});
    // One recipe and not two: the first line begins with the letters of the label but lacks the
    // colon, so it opens nothing, and the footer after it closes nothing.
    ASSERT_EQ(read.recipes.size(), 1u);
    EXPECT_EQ(read.recipes[0].Title, "Plain");
}

// The lines are numbered from 1, so index 399 must hold "Item 400": the first 400 are kept and not
// the last. The five lines over the limit share one message, and the recipe itself is still
// delivered.
TEST(MealMaster, MoreThan400LinesKeepsTheFirst400AndSaysSo)
{
    std::vector<wxString> body;
    for (int i = 1; i <= 405; ++i)
        body.push_back(wxString::Format("      1 c  Item %d", i));
    const Read read = ReadLines(OneRecipe(body));
    ASSERT_EQ(read.recipes.size(), 1u);
    EXPECT_EQ(read.recipes[0].Ingredients.GetCount(), 400);
    EXPECT_EQ(read.recipes[0].Ingredients[399].Name, "Item 400");
    EXPECT_EQ(
        read.messages,
        std::vector<wxString>{"Test Recipe has more than 400 ingredient lines.  The rest were not added."});
}

// 1e999 is larger than any double can hold. Both fields fall back to 0, the recipe is still read,
// and each refusal has its own message in the order of the lines. The refused UniqueID is taken
// out of the directions all the same, so only " Serve." is left.
TEST(MealMaster, NumbersOutOfRangeAreRefusedAndNamed)
{
    const Read read = ReadLines(
        OneRecipe({"  [UniqueID: 1e999] Serve."}, " Categories: Test", "      Yield: 1e999 servings"));
    ASSERT_EQ(read.recipes.size(), 1u);
    EXPECT_EQ(read.recipes[0].UniqueID, 0);
    EXPECT_DOUBLE_EQ(read.recipes[0].YieldNumber, 0.0);
    EXPECT_EQ(read.recipes[0].Instructions, " Serve.");
    EXPECT_EQ(read.messages,
              (std::vector<wxString>{"Test Recipe: the yield 1e999 is out of range; no number kept.",
                                     "Test Recipe: the UniqueID 1e999 is out of range; not kept."}));
}

TEST(MealMaster, CodePageGuess)
{
    using panlark::TextEncoding;
    // Some plain letters are written as escapes, such as \x65 for "e". A hex escape takes in every
    // hex digit that follows it, so an "e" typed right after \xA9 would become part of that
    // number. Plain ASCII looks the same in all of these encodings and falls to Windows-1252,
    // unless a UTF-8 mark stands before it.
    const std::pair<std::string, TextEncoding> cases[] = {
        {"plain ASCII", TextEncoding::Windows1252},
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65", TextEncoding::Utf8},
        {"\xEF\xBB\xBFwith a mark", TextEncoding::Utf8},
        {"Cr\x8Ame Br\x96l\x82\x65 at 325\xF8", TextEncoding::Cp437},
        {"Caf\xE9 don\x92t boil, 325\xB0", TextEncoding::Windows1252},
        // Rules drawn in box-drawing characters, the degree sign after a number, the PC's
        // non-breaking space: letters in Windows-1252, but no word holds them there.
        {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\r\nBake at 350\xF8\x46.", TextEncoding::Cp437},
        {"Let stand 10\xFFminutes; serve at 40\xF8.", TextEncoding::Cp437},
        {"Add 1\xAB cups.", TextEncoding::Cp437},
        // Letters only code page 850 has.
        {"Feij\xC6o com lim\xE4\x65s", TextEncoding::Cp850},
        {"\xF3 de hora a 180\xF8\x43", TextEncoding::Cp850},
        // Capitals in capitals, and a drawn rule of two box characters that reads as letters.
        {"GR\xDC\xDF\x45 AUS K\xD6LN", TextEncoding::Windows1252},
        {"Cr\xE8me fra\xEE\x63he", TextEncoding::Windows1252},
    };
    for (const auto& [bytes, encoding] : cases)
    {
        panlark::CEncodingGuess guess;
        // The whole text goes in with one Feed, and the result is asked for only after it. Each
        // case has its own guess, so nothing seen in one text weighs on the next.
        guess.Feed(bytes);
        EXPECT_EQ(guess.Result(), encoding) << bytes;
    }
}

// Every sample file goes into one box; each row is a recipe that must come out of it as the file
// means it, and the files' broken recipes are reported, never stored.
TEST(MealMaster, SampleFilesImportAsMeant)
{
    struct Expected
    {
        const char* title;
        double yield;
        const char* unit;
        // Headings count as lines: the 11 of Lemon Meringue Pie are 8 ingredients and 3 headings.
        int lines;
        const char* categories; // sorted
    };
    struct File
    {
        const char* name;
        std::vector<Expected> recipes;
        // The exact list in file order. An empty one means that the file must import without a
        // word.
        std::vector<wxString> messages;
    };
    const File files[] = {
        {"v8-mmmmm.mmf",
         {{"Apple Crumble", 6, "servings", 5, "Desserts|Fruits"},
          {"Lentil Soup", 1.5, "quarts", 4, "Soups|Vegetarian"}},
         {}},
        {"v7-dashes.mmf",
         {{"Buttermilk Biscuits", 12, "Servings", 5, "Breads"}, {"Iced Tea", 4, "Servings", 2, "Beverages"}},
         {}},
        {"two-column.mmf",
         {{"Chocolate Chip Cookies", 48, "cookies", 9, "Cookies"},
          {"Garden Salad", 4, "servings", 5, "Salads"}},
         {}},
        {"sections.mmf",
         {{"Lemon Meringue Pie", 1, "pie", 11, "Desserts|Pies"},
          {"Plain Rice", 4, "servings", 2, "Side dishes"}},
         {}},
        {"continuation.mmf",
         {{"Spinach Pie", 8, "servings", 4, "Greek|Vegetarian"}, {"Salted Nuts", 2, "cups", 2, "Snacks"}},
         {}},
        {"cp437.mmf",
         {{"Crème Brûlée", 6, "servings", 3, "Desserts|French"}, {"Jalapeño Salsa", 2, "cups", 2, "Mexican"}},
         {}},
        {"cp1252.mmf", {{"Café Au Lait", 2, "servings", 3, "Beverages"}}, {}},
        {"broken.mmf",
         {{"First Good", 1, "serving", 1, "Test"}, {"Second Good", 4, "servings", 1, "Other"}},
         {"No end line found for No Footer.  Not added.", "Unclosed bracket in Open Bracket.  Not added.",
          "No end line found for Cut Off.  Not added."}},
        {"title-columns.mmf",
         {{"Fruit Salad", 4, "bowls", 2, "Desserts|Fruits"}, {"Plain Toast", 1, "serving", 1, "Breakfast"}},
         {}},
    };

    // One box for all the files, so the counts are compared with the number held before each file.
    // The titles have to differ across the files: a repeated one could be refused as a duplicate,
    // and both the query and the map below find a recipe by its title.
    CScratchBox scratch;
    std::map<wxString, CRecipe> stored;
    for (const File& file : files)
    {
        SCOPED_TRACE(file.name);
        // A new prompt for each file, so its messages are those of this file alone.
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        const int before = scratch.box.CountRecipes();
        const panlark::CImportSummary summary =
            panlark::ImportMealMaster(scratch.box, Fixture(file.name), progress, prompt);
        // The result is 0 for broken.mmf too: recipes that were left out show in the messages and
        // in the count, not here.
        EXPECT_EQ(summary.result, 0);
        EXPECT_EQ(summary.imported, static_cast<int>(file.recipes.size()));
        EXPECT_EQ(scratch.box.CountRecipes(), before + static_cast<int>(file.recipes.size()));
        EXPECT_EQ(prompt.ProgressMessages(), file.messages);

        for (const Expected& expected : file.recipes)
        {
            SCOPED_TRACE(expected.title);
            // The title is bound as a parameter, so accents and quotes need no escaping in the
            // SQL.
            const int id =
                scratch.box.GetScalarInt("SELECT RecipeID FROM Recipes WHERE Title = ?", {U(expected.title)});
            ASSERT_GT(id, 0);
            CRecipe recipe;
            // The recipe, its ingredient lines and its categories are loaded by three calls with
            // the same id. The checks below therefore see what the box stored and not what the
            // reader had in memory.
            ASSERT_EQ(scratch.box.LoadRecipe(id, recipe), 1);
            scratch.box.LoadIngredientLines(id, recipe.Ingredients);
            scratch.box.LoadCategories(id, recipe.Categories);
            EXPECT_DOUBLE_EQ(recipe.YieldNumber, expected.yield);
            EXPECT_EQ(recipe.YieldUnit, expected.unit);
            EXPECT_EQ(recipe.Ingredients.GetCount(), expected.lines);
            EXPECT_EQ(SortedCategories(recipe.Categories), expected.categories);
            stored[U(expected.title)] = recipe;
        }
    }

    // What each quirk is about, beyond the counts.
    auto names = [&](const char* title)
    {
        std::vector<wxString> list;
        // The index operator of the map adds an empty recipe for a title it does not know, so a
        // misspelt title here gives an empty list and a failed comparison, not a crash.
        for (const CIngredientLine& line : stored[U(title)].Ingredients.Lines())
            list.push_back(line.Name);
        return list;
    };
    // Two blanks inside a paragraph mark where a line of the file ended and the next one's
    // indentation was kept; a new paragraph starts after "\r\n", with its indentation.
    EXPECT_EQ(
        stored["Apple Crumble"].Instructions,
        "Heat the oven to 350 F. Lay the apples in a buttered dish and  sprinkle with half the sugar.\r\n  "
        "Mix "
        "the oats, the rest of the sugar, the butter and the cinnamon and  spread over the apples. Bake 40 "
        "minutes.");
    EXPECT_EQ(stored["Buttermilk Biscuits"].Ingredients[1].Measure, "tablespoon");
    EXPECT_EQ(stored["Buttermilk Biscuits"].Ingredients[2].Measure, "teaspoon");
    // Names in order, because the count of nine would be the same if the two columns were read in
    // the wrong order or their entries mixed.
    EXPECT_EQ(names("Chocolate Chip Cookies"),
              (std::vector<wxString>{"Butter", "Sugar", "Brown sugar", "Eggs", "Flour", "Baking soda", "Salt",
                                     "Chocolate chips", "Walnuts"}));
    EXPECT_EQ(stored["Chocolate Chip Cookies"].Ingredients[4].TextQty, "2 1/4");
    EXPECT_EQ(names("Garden Salad"),
              (std::vector<wxString>{"Lettuce", "Tomatoes", "Cucumber", "Vinegar", "Olive oil"}));
    EXPECT_EQ(stored["Garden Salad"].Ingredients[4].PrepNotes, "or salad oil");
    // Headings stay where they stood: lines among the ingredients, paragraphs' words among the
    // directions.
    EXPECT_EQ(names("Lemon Meringue Pie"),
              (std::vector<wxString>{"CRUST", "Flour", "Shortening", "Cold water", "FILLING", "Sugar",
                                     "Egg yolks", "Lemon juice", "MERINGUE", "Egg whites", "Sugar"}));
    // Index 4 is FILLING. The flag matters as well as the name: without it the heading would be an
    // ingredient of that name.
    EXPECT_TRUE(stored["Lemon Meringue Pie"].Ingredients[4].bHeading);
    EXPECT_EQ(stored["Lemon Meringue Pie"].Instructions,
              "CRUST\r\n  Mix and roll out the crust; bake it blind.\r\nFILLING\r\n  Cook the filling until "
              "thick and pour it into the crust.");
    EXPECT_EQ(stored["Plain Rice"].Instructions, "TO SERVE\r\n  Fluff with a fork.");
    EXPECT_EQ(stored["Spinach Pie"].Ingredients[0].PrepNotes, "washed and chopped");
    EXPECT_EQ(stored["Spinach Pie"].Ingredients[1].PrepNotes, "crumbled");
    EXPECT_EQ(stored["Salted Nuts"].Ingredients[1].PrepNotes, "to taste");
    EXPECT_EQ(stored[U("Crème Brûlée")].Instructions, U("Bake at 325°F in a water bath."));
    EXPECT_EQ(names("Jalapeño Salsa"), (std::vector<wxString>{U("Jalapeños"), U("Tomato purée")}));
    EXPECT_EQ(stored[U("Café Au Lait")].Instructions, U("Pour together; don’t let the milk boil."));
    // The damaged recipes of broken.mmf must not harm the good ones: this recipe of the same file
    // still has its cuisine and its directions.
    EXPECT_EQ(stored["Second Good"].Cuisine, "Asian");
    EXPECT_EQ(stored["Second Good"].Instructions, " Steam.");
}

TEST(MealMaster, CancelAfterTheSecondRecipeKeepsTheFirstTwo)
{
    CTempDir temp;
    std::string text;
    // Four recipes that differ only in their titles, which is enough for them not to count as
    // duplicates of each other.
    for (const char* title : {"One", "Two", "Three", "Four"})
        text += std::string("MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: ") + title +
                "\r\n Categories: Test\r\n      Yield: 1 serving\r\n      1 c  Water\r\n  Pour.\r\nMMMMM\r\n";
    const wxString path = temp.Write("four.mmf", text);

    CScratchBox scratch;
    CScriptedPrompt prompt;
    // Cancel is pressed as the third title shows.
    prompt.ExpectProgress(3);
    panlark::CImportProgress progress(prompt);
    const panlark::CImportSummary summary = panlark::ImportMealMaster(scratch.box, path, progress, prompt);
    // The third title is shown but its recipe is not stored, so three progress texts stand against
    // two recipes in the box. What was stored before the cancel stays, and the cancel itself adds
    // no message.
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.imported, 2);
    EXPECT_EQ(scratch.box.CountRecipes(), 2);
    EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title, ',') FROM Recipes"), "One,Two");
    EXPECT_EQ(prompt.ProgressTexts(), (std::vector<wxString>{"One", "Two", "Three"}));
    EXPECT_TRUE(prompt.ProgressMessages().empty());
}

TEST(MealMaster, DuplicatesAreRefusedWithTheirMessagesInFileOrder)
{
    // The box stands outside the loop and the prompt inside it. The second run thus meets the
    // recipes of the first, while its messages start from an empty list.
    CScratchBox scratch;
    for (int run = 0; run < 2; ++run)
    {
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        const panlark::CImportSummary summary =
            panlark::ImportMealMaster(scratch.box, Fixture("v7-dashes.mmf"), progress, prompt);
        // Each recipe of the file is either imported or refused, so the two numbers add up to 2 in
        // both runs.
        EXPECT_EQ(summary.imported, run == 0 ? 2 : 0);
        EXPECT_EQ(summary.refused, run == 0 ? 0 : 2);
        EXPECT_EQ(prompt.ProgressMessages(),
                  run == 0 ? std::vector<wxString>{}
                           : (std::vector<wxString>{"Duplicate found: Buttermilk Biscuits.  Not added.",
                                                    "Duplicate found: Iced Tea.  Not added."}));
    }
    EXPECT_EQ(scratch.box.CountRecipes(), 2);
}

// Only regular files are read: a pipe would hold the import for ever, a device never end.
TEST(MealMaster, PipeAndFolderAreRefusedWithTheReason)
{
    CTempDir temp;
    const wxString pipe = temp.File("pipe.mmf");
    // Nothing ever writes to this pipe, so an import that simply opened it for reading would wait,
    // and the test would hang instead of failing. The call is POSIX, as is the /dev/zero path
    // below.
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    const wxString folder = temp.File("folder.mmf");
    ASSERT_TRUE(std::filesystem::create_directory(folder.ToStdString()));
    // The pipe and the folder carry the usual .mmf ending, so the refusal has to come from what
    // the path is and not from its name.
    const std::pair<wxString, const char*> cases[] = {
        {pipe, "It is a device or a pipe, not a file; only files are read."},
        {"/dev/zero", "It is a device or a pipe, not a file; only files are read."},
        {folder, "It is a folder, not a file."},
    };
    CScratchBox scratch;
    for (const auto& [path, reason] : cases)
    {
        CScriptedPrompt prompt;
        // The progress window is expected before the message, since it is already up when the file
        // turns out to be unreadable.
        prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok,
                                              "Failed to open " + path + "\n\n" + reason);
        panlark::CImportProgress progress(prompt);
        const panlark::CImportSummary summary =
            panlark::ImportMealMaster(scratch.box, path, progress, prompt);
        EXPECT_FALSE(summary.opened) << path;
    }
    EXPECT_EQ(scratch.box.CountRecipes(), 0);
}

// The box keeps an ingredient's name to 50 characters: the import says which recipe and which text.
TEST(MealMaster, FieldOverItsLimitIsNamedInTheMessages)
{
    CTempDir temp;
    // This name has 51 characters, just one over the limit. The message quotes it in full, so the
    // reader can see what was lost, and the recipe is imported with the shortened name.
    const std::string name = "Fresh sweet corn cut from the cob of six large ears";
    const wxString path =
        temp.Write("long.mmf", "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Corn Pudding\r\n"
                               " Categories: Sides\r\n      Yield: 6 servings\r\n      3 c  " +
                                   name + "\r\n  Bake.\r\nMMMMM\r\n");
    CScratchBox scratch;
    CScriptedPrompt prompt;
    prompt.ExpectProgress();
    panlark::CImportProgress progress(prompt);
    EXPECT_EQ(panlark::ImportMealMaster(scratch.box, path, progress, prompt).imported, 1);
    EXPECT_EQ(prompt.ProgressMessages(), std::vector<wxString>{"Corn Pudding: the ingredient name \"" + name +
                                                               "\" was cut to 50 characters."});
}

// What passes a limit is told as the recipe's it belongs to: a title line begins the next recipe,
// a line between two recipes is no recipe's, and the footer ends its own. Two recipes, numbered
// from 1:
//   1 header, 2 title "First Soup", 3 categories, 4 yield, 5 ingredient, 6 direction, 7 footer,
//   8 a note between the recipes, 9 header, 10 title "Second Soup", 11-15 as 3-7.
TEST(MealMaster, ReportsNameTheRecipeALineBelongsTo)
{
    // Builds a new list on each call, so a case can change one line without touching the next
    // case's copy.
    const auto lines = []
    {
        std::vector<wxString> both;
        for (const char* title : {"First Soup", "Second Soup"})
        {
            both.insert(both.end(), {"MMMMM----- Recipe via Meal-Master (tm) v8.05",
                                     wxString("      Title: ") + title, " Categories: Soups",
                                     "      Yield: 4 servings", "      2 c  water", "  Simmer it.", "MMMMM"});
            if (both.size() == 7)
                both.push_back("Sent from the soup list");
        }
        return both;
    };
    // Writes the lines to a file, imports it under the given limits and returns the messages. Each
    // call has its own folder, box and prompt; in a shared box the second call's recipes would be
    // duplicates.
    const auto run = [](const std::vector<wxString>& fileLines, const panlark::CReadLimits& limits)
    {
        std::string text;
        for (const wxString& line : fileLines)
            text += line.utf8_string() + "\r\n";
        CTempDir temp;
        CScratchBox scratch;
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        panlark::ImportMealMaster(scratch.box, temp.Write("soups.mmf", text), progress, prompt, limits);
        // Checked on every run: cutting one long line must not cost either recipe, nor change its
        // title.
        EXPECT_EQ(scratch.box.GetScalarString("SELECT group_concat(Title, ',') FROM Recipes"),
                  "First Soup,Second Soup");
        return prompt.ProgressMessages();
    };

    // One line made longer than the line limit of 64 bytes.
    struct Case
    {
        int line;
        wxString longer;
        const char* message;
    };
    const Case cases[] = {
        {6, "  Simmer it." + wxString(60, 'x'), "First Soup: line 6"},
        {7, wxString(70, 'M'), "First Soup: line 7"},
        {8, "Sent from the soup list" + wxString(50, '.'), "Line 8"},
        {9, "MMMMM----- Recipe via Meal-Master (tm) v8.05" + wxString(30, '-'), "Line 9"},
        {10, "      Title: Second Soup" + wxString(50, ' ') + "x", "Second Soup: line 10"},
        {14, "  Simmer it." + wxString(60, 'x'), "Second Soup: line 14"},
    };
    panlark::CReadLimits limits;
    // The longest line left unchanged is the header with 44 bytes, so only the replaced line can
    // pass this limit.
    limits.lineBytes = 64;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::vector<wxString> fileLines = lines();
        // The cases count lines from 1, as the messages do, and the vector counts from 0.
        fileLines[c.line - 1] = c.longer;
        EXPECT_EQ(run(fileLines, limits),
                  std::vector<wxString>{wxString(c.message) + " is longer than 64 bytes; it was cut there."});
    }

    // Text between two recipes counts against neither: the first recipe, stored whole, is not
    // refused after the fact.
    std::vector<wxString> gap = lines();
    // Position 8 lies behind the note and before the second header. Twenty lines of 60 characters
    // make 1200 bytes, more than the 1024 allowed for one recipe below, so counting them toward
    // either soup would push it over the limit. The soups' own lines stay far under it.
    gap.insert(gap.begin() + 8, 20, wxString(60, '='));
    // Back to the defaults first, so that the size of a recipe is the only limit this run changes.
    limits = panlark::CReadLimits();
    limits.recipeBytes = 1024;
    EXPECT_EQ(run(gap, limits), std::vector<wxString>{});
}

TEST(MealMaster, FilesThatHoldNoRecipe)
{
    // The three blocks share the folder and the box, but each has its own prompt and progress. The
    // progress is declared after the prompt it refers to, so it is destroyed first.
    CTempDir temp;
    CScratchBox scratch;
    {
        // A file that cannot be opened: the window goes, then the message.
        const wxString missing = temp.File("missing.mmf");
        CScriptedPrompt prompt;
        prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok, "Failed to open " + missing);
        panlark::CImportProgress progress(prompt);
        // The result is 0 here and again for the file of another format, while the empty file
        // gives -1. The result alone therefore does not tell a missing file from one without
        // recipes.
        EXPECT_EQ(panlark::ImportMealMaster(scratch.box, missing, progress, prompt).result, 0);
    }
    {
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        EXPECT_EQ(
            panlark::ImportMealMaster(scratch.box, temp.Write("empty.mmf", ""), progress, prompt).result, -1);
    }
    {
        // Another format: nothing stored, nothing said.
        CScriptedPrompt prompt;
        prompt.ExpectProgress();
        panlark::CImportProgress progress(prompt);
        // The text comes close to the format on purpose: a line beginning with "Title" but without
        // the colon, and one laid out like an ingredient. Neither may open a recipe.
        const wxString other = temp.Write("other.txt", "Dear diary,\nTitle of nothing\n  1 c  Flour\n");
        const panlark::CImportSummary summary =
            panlark::ImportMealMaster(scratch.box, other, progress, prompt);
        EXPECT_EQ(summary.result, 0);
        EXPECT_EQ(summary.imported, 0);
        EXPECT_TRUE(prompt.ProgressMessages().empty());
    }
    EXPECT_EQ(scratch.box.CountRecipes(), 0);
}

} // namespace

} // namespace meal_master_test
