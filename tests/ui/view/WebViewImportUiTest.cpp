/*
 * Drives the browser tab of a started main window against a local HTTP server, following a recipe
 * from a served page into the open recipe box. Each test registers its replies at the server
 * first, then navigates and checks the Import button, the note beside it or the box. Loading goes
 * on while events are handled, so the outcome of a page is awaited with WaitFor and not read right
 * after Navigate.
 */
#include "core/view/RecipePageTestSupport.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "ui/controls/ButtonST.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/StartedMainWindow.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/stattext.h>

namespace web_view_import_ui_test
{

namespace
{

using panlark::test::CHttpReply;
using panlark::test::CTestHttpServer;
using panlark::test::WaitFor;

// The started main window, its recipe web site at the test server.
class WebView : public panlark::test::CStartedMainWindowTest
{
protected:
    // Members are constructed before this body runs, so the server can already give its address
    // here although it is declared further down.
    WebView() { Context().Settings().SiteBase = site.BaseUrl(); }

    CTestHttpServer site;
};

TEST_F(WebView, ImportButtonImportsTheSitesRecipe)
{
    const std::string jpeg = panlark::test::JpegBytes(40, 30, wxColour(90, 160, 60));
    wxString document = panlark::test::SampleRecipe().ToXml();
    // The picture's address has to stand inside the recipe element, so it is put in just before
    // the closing tag.
    document.Replace("</RECIPE>",
                     "<PRIMARYIMAGEURL>" + site.BaseUrl() + "/img/123.jpg</PRIMARYIMAGEURL>\r\n</RECIPE>");
    site.Serve("/recipe/123",
               CHttpReply::Html(("<html><body><h1>Lemon Herb Roast Chicken</h1><!--@ZVBEGIN--" + document +
                                 "@ZVEND--></body></html>")
                                    .utf8_string()));
    site.Serve("/img/123.jpg", CHttpReply::Bytes(jpeg, "image/jpeg"));
    // The box may already hold recipes, so the test later compares against this count plus one and
    // not against a fixed number.
    const int before = Context().RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes");

    CTabWebView* view = frame->GetWebView();
    ASSERT_TRUE(view->Navigate(site.BaseUrl() + "/recipe/123"));
    ASSERT_TRUE(WaitFor([&] { return view->GetImportButton()->IsShown(); })) << Source();
    // The expectation must be in place before the click, because ProcessWindowEvent runs the
    // button's handler before it returns.
    prompt.ExpectProgress();
    wxCommandEvent click(wxEVT_BUTTON, view->GetImportButton()->GetId());
    click.SetEventObject(view->GetImportButton());
    view->GetImportButton()->ProcessWindowEvent(click);

    const CRecipe& current = Context().CurrentRecipe();
    EXPECT_EQ(current.Title, "Lemon Herb Roast Chicken");
    EXPECT_EQ(Context().RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes"), before + 1);
    CDBResultCtrl* list = frame->GetResultsTabPage()->GetList();
    ASSERT_EQ(list->RowCount(), 1);
    EXPECT_EQ(list->RecipeIdOfRow(0), current.RecipeID);
    EXPECT_EQ(list->FirstSelectedRow(), 0);
    ASSERT_FALSE(current.PictureFile1.empty());
    // The stored picture must equal the served one byte for byte, so an import that encoded it
    // again would fail here.
    EXPECT_EQ(panlark::test::ReadBytes(
                  panlark::JoinPath(Context().RecipeBox().GetPicturesFolder(), current.PictureFile1)),
              jpeg);
    EXPECT_EQ(Context().RecipeBox().GetScalarString("SELECT PictureFile1 FROM Recipes WHERE RecipeID = ?",
                                                    {current.RecipeID}),
              current.PictureFile1);
    panlark::test::RunEventLoop(1500);
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/web-import.png");
    prompt.VerifyAllMet();
}

// A page larger than a document may be is not read whole, and its recipe cannot be imported:
// Import! stays off, and the note beside it says why when the page's head carries a recipe. A
// large page without one says nothing, and a page that can be imported clears the note. Served
// with its size, and written with none.
TEST_F(WebView, APageLargerThanADocumentSaysSoBesideImport)
{
    panlark::CReadLimits limits;
    limits.documentBytes = 64 * 1024;
    Context().SetReadLimits(limits);
    const wxString recipe = "<!--@ZVBEGIN--" + panlark::test::SampleRecipe().ToXml() + "@ZVEND-->";
    // The filler alone has 102400 characters against a limit of 65536 bytes, so each page that
    // contains it is over the limit. In the large page it follows the recipe, which therefore
    // stands near the start.
    const wxString filler = "<p>" + wxString('x', 100 * 1024) + "</p>";
    const wxString large =
        "<html><body><h1>Lemon Herb Roast Chicken</h1>" + recipe + filler + "</body></html>";
    const wxString plain = "<html><body><h1>Kitchen news</h1>" + filler + "</body></html>";
    site.Serve("/recipe/large", CHttpReply::Html(large.utf8_string()));
    site.Serve("/news", CHttpReply::Html(plain.utf8_string()));
    site.Serve("/recipe/small", CHttpReply::Html(("<html><body>" + recipe + "</body></html>").utf8_string()));
    CTabWebView* view = frame->GetWebView();
    wxStaticText* note = view->GetImportNote();
    const auto loaded = [&](const wxString& address)
    { return WaitFor([&] { return view->GetHtmlCtrl()->GetLoadedAddress() == address; }); };
    // A failed ASSERT_TRUE returns from this lambda only, and the calling test goes on. The lambda
    // must return void for that macro to compile.
    const auto noteShown = [&]
    {
        ASSERT_TRUE(WaitFor([&] { return note->IsShown(); })) << Source();
        EXPECT_EQ(note->GetLabel(), "This page is too large to import: larger than 64 KB.");
        EXPECT_FALSE(view->GetImportButton()->IsShown());
        EXPECT_FALSE(view->GetRateButton()->IsShown());
    };

    ASSERT_TRUE(view->Navigate(site.BaseUrl() + "/recipe/large"));
    noteShown();
    panlark::test::RunEventLoop(500);
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/web-import-too-large.png");

    ASSERT_TRUE(view->Navigate(site.BaseUrl() + "/news"));
    ASSERT_TRUE(loaded(site.BaseUrl() + "/news"));
    // No event tells that a note will stay hidden, so the loop runs a while longer after the load
    // before its absence is checked.
    panlark::test::RunEventLoop(500);
    EXPECT_FALSE(note->IsShown());
    EXPECT_FALSE(view->GetImportButton()->IsShown());

    // The news page has just left the note hidden, so noteShown cannot pass here on a note left
    // over from the first large page.
    ASSERT_TRUE(view->GetHtmlCtrl()->WriteHtml(large));
    noteShown();

    // The note is still showing from the written page at this point, which makes its absence below
    // proof that an importable page clears it.
    ASSERT_TRUE(view->Navigate(site.BaseUrl() + "/recipe/small"));
    ASSERT_TRUE(WaitFor([&] { return view->GetImportButton()->IsShown(); })) << Source();
    EXPECT_FALSE(note->IsShown());
    prompt.VerifyAllMet();
}

} // namespace

} // namespace web_view_import_ui_test
