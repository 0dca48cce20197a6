/*
 * Drives the import of a recipe from a web page's text and checks the outcome by its traces: rows
 * in the open box, the current recipe, recorded hook calls, shown prompts and the ImportedRec
 * counter. The import tests wrap an XML document in begin and end marks, script the prompts they
 * expect, call ImportRecipeFromPage and then compare. Prompts have to be scripted before the call
 * that raises them, and VerifyAllMet at the end catches those that did not come up. The site
 * address points at a local HTTP server, so a picture request can be answered and counted within
 * the test.
 */
#include "core/exchange/WebPageImport.h"

#include "core/exchange/ImportFixture.h"
#include "core/files/TextFiles.h"
#include "core/view/RecipePageTestSupport.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

namespace web_page_import_test
{

namespace
{

using panlark::ImportRecipeFromPage;
using panlark::WebImportOutcome;
using panlark::test::CHttpReply;
using panlark::test::CTestHttpServer;

// The open box, empty; the site at the test server; pages carry the sample recipe.
class WebPageImport : public panlark::test::ImportFixture
{
protected:
    WebPageImport()
    {
        context.Settings().SiteBase = site.BaseUrl();
        context.Settings().SoundsUI = true;
        // A start other than zero lets the tests tell "raised by one" (4) from "left alone" (3)
        // and from "reset".
        context.Settings().ImportedRec = 3;
    }

    // The default marks open and close an HTML comment, so the document travels in the page
    // without being displayed. Tests pass other marks to vary their letter case.
    static wxString Page(const wxString& document, const wxString& begin = "<!--@ZVBEGIN--",
                         const wxString& end = "@ZVEND-->")
    {
        return "<html><body><h1>Roast chicken</h1>" + begin + document + end +
               "<p>Rate it!</p></body></html>";
    }
    static wxString Document() { return panlark::test::SampleRecipe().ToXml(); }
    int RecipeCount() { return context.RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes"); }

    CTestHttpServer site;
};

TEST_F(WebPageImport, APageRecipeBecomesTheCurrentRecipeAloneInTheList)
{
    // The marks in lower case, as some pages write them.
    prompt.ExpectProgress();
    EXPECT_EQ(ImportRecipeFromPage(context, Page(Document(), "<!--@zvbegin--", "@zvend-->")),
              WebImportOutcome::Imported);

    // An assertion, because the id query below is meaningful only with exactly one row.
    ASSERT_EQ(RecipeCount(), 1);
    const int id = context.RecipeBox().GetScalarInt("SELECT RecipeID FROM Recipes");
    const CRecipe& current = context.CurrentRecipe();
    EXPECT_EQ(current.RecipeID, id);
    EXPECT_EQ(current.Title, "Lemon Herb Roast Chicken");
    EXPECT_EQ(current.Ingredients.GetCount(), panlark::test::SampleRecipe().Ingredients.GetCount());
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipeAloneInResults"),
              std::vector<wxString>{wxString::Format("ShowRecipeAloneInResults %d", id)});
    EXPECT_EQ(hooks.CallsStartingWith("PlaySound"), std::vector<wxString>{"PlaySound SOUNDIMPORTFROMWEB"});
    // The recipe is displayed last, after the result list and the sound.
    EXPECT_EQ(hooks.calls.back(), "ShowRecipe");
    EXPECT_EQ(context.Settings().ImportedRec, 4);
    // The document is kept in the private temporary folder, in the page's letter case.
    EXPECT_EQ(panlark::test::ReadBytes(
                  panlark::JoinPath(panlark::GetPrivateTempFolder(), panlark::kPageImportFile)),
              Document().utf8_string());
    prompt.VerifyAllMet();
}

TEST_F(WebPageImport, APageWithoutBothMarksChangesNothing)
{
    // The first page has an end mark but no begin mark. The second has both in the wrong order, so
    // the end mark counts only when it follows the begin mark.
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"<html><body>" + Document() + "@ZVEND--></body></html>", "Recipe not in Panlark format."},
        {"<html><body>@ZVEND--><!--@ZVBEGIN--" + Document() + "</body></html>",
         "Recipe not in Panlark format:  No end tag."},
    };
    for (const auto& [page, message] : cases)
    {
        prompt.ExpectMessage(CUserPrompt::Answer::Ok, message);
        ImportRecipeFromPage(context, page);
        EXPECT_EQ(prompt.AllShown().back().text, message);
    }
    EXPECT_EQ(RecipeCount(), 0);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(context.Settings().ImportedRec, 3);
    prompt.VerifyAllMet();
}

// A page too large to read is known by its head: one whose head holds the begin mark (any case,
// the end mark cut off or not) cannot be imported and the note says so; any other says nothing.
TEST_F(WebPageImport, ALargePageWithARecipeIsNotedBesideImport)
{
    const wxString note = "This page is too large to import: larger than 16 MB.";
    const std::pair<wxString, wxString> cases[] = {
        {Page(Document()), note},
        {"<html><body><!--@zvbegin--<RECIPE><TITLE>Cut off", note},
        {"<html><body><h1>Kitchen news</h1>", ""},
        {"<html><body><!--@ZVLOCAL-->", ""},
    };
    // The limit is given in bytes: 16 << 20 is 16777216, which the note prints as 16 MB.
    for (const auto& [head, expected] : cases)
        EXPECT_EQ(panlark::LargePageImportNote(head, 16 << 20), expected) << head;
}

TEST_F(WebPageImport, ARecipeTheBoxHoldsIsShownInstead)
{
    // The box holds the recipe (its title in another letter case) and a later one.
    CRecipe held = panlark::test::SampleRecipe();
    held.Title = "LEMON HERB roast chicken";
    ASSERT_EQ(held.SaveNew(context.RecipeBox()), 0);
    // This recipe gets the higher id, so an import that simply showed the newest row would fail
    // the checks below.
    CRecipe later = panlark::test::SampleRecipe();
    later.Title = "Apple Pie";
    ASSERT_EQ(later.SaveNew(context.RecipeBox()), 0);
    ASSERT_GT(later.RecipeID, held.RecipeID);

    prompt.ExpectProgress();
    EXPECT_EQ(ImportRecipeFromPage(context, Page(Document())), WebImportOutcome::Duplicate);
    EXPECT_EQ(RecipeCount(), 2);
    EXPECT_EQ(context.CurrentRecipe().RecipeID, held.RecipeID);
    EXPECT_EQ(hooks.CallsStartingWith("ShowRecipeAloneInResults"),
              std::vector<wxString>{wxString::Format("ShowRecipeAloneInResults %d", held.RecipeID)});
    // The message carries the title as the page spells it, not the upper-case form held in the
    // box.
    EXPECT_EQ(prompt.ProgressMessages(),
              std::vector<wxString>{"Duplicate found: Lemon Herb Roast Chicken.  Not added."});
    EXPECT_TRUE(hooks.CallsStartingWith("PlaySound").empty());
    EXPECT_EQ(context.Settings().ImportedRec, 3);
    prompt.VerifyAllMet();
}

TEST_F(WebPageImport, AnUnreadableDocumentStoresNothing)
{
    prompt.ExpectProgress().ExpectMessage(CUserPrompt::Answer::Ok, "Could not read Panlark Recipe.");
    // Both marks are present, so the import gets as far as the progress display; it then fails on
    // XML whose INSTRUCTIONS and RECIPE elements are not closed.
    EXPECT_EQ(ImportRecipeFromPage(context, Page("<RECIPE><TITLE>Half a recipe</TITLE><INSTRUCTIONS>")),
              WebImportOutcome::Unreadable);
    EXPECT_EQ(RecipeCount(), 0);
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(context.Settings().ImportedRec, 3);
    prompt.VerifyAllMet();
}

TEST_F(WebPageImport, APictureTheSiteCannotSendLeavesNone)
{
    site.Serve("/img/404.jpg", CHttpReply::Status(404));
    wxString document = Document();
    // The picture address goes in just before the closing tag, which keeps the document well
    // formed.
    document.Replace("</RECIPE>",
                     "<PRIMARYIMAGEURL>" + site.BaseUrl() + "/img/404.jpg</PRIMARYIMAGEURL>\r\n</RECIPE>");
    prompt.ExpectProgress();
    EXPECT_EQ(ImportRecipeFromPage(context, Page(document)), WebImportOutcome::Imported);
    // One request shows that the picture was really asked for, and that a 404 is not retried. The
    // recipe still counts as imported.
    EXPECT_EQ(site.RequestsFor("/img/404.jpg").size(), 1u);
    // The name has to be empty both in memory and in the stored row; otherwise the recipe would
    // point to a picture that was not received.
    EXPECT_EQ(context.CurrentRecipe().PictureFile1, "");
    EXPECT_EQ(context.RecipeBox().GetScalarString("SELECT PictureFile1 FROM Recipes"), "");
    prompt.VerifyAllMet();
}

} // namespace

} // namespace web_page_import_test
