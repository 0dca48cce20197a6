/*
 * Checks the View tab's dealings with the recipe web site, whose part is played by a local test
 * server. Each test sets up the server's replies, works the tab, waits for the page to show and
 * then examines the requests that arrived. The posting test follows a recipe all the way: its form
 * goes to the site, the answer carries a mark with a number, and that number ends up in the recipe
 * and in the box.
 */
#include "support/TestHttpServer.h"
#include "ui/controls/ButtonST.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/StartedMainWindow.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/webview.h>

namespace web_site_ui_test
{

namespace
{

using panlark::test::CHttpReply;
using panlark::test::CTestHttpServer;

using panlark::test::WaitFor;

// The started main window, its recipe web site at the test server.
class WebSite : public panlark::test::CStartedMainWindowTest
{
protected:
    // The base class has already initialised the window, and the member servers exist before this
    // body runs, so the address can be set here.
    WebSite() { Context().Settings().SiteBase = site.BaseUrl(); }

    static void Press(wxWindow* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    CTestHttpServer site;
    // A second server has a different address and thus counts as another origin than the site.
    CTestHttpServer elsewhere;
};

TEST_F(WebSite, OnlineHomeAndFavoritesReachTheSite)
{
    site.Serve("/recipes", CHttpReply::Html("<html><body>Recipes of the site</body></html>"));
    site.Serve("/account/login", CHttpReply::Html("<html><body>Sign in to see your favorites</body></html>"));
    Context().Settings().WOnline = true;
    const std::string home = "GET /recipes?rc=" + std::to_string(Context().Settings().RC) + " HTTP/1.1";

    Press(WebView()->GetHomeButton());
    EXPECT_TRUE(PageShows("Recipes of the site")) << Source();
    Press(WebView()->GetFavoritesButton());
    EXPECT_TRUE(PageShows("Sign in to see your favorites")) << Source();

    const std::vector<std::string> lines = site.RequestLines();
    // Searched for among all the lines, so further requests by the browser do not disturb the
    // check.
    EXPECT_NE(std::find(lines.begin(), lines.end(), home), lines.end()) << testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GET /account/login?ReturnUrl=favorites HTTP/1.1"),
              lines.end())
        << testing::PrintToString(lines);
}

TEST_F(WebSite, SearchShowsTheSearchingPageThenTheSitesAnswer)
{
    site.Serve("/recipes/search", CHttpReply::Html("<html><body>3 recipes found</body></html>"));
    WebView()->SearchOnline("O''Brien pie & chips");
    EXPECT_TRUE(PageShows("3 recipes found")) << Source();
    const auto searches = site.RequestsFor("/recipes/search");
    ASSERT_EQ(searches.size(), 1u);
    // The doubled apostrophe goes out as a single one, %27, the blanks as %20 and the ampersand as
    // %26, which would otherwise split the query. The same words are sent as any_kw and as title.
    EXPECT_EQ(searches[0].target,
              "/recipes/search?any_kw=O%27Brien%20pie%20%26%20chips&title=O%27Brien%20pie%20%26%20chips");
}

TEST_F(WebSite, AcknowledgementFromTheSiteStoresTheWebId)
{
    // The mark is an HTML comment: the page does not display it, but it can be read from the
    // source.
    const wxString mark = "<!--@CRFASSIGNUNIQUEID=4242-->";
    site.Serve(
        "/recipes/post",
        CHttpReply::Html(("<html><body>Thank you for your recipe" + mark + "</body></html>").utf8_string()));
    elsewhere.Serve("/posted",
                    CHttpReply::Html(("<html><body>Not the site" + mark + "</body></html>").utf8_string()));
    ASSERT_EQ(frame->LoadRecipe(1, Context().RecipeBox().GetDatabasePath(), false), 0);
    frame->ShowRecipe();
    CRecipe& recipe = Context().CurrentRecipe();
    // A value of zero or below means that the recipe has no web id yet, which the rest of the test
    // relies on.
    ASSERT_LE(recipe.UniqueID, 0);
    ASSERT_TRUE(Context().WindowState().m_bPostPending) << "a posting may be answered from the start";

    // A page of another origin with the mark changes nothing (the prompt fails on any message).
    ASSERT_TRUE(WebView()->Navigate(elsewhere.BaseUrl() + "/posted"));
    ASSERT_TRUE(PageShows("Not the site"));
    // The loop runs on after the page has appeared, so that a late reaction to the mark would
    // still be noticed.
    panlark::test::RunEventLoop(300);
    EXPECT_LE(recipe.UniqueID, 0);

    // The posting page, from the data folder's template, holds the recipe and its form.
    WebView()->PostRecipe();
    ASSERT_TRUE(PageShows("Post this recipe")) << Source();
    EXPECT_TRUE(Source().Contains(recipe.Title));
    panlark::test::RunEventLoop(1500); // the pictures, then a paint
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/posting-page.png");

    // Its form goes to the site, whose answer carries the web id.
    prompt.ExpectMessage(CUserPrompt::Answer::Ok,
                         "Thanks for submitting your recipe!  It is recipe number 4242");
    WebView()->GetHtmlCtrl()->GetBrowser()->RunScript("document.forms[0].submit();");
    // recipe refers to the context's current recipe, so the wait sees the id as soon as it is set
    // there.
    ASSERT_TRUE(WaitFor([&] { return recipe.UniqueID == 4242; })) << Source();
    const auto posts = site.RequestsFor("/recipes/post");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_NE(posts[0].body.find("RecipeXml="), std::string::npos) << posts[0].body;
    // Read from the database and not from the object, to show that the id was saved; the query
    // joins id and colour with a comma, giving "4242,1".
    EXPECT_EQ(Context().RecipeBox().GetScalarString(wxString::Format(
                  "SELECT UniqueID || ',' || Color FROM Recipes WHERE RecipeID = %d", recipe.RecipeID)),
              "4242,1");
    // The answer has been dealt with, so the pending flag is down and the posted flag is up.
    EXPECT_FALSE(Context().WindowState().m_bPostPending);
    EXPECT_TRUE(Context().WindowState().m_bRecipePosted);
    // Its row in the result list shows the posted recipe's card, as the box holds it.
    const CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    const int row = list.Model().FindRecipe(Context().RecipeBox().GetDatabasePath(), recipe.RecipeID);
    // The row is used as an index below, so a recipe that is not in the list has to stop the test.
    ASSERT_GE(row, 0);
    // The row's image matches the Color of 1 just read from the box.
    EXPECT_EQ(list.Model().GetImage(row), 1);
    prompt.VerifyAllMet();
}

} // namespace

} // namespace web_site_ui_test
