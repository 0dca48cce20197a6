/*
 * Publishes recipes of two boxes as a small web site in the data folder's Publish folder and
 * checks the pages, the index, the pictures and the questions asked on the way. The fixture's
 * tests add rows to box files, script the prompt's answers, run the publisher and then read the
 * written files back as text. Title and RecipeID together make a page's file name, so several
 * tests depend on which id a recipe got. One test feeds a published page to the web page import,
 * and the last checks the naming functions alone, without boxes or files.
 */
#include "core/exchange/HtmlPublishing.h"

#include "core/exchange/PublishingFixture.h"
#include "core/exchange/WebPageImport.h"
#include "core/files/HtmlText.h"
#include "core/files/TextFiles.h"
#include "core/support/NutrientTestSupport.h"
#include "core/support/RecipeFileName.h"

#include <wx/uri.h>

#include <regex>

namespace html_publishing_test
{

using panlark::CHtmlPublishing;
using panlark::CSelectedRecipe;
using panlark::JoinPath;
using Answer = CUserPrompt::Answer;

namespace
{

const wxString kNoSelection = "No recipes selected.  Please select the recipes you'd like to export in the "
                              "recipe results window.";
const wxString kNutritionQuestion = "Would you like a nutrition facts box published with these recipes?";

class HtmlPublishing : public panlark::test::CPublishingTest
{
protected:
    wxString Publish() const { return JoinPath(dataFolder, "Publish"); }
    // A failed read is reported with the file's name but the test goes on, because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    wxString Read(const wxString& name) const
    {
        wxString text;
        EXPECT_TRUE(panlark::ReadWholeFile(JoinPath(Publish(), name), text)) << name;
        return text;
    }

    // Publishes the rows, answering the nutrition question and closing the final message.
    void PublishAnswering(const std::vector<CSelectedRecipe>& rows, Answer nutrition)
    {
        // Both answers have to be scripted before PublishToHtml runs, since it asks while it works
        // and returns only when it is done.
        prompt.ExpectMessage(nutrition, kNutritionQuestion);
        prompt.ExpectMessage(Answer::Ok,
                             "Your recipes can be found in " + Publish() +
                                 "\r\n\r\nSimply FTP the "
                                 "contents of this folder and its subfolders to your website, and "
                                 "you're done!");
        CHtmlPublishing(context).PublishToHtml(rows);
        prompt.VerifyAllMet();
    }

    // Every address of a page's pictures and links that is not the web site's: each must be a
    // file of the Publish folder, named relative to it.
    void ExpectLocalAddressesResolve(const wxString& name, const wxString& page)
    {
        // An absolute address would still open on this machine but break once the folder is
        // uploaded, so neither a file: address nor the temporary folder's path may appear.
        EXPECT_EQ(page.Find("file:"), wxNOT_FOUND) << name;
        EXPECT_EQ(page.Find(temp.PathText()), wxNOT_FOUND) << name;
        const std::string text = page.utf8_string();
        // Group 1 takes a src or href value with or without quotes, group 2 the inside of
        // url("..."). SRC='images/fish.png' gives images/fish.png in group 1, the letter case
        // being ignored. The raw string needs its own delimiter because the pattern itself
        // contains a bracket followed by a quote.
        const std::regex address(R"re((?:src|href)=['"]?([^'" >]+)|url\("([^"]+)"\))re", std::regex::icase);
        int local = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), address); it != std::sregex_iterator();
             ++it)
        {
            const std::string found = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            if (found.starts_with("http://") || found.starts_with("https://"))
                continue;
            ++local;
            // Links are percent-encoded but the files on disk are not: a & in a file name stands
            // as %26 in the address and has to be turned back before the file is looked for.
            const wxString path = JoinPath(Publish(), wxURI::Unescape(wxString::FromUTF8(found)));
            EXPECT_TRUE(wxFileName::FileExists(path)) << name << " names " << found;
        }
        // Without this a page in which the pattern finds nothing would pass, as the loop would
        // check nothing.
        EXPECT_GT(local, 0) << name;
    }
};

TEST_F(HtmlPublishing, WithNoSelectionTheUserIsToldAndNothingIsWritten)
{
    prompt.ExpectMessage(Answer::Ok, kNoSelection);
    CHtmlPublishing(context).PublishToHtml({});
    prompt.VerifyAllMet();
    // A single message also means that the nutrition question was not asked.
    EXPECT_EQ(prompt.AllShown().size(), 1u);
    EXPECT_FALSE(wxFileName::Exists(Publish()));
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(HtmlPublishing, OneTitleOfTwoBoxesGivesTwoPagesAndAnIndexOfEscapedTitlesWithPicturesBeside)
{
    const wxString title = "Fish & Chips <Mom's>, v.2!";
    CRecipe first = Recipe(title);
    CRecipe second = Recipe(title);
    second.TasteRating = 3.0;
    second.PictureFile1 = "fish.png";
    ASSERT_TRUE(wxFileName::Mkdir(PicturesOf(party), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // The write takes a path relative to the temporary folder, so the absolute pictures folder is
    // made relative first.
    temp.Write(
        panlark::FromFsPath(std::filesystem::relative(panlark::ToFsPath(PicturesOf(party)), temp.Path())) +
            "/fish.png",
        "png bytes");
    // Each box numbers its own recipes. With equal titles and equal ids both pages would get one
    // file name, and the second would overwrite the first.
    Recipe("Filler").SaveNew(context.RecipeBox()); // the ids of the two differ
    const std::vector<CSelectedRecipe> rows = {Add(family, first), Add(party, second)};
    ASSERT_NE(first.RecipeID, second.RecipeID);

    PublishAnswering(rows, Answer::No);

    const wxString firstPage = panlark::PublishedPageFileName(title, first.RecipeID);
    const wxString secondPage = panlark::PublishedPageFileName(title, second.RecipeID);
    // Spaces, the apostrophe, the comma, the dot and the exclamation mark each become an
    // underscore, the angle brackets go and the & stays. The last underscore before the id is the
    // separator, hence two in a row after v_2.
    EXPECT_EQ(firstPage, wxString::Format("Fish_&_Chips_Mom_s__v_2__%d.htm", first.RecipeID));
    EXPECT_EQ(FilesIn(Publish()), (std::set<wxString>{firstPage, secondPage, "recipe_index.htm"}));
    // The last row's box stays open.
    EXPECT_EQ(context.RecipeBox().GetDatabasePath(), party);

    const wxString escaped = "Fish &amp; Chips &lt;Mom&#39;s&gt;, v.2!";
    const wxString index = Read("recipe_index.htm");
    // The same title is escaped in two ways, percent-encoded within the address and as HTML
    // entities in the visible text. The entries follow the order of the rows.
    EXPECT_NE(index.Find("<UL><LI><a href='" + panlark::PercentEncode(firstPage, "") + "'>" + escaped +
                         "</A></LI><LI><a href='" + panlark::PercentEncode(secondPage, "") + "'>" + escaped +
                         "</A></LI></UL>"),
              wxNOT_FOUND)
        << index;
    EXPECT_EQ(index.Find("@ZV_RECIPE_TOC@"), wxNOT_FOUND);
    EXPECT_EQ(hooks.CallsStartingWith("OpenInUserBrowser"),
              std::vector<wxString>{"OpenInUserBrowser " +
                                    panlark::FileUrl(JoinPath(Publish(), "recipe_index.htm"))});

    // The stars, the theme's ornament and the recipe's picture lie where the pages name them.
    const wxString images = JoinPath(Publish(), "images");
    EXPECT_EQ(panlark::test::ReadBytes(JoinPath(images, "fish.png")), "png bytes");
    for (const char* name : {"star3.gif", "star4.gif", "recipefrompanlark.gif", "theme0-sprig.gif"})
        EXPECT_TRUE(wxFileName::FileExists(JoinPath(images, name))) << name;
    const wxString secondText = Read(secondPage);
    EXPECT_NE(secondText.Find("SRC='images/fish.png'"), wxNOT_FOUND);
    EXPECT_NE(secondText.Find("images/star3.gif"), wxNOT_FOUND);
    for (const wxString& name : {firstPage, secondPage, wxString("recipe_index.htm")})
        ExpectLocalAddressesResolve(name, Read(name));
}

// Title and id stay the same over three runs, so each run writes to the same page name.
TEST_F(HtmlPublishing, PublishingAgainReplacesThePagesAndNoLeavesOutTheFactsBox)
{
    CRecipe recipe = Recipe("Plain Bread");
    const std::vector<CSelectedRecipe> rows = {Add(family, recipe)};
    const wxString page = panlark::PublishedPageFileName("Plain Bread", recipe.RecipeID);

    // Nothing linked: the sentence the View tab shows, no label of zeros.
    PublishAnswering(rows, Answer::Yes);
    const wxString unlinked = Read(page);
    EXPECT_EQ(unlinked.Find("<div class=\"nutrition-facts\">"), wxNOT_FOUND) << unlinked;
    EXPECT_NE(unlinked.Find("(No nutrition information defined for this recipe.)"), wxNOT_FOUND);

    panlark::test::InsertFood(context.Support(), 1, "Wheat flour", {{"Energ_Kcal", 364}});
    CIngredientCollection lines;
    ASSERT_EQ(context.RecipeBox().LoadIngredientLines(recipe.RecipeID, lines), 2);
    // One linked line out of two is enough for the facts box to appear.
    ASSERT_EQ(lines[0].SaveNutrientLink(context.RecipeBox(), 1, 250.0), 0);
    PublishAnswering(rows, Answer::Yes);
    const wxString withFacts = Read(page);
    EXPECT_NE(withFacts.Find("<div class=\"nutrition-facts\">"), wxNOT_FOUND) << withFacts;

    // The title is set to what it was, which keeps the page's name, while the new cuisine tells a
    // rewritten page from one left over. The result 1 shows that the box holds this recipe alone.
    ASSERT_EQ(context.RecipeBox().Execute("UPDATE Recipes SET Title = 'Plain Bread', Cuisine = 'Farmhouse'"),
              1);
    PublishAnswering(rows, Answer::No);
    const wxString without = Read(page);
    EXPECT_EQ(without.Find("<div class=\"nutrition-facts\">"), wxNOT_FOUND);
    EXPECT_NE(without.Find("Farmhouse"), wxNOT_FOUND);
    EXPECT_EQ(FilesIn(Publish()), (std::set<wxString>{page, "recipe_index.htm"}));
    const wxString index = Read("recipe_index.htm");
    // First and last entry at the same place mean that publishing again added no second one.
    EXPECT_EQ(index.Find("<LI>"), index.rfind("<LI>"));
}

TEST_F(HtmlPublishing, APublishedPageReadBackByTheWebPageImportGivesTheSameRecipe)
{
    // Quotes, an apostrophe and a double hyphen can have a meaning in HTML, so they must survive
    // being written into the page and read back.
    CRecipe recipe = Recipe("Grandma's \"Best\" Stew: 2 pots");
    recipe.Notes = "Keeps for -- three days.";
    recipe.Categories.Add("@Favorite");
    const std::vector<CSelectedRecipe> rows = {Add(family, recipe)};
    PublishAnswering(rows, Answer::No);
    const wxString page = Read(panlark::PublishedPageFileName(recipe.Title, recipe.RecipeID));

    // The page is already in memory, so the recipe can go. Left in the box, it could meet the
    // import as a duplicate.
    ASSERT_EQ(context.RecipeBox().Execute("DELETE FROM Recipes"), 1);
    prompt.ExpectProgress();
    EXPECT_EQ(panlark::ImportRecipeFromPage(context, page), panlark::WebImportOutcome::Imported);
    prompt.VerifyAllMet();

    const CRecipe& back = context.CurrentRecipe();
    EXPECT_EQ(back.Title, recipe.Title);
    EXPECT_EQ(back.Instructions, recipe.Instructions);
    EXPECT_EQ(back.Notes, recipe.Notes);
    EXPECT_EQ(back.Cuisine, recipe.Cuisine);
    EXPECT_DOUBLE_EQ(back.YieldNumber, recipe.YieldNumber);
    EXPECT_DOUBLE_EQ(back.TasteRating, recipe.TasteRating);
    // The loop below indexes both collections, so unequal counts must stop the test here.
    ASSERT_EQ(back.Ingredients.GetCount(), recipe.Ingredients.GetCount());
    for (int i = 0; i < recipe.Ingredients.GetCount(); ++i)
    {
        EXPECT_EQ(back.Ingredients[i].Name, recipe.Ingredients[i].Name);
        EXPECT_EQ(back.Ingredients[i].Measure, recipe.Ingredients[i].Measure);
        EXPECT_DOUBLE_EQ(back.Ingredients[i].DblQty, recipe.Ingredients[i].DblQty);
    }
    EXPECT_EQ(back.Categories.Names(), recipe.Categories.Names());
}

TEST(HtmlPublishingNames, PageNamesKeepTheTitleAndIdAndStayPlainNames)
{
    struct Case
    {
        const char* title;
        long id;
        wxString expected;
    };
    // In the second case the quotes go while the colon, the space and the asterisk become
    // underscores. In "../.." five characters become five underscores and the separator makes six,
    // so no path to a parent folder is left. An empty title falls back to Recipe.
    const Case cases[] = {
        {"Aunt Mae's Pie, v.2!", 17, "Aunt_Mae_s_Pie__v_2__17.htm"},
        {"Say \"Cheese\": 3*2", 5, "Say_Cheese__3_2_5.htm"},
        // Characters the replacements leave go as a recipe file's name has them go.
        {"a\\b?<c>|d", 1, "a-bcd_1.htm"},
        {"../..", 2, "______2.htm"},
        {"", 3, "Recipe_3.htm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panlark::PublishedPageFileName(wxString::FromUTF8(c.title), c.id), c.expected) << c.title;
    // This function keeps the apostrophe, which a page's name turns into an underscore.
    EXPECT_EQ(MakeFileNameFromTitle("A b/c.d!e,f'g"), "A_b_c_d_e_f'g");

    // However long the title, the id stays.
    const wxString name = panlark::PublishedPageFileName(wxString(wxUniChar('x'), 500), 42);
    EXPECT_TRUE(name.EndsWith("_42.htm"));
    // The 7 is the length of "_42.htm": only the title part is cut to the limit.
    EXPECT_LE(name.length(), panlark::kMaxRecipeFileTitle + 7);
}

} // namespace

} // namespace html_publishing_test
