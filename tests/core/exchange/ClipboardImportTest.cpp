/*
 * Tests the import of pasted text, from finding a known layout to the recipe in the box.
 * FindKnownFormats sorts the text by format; DetectKnownFormat asks the user, then sends the text
 * through a file to its reader and leaves the new recipe as the current one. Text the user has
 * marked up by hand takes another way: BuildMarkedRecipe makes a recipe of the parts, and
 * ImportMarked stores one or reports a duplicate. Expectations are set on the prompt before a call
 * and checked with VerifyAllMet after it.
 */
#include "core/exchange/ClipboardImport.h"
#include "core/exchange/ImportFixture.h"
#include "core/exchange/TextImportTestSupport.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "core/settings/RecipeSite.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace clipboard_import_test
{

// The screen import: the known formats found in pasted text, and the recipe the marked parts make.
namespace
{

using panlark::KnownTextFormat;

// Adds nothing of its own and only names the suite; context, prompt and hooks come from the base.
// GoogleTest makes a new fixture for each test, while the loops inside one test share theirs.
class ClipboardImport : public panlark::test::ImportFixture
{
};

// The header is indented by 22 spaces here and in kOlder, which is where the 22 in the expected
// texts below comes from. kMasterCook has no indent.
const wxString kOwn = "                      -= Exported from Panlark =-\nOwn Pie\n";
const wxString kOlder = "                      * Exported from Panlark *\nOld Pie\n";
const wxString kMasterCook = "*  Exported from  MasterCook  *\nMC Pie\n";

TEST_F(ClipboardImport, KnownFormatsAreFoundAndKeptApart)
{
    struct Case
    {
        const char* name;
        wxString text;
        // Listed in the order they must be returned, which is not the order in the text: the own
        // format comes first even where the MasterCook block stands before it.
        std::vector<std::pair<KnownTextFormat, wxString>> formats;
    };
    // A block begins at the first visible character of its header, so an own header's 22 spaces
    // fall to the block before it, hence kMasterCook + kOwn.Left(22). Text before the first
    // header, such as "Hi!", is dropped, and two blocks of one format are joined into a single
    // entry.
    const Case cases[] = {
        {"own", "Hi!\n" + kOwn, {{KnownTextFormat::OwnText, kOwn.Mid(22)}}},
        {"older", kOlder, {{KnownTextFormat::OlderOwnText, kOlder.Mid(22)}}},
        {"mastercook 1",
         "*  Exported from MasterCook  *\nA",
         {{KnownTextFormat::MasterCookText, "*  Exported from MasterCook  *\nA"}}},
        {"mastercook 2",
         "* Exported from MasterCook *\nA",
         {{KnownTextFormat::MasterCookText, "* Exported from MasterCook *\nA"}}},
        {"mastercook 3", kMasterCook, {{KnownTextFormat::MasterCookText, kMasterCook}}},
        {"mastercook 4",
         "* Exported from  MasterCook *\nA",
         {{KnownTextFormat::MasterCookText, "* Exported from  MasterCook *\nA"}}},
        {"own after mastercook",
         kMasterCook + kOwn,
         {{KnownTextFormat::OwnText, kOwn.Mid(22)},
          {KnownTextFormat::MasterCookText, kMasterCook + kOwn.Left(22)}}},
        {"mastercook after own",
         kOwn + kMasterCook,
         {{KnownTextFormat::OwnText, kOwn.Mid(22)}, {KnownTextFormat::MasterCookText, kMasterCook}}},
        {"two own around mastercook",
         kOwn + kMasterCook + kOwn,
         {{KnownTextFormat::OwnText, kOwn.Mid(22) + kOwn.Mid(22)},
          {KnownTextFormat::MasterCookText, kMasterCook + kOwn.Left(22)}}},
        {"none", "Just a recipe I typed.", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<panlark::CKnownFormatText> found = panlark::FindKnownFormats(c.text);
        // Has to stop the test on a mismatch, because the loop below uses the index of one list in
        // the other.
        ASSERT_EQ(found.size(), c.formats.size());
        for (size_t i = 0; i < found.size(); ++i)
        {
            EXPECT_EQ(found[i].format, c.formats[i].first);
            EXPECT_EQ(found[i].text, c.formats[i].second);
        }
    }
}

// Declining keeps the text cut at the header; accepting imports the block through the file and
// shows the box with the new recipe as the current one.
TEST_F(ClipboardImport, PastedBlockIsOfferedAndImported)
{
    CRecipe pie;
    pie.Title = "Apple Pie";
    pie.Instructions = "Bake it.";
    // The block comes from the program's own export, so the test covers the way out and back in.
    const wxString block = pie.ToClipboardText(panlark::CRecipeSite());

    wxString text = "Look at this one:\n\n" + block;
    prompt.ExpectMessage(CUserPrompt::Answer::Cancel, "Panlark(tm) format");
    EXPECT_FALSE(panlark::CClipboardImport(context).DetectKnownFormat(text));
    prompt.VerifyAllMet();
    // DetectKnownFormat changes the string it is given: the greeting and the header's indent are
    // gone even though the offer was declined. The second call below starts from this shortened
    // text.
    EXPECT_TRUE(text.StartsWith("-= Exported from Panlark =-"));
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 0);

    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Panlark(tm) format")
        .ExpectProgress()
        .ExpectReport("1 recipe");
    EXPECT_TRUE(panlark::CClipboardImport(context).DetectKnownFormat(text));
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
    EXPECT_EQ(context.CurrentRecipe().Title, "Apple Pie");
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipe").size(), 1u);
    // The block travels through this file, which must be deleted once the import is done.
    EXPECT_FALSE(wxFileName::FileExists(GetTempFilePath() + ".tmp"));
}

// Pasted text of many recipes is read a recipe at a time, as a file is: past a document's size, and
// with a recipe past a recipe's limit among them (one of 17 MB), which is refused and named while
// the recipes after it are stored.
TEST_F(ClipboardImport, PastedRecipesOfAnySizeAreReadARecipeAtATime)
{
    const auto block = [](const wxString& title, const wxString& directions)
    {
        return "                      -= Exported from Panlark =-\n\n                             " + title +
               "\n\nServing Size: 4\n\n-= Ingredients =-\n2 cups water\n\n-= Instructions =-\n" + directions +
               "\n\n\n** This recipe can be pasted into Panlark without retyping. **\n\n";
    };
    std::string directions;
    const std::string line = "Stir the pot, taste it and stir it again.\n";
    // Whole lines of 42 characters are added until 17 x 1,048,576 = 17,825,792 bytes are reached,
    // so the result runs over by less than one line.
    while (directions.size() < (std::size_t(17) << 20))
        directions += line;
    // The oversized recipe stands in the middle, so a reader that gave up on it would lose "Third
    // Soup" and fail the check of the titles.
    wxString text = block("First Soup", "Simmer it.") + block("Second Soup", directions) +
                    block("Third Soup", "Chill it.");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Panlark(tm) format")
        .ExpectProgress()
        .ExpectReport("2 recipes");
    EXPECT_TRUE(panlark::CClipboardImport(context).DetectKnownFormat(text));
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().GetScalarString(
                  "SELECT group_concat(Title, '|') FROM (SELECT Title FROM Recipes ORDER BY RecipeID)"),
              "First Soup|Third Soup");
    // Stops the test before the report is dereferenced below, in case none was shown.
    ASSERT_TRUE(prompt.LastReport());
    EXPECT_EQ(
        prompt.LastReport()->lines,
        std::vector<wxString>{"Second Soup is longer than 1 MB, the most one recipe may hold.  Not added."});
}

// The text goes to its reader through a file of the program's own: the report names the
// clipboard, where the text came from, for every known format.
TEST_F(ClipboardImport, ReportNamesTheClipboard)
{
    for (const wxString& pasted : {kOwn, kOlder, kMasterCook})
    {
        SCOPED_TRACE(pasted);
        // A copy is needed because DetectKnownFormat cuts the text it is given.
        wxString text = pasted;
        prompt.ExpectMessage(CUserPrompt::Answer::Ok).ExpectProgress().ExpectReport();
        EXPECT_TRUE(panlark::CClipboardImport(context).DetectKnownFormat(text));
        prompt.VerifyAllMet();
        ASSERT_TRUE(prompt.LastReport());
        EXPECT_EQ(prompt.LastReport()->text, "1 recipe was imported from the clipboard.");
    }
    // The three rounds share one box, and their titles differ, so none is refused as a duplicate.
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 3);
}

TEST_F(ClipboardImport, MarkedPartsMakeTheRecord)
{
    struct Case
    {
        const char* name;
        // Filled by position: title, ingredients, directions, subhead, notes, source, yield number
        // and yield unit.
        panlark::CMarkedRecipe marked;
        // An empty string stands for the 75 x's, which cannot be written as a constant here.
        const char* title;
        const char* yieldText;
        double yieldNumber;
    };
    const wxString seventyFive(75, 'x');
    // Line breaks and tabs in a title become one space. A title of 77 characters is cut to 75, and
    // a yield text to 25, which ends "Servings of a great big cake" at "bi". "1 1/2" is read as
    // 1.5.
    const Case cases[] = {
        {"lines", {"Apple\nPie", "", "", "", "", "", "2", "Dozen"}, "Apple Pie", "2 Dozen", 2.0},
        {"crlf and tab", {" Apple\r\n\tPie ", "", "", "", "", "", "", ""}, "Apple Pie", "", 0.0},
        {"75", {seventyFive + "yz", "", "", "", "", "", "1 1/2", "Servings"}, "", "1 1/2 Servings", 1.5},
        {"yield cut",
         {"T", "", "", "", "", "", "12", "Servings of a great big cake"},
         "T",
         "12 Servings of a great bi",
         12.0},
        // Past any number a yield can be: the text stays, no number.
        {"1e999", {"T", "", "", "", "", "", "1e999", "Servings"}, "T", "1e999 Servings", 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRecipe recipe = panlark::BuildMarkedRecipe(c.marked, panlark::test::ShippedMeasures());
        EXPECT_EQ(recipe.Title, *c.title ? wxString(c.title) : seventyFive);
        EXPECT_EQ(recipe.YieldText, c.yieldText);
        EXPECT_DOUBLE_EQ(recipe.YieldNumber, c.yieldNumber);
        // The unit keeps its full length even where the yield text made from it is cut.
        EXPECT_EQ(recipe.YieldUnit, c.marked.yieldUnit);
        EXPECT_EQ(recipe.RecipeID, -1);
    }

    const CRecipe full = panlark::BuildMarkedRecipe(
        {"Soup", "2 cups water\n1 tsp salt", "Boil.\nServe.", "Warming", "Good\ncold", "Me", "", ""},
        panlark::test::ShippedMeasures());
    // Breaks inside directions and notes are stored as CR LF, unlike those in a title, which turn
    // into spaces.
    EXPECT_EQ(full.Instructions, "Boil.\r\nServe.");
    EXPECT_EQ(full.Notes, "Good\r\ncold");
    EXPECT_EQ(full.SubHead, "Warming");
    EXPECT_EQ(full.Source, "Me");
    EXPECT_EQ(full.Ingredients.GetCount(), 2);
    // Only printable ASCII stays: the tab, the é and the DEL character go, while ~, the last
    // printable one, is kept.
    EXPECT_EQ(panlark::StripNonPrintable(wxString::FromUTF8("a\tb\u00e9c~\x7f")), "abc~");
}

TEST_F(ClipboardImport, MarkedDuplicateIsReported)
{
    const panlark::CMarkedRecipe marked{"Soup", "", "Boil.", "", "", "", "4", "Servings"};
    EXPECT_TRUE(panlark::CClipboardImport(context).ImportMarked(marked));
    EXPECT_EQ(context.CurrentRecipe().Title, "Soup");
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Duplicate found: Soup");
    // The same parts a second time give false and a message, and the box still holds one recipe.
    EXPECT_FALSE(panlark::CClipboardImport(context).ImportMarked(marked));
    prompt.VerifyAllMet();
    EXPECT_EQ(context.RecipeBox().CountRecipes(), 1);
}

} // namespace

} // namespace clipboard_import_test
