/*
 * Checks the import of MasterCook XML at two levels. The reader tests decode a fixture's bytes, or
 * pass XML text straight in, and compare the recipes, percents and messages handed to the
 * callbacks. The command tests run CImportCommands against a scripted prompt and a recipe box.
 * There the expected dialogs are queued first, then the command runs, then VerifyAllMet checks
 * that none is left over, and the box is counted last. The UTF-16 test builds its own scene
 * instead of using the fixture class, and turns toolkit assertions into test failures.
 */
#include "core/exchange/ImportCommands.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/MasterCookXmlReader.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/files/TextFiles.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include <vector>

namespace master_cook_xml_test
{

// MasterCook XML files (.mx2); the hand-written files of tests/fixtures/mx2 show one quirk each.
namespace
{

using Kind = panlark::test::CScriptedPrompt::Kind;

class MasterCookXml : public panlark::test::ImportFixture
{
};

wxString Fixture(const wxString& name)
{
    return wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mx2/" + name;
}

// What one run of the reader delivered. Recipes and percents grow together, one of each per recipe
// callback, so the same index in both belongs to the same recipe; messages come through their own
// callback and have no such tie.
struct Read
{
    panlark::MasterCookXmlStart start;
    std::vector<CRecipe> recipes;
    std::vector<int> percents;
    std::vector<wxString> messages;
};

Read ReadFixture(const wxString& name)
{
    std::string bytes;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void. After a failed read the function goes on with whatever bytes holds, and the failure is
    // already recorded under the fixture's name.
    EXPECT_TRUE(panlark::ReadWholeFileBytes(Fixture(name), bytes)) << name;
    Read read;
    read.start = panlark::ReadMasterCookXml(
        panlark::DecodeMasterCookXmlBytes(bytes),
        [&](CRecipe& recipe, int percent)
        {
            // The callback gets a reference to the reader's recipe, so a copy is stored that
            // outlives the call.
            read.recipes.push_back(recipe);
            read.percents.push_back(percent);
        },
        [&](const wxString& text) { read.messages.push_back(text); });
    return read;
}

// Joins the titles with "|", so one comparison checks how many recipes came, in which order and
// under which names. Two recipes read as "One|Two", none as an empty string.
wxString Titles(const Read& read)
{
    wxString titles;
    for (const CRecipe& recipe : read.recipes)
        titles += (titles.empty() ? "" : "|") + recipe.Title;
    return titles;
}

TEST_F(MasterCookXml, EachFileReadsAsTheCookMeantIt)
{
    struct Case
    {
        const char* file;
        const char* titles;
        const char* instructions; // of the first recipe
        const char* source;
        const char* cuisine;
        const char* message; // the one message, or none
    };
    // Titles are written in UTF-8 and decoded before the comparison. A null message means that the
    // file must read without any message; the two damaged files still deliver their whole recipes
    // and report one message each.
    const Case cases[] = {
        {"odd-declaration.mx2", "Crème Brûlée", "", "", "", nullptr},
        {"unregistered-encoding.mx2", "Café Liégeois", "", "", "", nullptr},
        {"windows-1252-as-iso-8859-1.mx2", "Grandma\u2019s Pie \u2013 Deep Dish", "", "", "", nullptr},
        // Nothing is fetched and no declared entity is expanded: the references stay as text.
        {"doctype-and-stylesheet.mx2", "Safe &word; Soup", "Heat &secret;.", "", "", nullptr},
        {"line-break-references.mx2", "Layered Bars",
         "Mix the crumbs.\r\nPress into the pan.\r\n\r\nChill\r\nCut into bars.", "", "", nullptr},
        {"lcx-root.mx2", "Old File Stew", "", "", "", nullptr},
        {"source-before-cuisine.mx2", "Paella", "", "Valencia Cookbook", "Spanish", nullptr},
        {"cut-in-third-of-four.mx2", "One|Two", "", "", "",
         "The file ends part-way through Three.  Not added."},
        {"broken-second-of-three.mx2", "First|Third", "", "", "",
         "Could not read the recipe Second.  Not added."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const Read read = ReadFixture(c.file);
        EXPECT_EQ(read.start, panlark::MasterCookXmlStart::Recipes);
        EXPECT_EQ(Titles(read), wxString::FromUTF8(c.titles));
        // Fatal, since the lines below index the first recipe. It ends the whole test and not just
        // this case, so the cases after it do not run.
        ASSERT_FALSE(read.recipes.empty());
        EXPECT_EQ(read.recipes[0].Instructions, c.instructions);
        EXPECT_EQ(read.recipes[0].Source, c.source);
        EXPECT_EQ(read.recipes[0].Cuisine, c.cuisine);
        // No box takes part in this read, so the recipe must still carry -1 and no stored number.
        EXPECT_EQ(read.recipes[0].RecipeID, -1);
        EXPECT_EQ(read.messages.size(), c.message ? 1u : 0u);
        // The size check above does not stop the test, so the message is looked at only if there
        // is one.
        if (c.message && !read.messages.empty())
        {
            EXPECT_EQ(read.messages[0], c.message);
        }
    }
    EXPECT_DOUBLE_EQ(ReadFixture("source-before-cuisine.mx2").recipes[0].YieldNumber, 1.5);
}

// A character reference to no character a document may hold reads as U+FFFD, the rest of the
// text kept, and the recipe is named in a message; a TAB stays what it is.
TEST_F(MasterCookXml, ReferencesToNoCharacterReadAsAReplacementAndAreNamed)
{
    const wxString replacement = wxString::FromUTF8("\xEF\xBF\xBD");
    const struct
    {
        const char* written;
        wxString read;
        bool named;
    } cases[] = {
        {"&#x1;", replacement, true},    {"&#x1D;", replacement, true},
        {"&#xFFFE;", replacement, true}, {"&#xFFFF;", replacement, true},
        {"&#0;", replacement, true},     {"&#xD800;", replacement, true},
        {"&#9;", "\t", false},           {"&#xE9;", wxString::FromUTF8("\xC3\xA9"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.written);
        // A std::string, because the pieces of XML around it are plain literals, and two char
        // pointers cannot be joined with +.
        const std::string reference = c.written;
        std::vector<CRecipe> recipes;
        std::vector<wxString> messages;
        // The same reference stands once in the title and once in the directions. A bad one is
        // therefore counted twice but gives a single message: for "&#x1;" the title reads "Tea",
        // U+FFFD, "Toast", and the message counts 2 references and quotes "&#x1;" as the first.
        EXPECT_EQ(panlark::ReadMasterCookXml(
                      "<mx2><RcpE name=\"Tea" + reference + "Toast\"><DirS><DirT>Steep" + reference +
                          "now.</DirT></DirS></RcpE></mx2>",
                      [&](CRecipe& recipe, int) { recipes.push_back(recipe); },
                      [&](const wxString& text) { messages.push_back(text); }),
                  panlark::MasterCookXmlStart::Recipes);
        ASSERT_EQ(recipes.size(), 1u);
        EXPECT_EQ(recipes[0].Title, "Tea" + c.read + "Toast");
        EXPECT_EQ(recipes[0].Instructions, "Steep" + c.read + "now.");
        if (c.named)
            EXPECT_EQ(messages, std::vector<wxString>{wxString::Format(
                                    L"%s: 2 character references name no character (the first: %s); each "
                                    L"was read as \uFFFD.",
                                    recipes[0].Title, c.written)});
        else
            EXPECT_EQ(messages, std::vector<wxString>{});
    }
}

TEST_F(MasterCookXml, EveryElementOrNone)
{
    const Read read = ReadFixture("all-elements-or-none.mx2");
    // Fatal, because both recipes are indexed below.
    ASSERT_EQ(Titles(read), "Stew|Bare");
    const CRecipe& stew = read.recipes[0];
    EXPECT_EQ(stew.Source, "Aunt May");
    EXPECT_EQ(stew.Cuisine, "Irish");
    EXPECT_EQ(stew.YieldText, "4 Servings");
    EXPECT_EQ(stew.YieldUnit, "Servings");
    EXPECT_DOUBLE_EQ(stew.YieldNumber, 4.0);
    EXPECT_EQ(stew.TotalMinutes, 90);
    EXPECT_EQ(stew.Categories.GetCount(), 2);
    EXPECT_EQ(stew.SubHead, "Mom's best");
    EXPECT_EQ(stew.Notes, "Keeps 'well'.");
    EXPECT_EQ(stew.Instructions, "Brown the beef.\r\n\r\nSimmer.\r\n\r\nPage 12\r\n\r\n300 calories");
    // LineTexts writes an ingredient as quantity, unit, name and note parted by "|", and a heading
    // in square brackets. The equals signs around Garnish are part of the heading's own text and
    // must survive the reading.
    EXPECT_EQ(panlark::test::LineTexts(stew),
              (std::vector<wxString>{"2|pound|beef chuck|cubed", "500|ml|water|", "[For the topping]",
                                     "[=== Garnish ===]", "1/4||parsley|"}));
    EXPECT_FALSE(stew.Ingredients[0].bMetric);
    EXPECT_TRUE(stew.Ingredients[1].bMetric);

    // This recipe follows a full one, so an empty field here also shows that nothing of Stew is
    // carried over into the next recipe.
    const CRecipe& bare = read.recipes[1];
    EXPECT_TRUE(bare.Source.empty() && bare.YieldText.empty() && bare.Instructions.empty() &&
                bare.Notes.empty() && bare.SubHead.empty());
    EXPECT_EQ(bare.Ingredients.GetCount(), 0);
    EXPECT_EQ(bare.TotalMinutes, 0);
}

TEST_F(MasterCookXml, ProgressServingsTimesAndHeadings)
{
    const Read read = ReadFixture("three-edges.mx2");
    ASSERT_EQ(Titles(read), "Single|Four|Headings");
    // The expected percents are the share of recipes delivered, cut to a whole number: 100/3 gives
    // 33, 200/3 gives 66, and the last recipe gives 100. The extra parentheses keep the commas
    // inside the braces from being taken as separators of the macro's arguments.
    EXPECT_EQ(read.percents, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(read.recipes[0].YieldText, "1 Serving");
    EXPECT_EQ(read.recipes[0].YieldUnit, "Serving");
    EXPECT_EQ(read.recipes[0].TotalMinutes, 0);
    EXPECT_EQ(read.recipes[1].YieldText, "4 Servings");
    EXPECT_EQ(read.recipes[1].TotalMinutes, 90);
    EXPECT_EQ(panlark::test::LineTexts(read.recipes[2]),
              (std::vector<wxString>{"[Sauce]", "[===Crust===]", "1|cup|flour|", "[Filling]"}));

    // Hours times 60 plus minutes: "1:30" is 60 + 30 = 90. Without a colon there is no time, so
    // "45" gives 0. A part that is no number counts as 0, so " 2:x" is 120, and hours too large
    // for an int make the result 0 instead of overflowing.
    const std::pair<const char*, int> times[] = {{"1:30", 90}, {"45", 0}, {"0:05", 5},         {" 2:x", 120},
                                                 {"", 0},      {":", 0},  {"99999999999:1", 0}};
    for (const auto& [text, minutes] : times)
        EXPECT_EQ(CImportCommands::ParseElapsedMinutes(text), minutes) << text;
}

// The file question, the import of its recipes into the box and the report, then the box shown.
TEST_F(MasterCookXml, Command32846ImportsTheChosenFile)
{
    // The script has to stand before the command runs, since the command asks its questions while
    // it works.
    prompt.ExpectOpenFile(Fixture("broken-second-of-three.mx2"))
        .ExpectProgress()
        .ExpectReport("2 recipes were imported from broken-second-of-three.mx2.");
    CImportCommands(context).OnImportMasterCookXml();
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 2);
    // Fatal, because the next line follows the pointer.
    ASSERT_NE(prompt.LastReport(), nullptr);
    EXPECT_EQ(prompt.LastReport()->lines,
              (std::vector<wxString>{"Could not read the recipe Second.  Not added."}));
    EXPECT_EQ(hooks.CallsStartingWith("ImportComplete").size(), 1u) << "the list refilled once";
    EXPECT_TRUE(hooks.CallsStartingWith("ShowAllByRecency").empty());

    // The same file again: the box holds recipes, the advice comes, and each is a duplicate.
    prompt.ExpectMessage(CUserPrompt::Answer::No, "We strongly recommend")
        .ExpectMessage(CUserPrompt::Answer::Cancel, "Would you like to import");
    // With true a second question follows the advice. Cancel there ends the call with -1 before
    // any progress is shown, so no progress is scripted.
    EXPECT_EQ(CImportCommands(context).ImportMasterCookXml(Fixture("three-edges.mx2"), true), -1);
    prompt.VerifyAllMet();
    prompt.ExpectMessage(CUserPrompt::Answer::No, "We strongly recommend").ExpectProgress().ExpectReport();
    // With false only the advice is asked, and No lets the import go on. The result is 1 although
    // both recipes are refused as duplicates; the unchanged count below shows that nothing was
    // added.
    EXPECT_EQ(CImportCommands(context).ImportMasterCookXml(Fixture("broken-second-of-three.mx2"), false), 1);
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 2);
    EXPECT_TRUE(prompt.LastReport()->lines.at(0).StartsWith("Duplicate found: First"));

    // No file is chosen. Nothing else is scripted, so the command has to end quietly after the
    // file question.
    prompt.ExpectOpenFile(std::nullopt);
    CImportCommands(context).OnImportMasterCookXml();
    prompt.VerifyAllMet();
}

// While it lives, a toolkit assertion fails the running test; the handler before it comes back
// however the test ends.
struct CAssertionsFail
{
    // Static, so that it can serve as a plain function pointer for the toolkit. ADD_FAILURE marks
    // the test as failed but lets it run on, so later assertions are reported as well.
    static void Fail(const wxString&, int, const wxString& function, const wxString&, const wxString& message)
    {
        ADD_FAILURE() << "wx assertion in " << function.utf8_string() << ": " << message.utf8_string();
    }
    // Installing the handler returns the one it replaces, so this one initializer both swaps and
    // remembers. The destructor puts the old one back.
    const wxAssertHandler_t previous = wxSetAssertHandler(&Fail);
    ~CAssertionsFail() { wxSetAssertHandler(previous); }
};

// One bad code unit of a UTF-16 file costs that character alone: the file's three recipes import,
// the unit read as U+FFFD, and no toolkit assertion fires on the way, in either byte order and
// wherever the bad unit stands.
TEST(CopiesAreWhole, AUtf16FileWithALoneSurrogateImportsItsThreeRecipes)
{
    std::string littleEndian;
    ASSERT_TRUE(panlark::ReadWholeFileBytes(Fixture("utf16-lone-surrogate.mx2"), littleEndian));
    // The same file with its bytes of each unit swapped, its mark too.
    std::string bigEndian = littleEndian;
    // The bound i + 1 keeps the swap inside the string; if the length were odd, the last byte
    // would stay where it is.
    for (size_t i = 0; i + 1 < bigEndian.size(); i += 2)
        std::swap(bigEndian[i], bigEndian[i + 1]);
    // A high surrogate as the file's last unit, and an odd byte after it.
    const std::string cutShort = littleEndian + std::string("\x3D\xD8\x41", 3);
    struct Case
    {
        const char* caption;
        // A reference, so the three strings above must outlive the table; they do, being locals
        // declared before it.
        const std::string& bytes;
    };
    // The third case ends in the bytes 3D D8 41: in little-endian order the unit D83D, a high
    // surrogate with no partner, then half a unit. The same three titles are expected of it, so
    // the broken tail must not cost the last recipe.
    const Case cases[] = {
        {"little-endian", littleEndian}, {"big-endian", bigEndian}, {"a half unit at the end", cutShort}};

    // Declared before the scene and so destroyed after it: assertions raised while the scene is
    // set up or taken down count too.
    const CAssertionsFail assertionsFail;
    panlark::test::CImportScene scene;
    int boxes = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.caption);
        // The counter is raised here and used again for the box's name on the next line, so each
        // case gets its own file and box. In a shared box the second case's recipes would be
        // duplicates of the first's.
        const wxString file = scene.temp.Write(wxString::Format("surrogate%d.mx2", ++boxes), c.bytes);
        ASSERT_TRUE(scene.OpenNewBox(wxString::Format("Surrogate%d", boxes)));
        scene.prompt.ExpectProgress().ExpectReport("3 recipes were imported");
        EXPECT_EQ(CImportCommands(scene.context).ImportMasterCookXml(file, false), 1);
        scene.prompt.VerifyAllMet();
        EXPECT_EQ(scene.Titles(), wxString::FromUTF8("Apple Pie|Sweet \uFFFD Potatoes|Café Latte"));
        // The inner SELECT puts the lines in the order of their ids before they are joined;
        // group_concat alone promises no order.
        EXPECT_EQ(scene.context.RecipeBox().GetScalarString(
                      "SELECT group_concat(Name, '|') FROM (SELECT Name FROM IngredientLines ORDER BY "
                      "IngredientLinesID)"),
                  "apples|sweet potatoes|milk");
    }
}

// The import returns 1 for each of these files, just as it does after a successful import, so the
// result cannot tell them apart. The scripted messages and the empty box do. The messages must
// come in the order listed, each answered with Ok.
TEST_F(MasterCookXml, FilesThatAreNoRecipesSaySo)
{
    struct Case
    {
        const char* file;
        std::vector<const char*> messages;
    };
    const Case cases[] = {
        {"not-xml.mx2",
         {"This file does not appear to be a valid MX2 file.", "Sorry, could not read MX2 Recipe File."}},
        {"no-mx2-root.mx2", {"Sorry, could not read MX2 Recipe File."}},
        {"missing.mx2", {"Failed to open"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        prompt.ExpectProgress();
        for (const char* message : c.messages)
            prompt.ExpectMessage(CUserPrompt::Answer::Ok, message);
        EXPECT_EQ(CImportCommands(context).ImportMasterCookXml(Fixture(c.file), false), 1);
        prompt.VerifyAllMet();
        EXPECT_EQ(context.RecipeBox().CountRecipes(), 0);
    }
}

} // namespace

} // namespace master_cook_xml_test
