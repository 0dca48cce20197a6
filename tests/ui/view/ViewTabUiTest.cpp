#include "core/controls/BrowserRules.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/recipebox/BoxSchema.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/view/StartedMainWindow.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/webview.h>

namespace view_tab_ui_test
{

using panlark::JoinPath;

namespace
{

using panlark::test::WaitFor;

// The started main window with a fixture box beside the first box.
class ViewTab : public panlark::test::CStartedMainWindowTest
{
protected:
    ViewTab()
    {
        firstBox = Context().RecipeBox().GetDatabasePath();
        fixtureBox = MakeFixtureBox();
    }

    wxString MakeFixtureBox()
    {
        const wxString path =
            JoinPath(JoinPath(Context().Settings().GetRecipeBoxFolder(), "fixture"), "fixture.crb");
        EXPECT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        // Tests run one after another in one program find the last one's box.
        if (wxFileExists(path))
            wxRemoveFile(path);
        wxString error;
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(path, &error)) << error;
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        struct Fixture
        {
            const char* title;
            double yield;
        };
        for (const Fixture& fixture :
             {Fixture{"Fixture Plum Tart", 8.0}, Fixture{"Fixture Yieldless Broth", 0.0}})
        {
            CRecipe recipe;
            recipe.Title = fixture.title;
            recipe.YieldNumber = fixture.yield;
            recipe.YieldUnit = "servings";
            recipe.Cuisine = "French";
            recipe.Instructions = "Bake until golden.";
            recipe.Ingredients.AddLine(false, "", "c", "flour", "sifted", 2.0, 0, 0.0, -1, false);
            recipe.Ingredients.AddLine(false, "", "", "plums", "", 6.0, 0, 0.0, -1, false);
            recipe.Categories.Add("Low Fat");
            EXPECT_EQ(recipe.SaveNew(box), 0);
        }
        CRecipe nameless;
        nameless.Title = "Fixture Mystery Stew";
        nameless.Instructions = "Stir.";
        nameless.Ingredients.AddLine(false, "", "c", "", "", 1.0, 0, 0.0, -1, false);
        EXPECT_EQ(nameless.SaveNew(box), 0);
        return path;
    }

    wxString firstBox;
    wxString fixtureBox;
};

TEST_F(ViewTab, ShowsSelectedRecipe)
{
    ASSERT_TRUE(frame->IsInitDone());
    ASSERT_EQ(frame->GetRecipeTabs()->GetSelection(), CLarderonDlg::TabView);

    // A recipe of the fixture box: the box opens with the notice, and the View tab renders it.
    ASSERT_EQ(frame->LoadRecipe(1, fixtureBox, true), 0);
    frame->ShowRecipe();
    EXPECT_EQ(Context().RecipeBox().GetDatabasePath(), fixtureBox);
    EXPECT_EQ(frame->GetInfoTip().GetText(), "Changing to recipe box " + fixtureBox);
    ASSERT_TRUE(PageShows("Fixture Plum Tart")) << Source();
    EXPECT_EQ(WebView()->GetPageKind(), 1);
    EXPECT_TRUE(WaitFor([&] { return WebView()->GetRateButton()->IsShown(); }))
        << "a rendered recipe can be rated";
    EXPECT_FALSE(WebView()->GetImportButton()->IsShown());
    const wxString shown = WebView()->GetHtmlCtrl()->GetBrowser()->GetCurrentURL();
    EXPECT_TRUE(panlark::IsProgramPageAddress(shown, {panlark::GetPrivateTempFolder()})) << shown;
    panlark::test::RunEventLoop(1000); // the pictures, then a paint
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/view-tab.png");

    // A recipe whose yield is 0 shows all the same.
    ASSERT_EQ(frame->LoadRecipe(2, fixtureBox, true), 0);
    frame->ShowRecipe();
    EXPECT_TRUE(PageShows("Fixture Yieldless Broth")) << Source();

    // Loaded while another tab is shown, the recipe is rendered when the View tab comes back.
    frame->ShowRecipeTab(CLarderonDlg::TabNotes);
    ASSERT_EQ(frame->LoadRecipe(1, fixtureBox, false), 0);
    frame->ShowRecipe();
    EXPECT_TRUE(WebView()->m_bStale);
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    EXPECT_FALSE(WebView()->m_bStale);
    EXPECT_TRUE(PageShows("Fixture Plum Tart")) << Source();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Recipe Box: " + fixtureBox + " (3 recipes)");
    EXPECT_EQ(frame->GetInfoTip().GetText(), "Changing to recipe box " + fixtureBox) << "no other tip since";

    // An ingredient line without a name is pointed out, unless the user switched that off.
    ASSERT_EQ(frame->LoadRecipe(3, fixtureBox, false), 0);
    frame->ShowRecipe();
    EXPECT_TRUE(
        frame->GetInfoTip().GetText().StartsWith("One or more of the ingredient lines\nin this recipe"));
    ASSERT_EQ(frame->LoadRecipe(1, firstBox, true), 0);
    EXPECT_EQ(frame->GetInfoTip().GetText(), "Changing to recipe box " + firstBox);
    Context().Settings().RecipeFormatWarn = true;
    ASSERT_EQ(frame->LoadRecipe(3, fixtureBox, false), 0);
    frame->ShowRecipe();
    EXPECT_TRUE(PageShows("Fixture Mystery Stew")) << Source();
    EXPECT_EQ(frame->GetInfoTip().GetText(), "Changing to recipe box " + firstBox);
}

TEST_F(ViewTab, LinksActOnTheProgramsOwnPagesOnly)
{
    ASSERT_EQ(frame->LoadRecipe(1, fixtureBox, false), 0);
    frame->ShowRecipe();
    ASSERT_TRUE(PageShows("app:FindRecipe(1)")) << Source();
    wxWebView* browser = WebView()->GetHtmlCtrl()->GetBrowser();

    // The recipe's title link lists it and opens the Edit tab.
    browser->RunScript("document.querySelector('a[href^=\"app:\"]').click();");
    EXPECT_TRUE(WaitFor([&] { return frame->GetRecipeTabs()->GetSelection() == CLarderonDlg::TabEdit; }));
    EXPECT_TRUE(Source().Contains("Fixture Plum Tart")) << "the link opened no page of its own";

    // The same link on a page from the web does nothing.
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    browser->SetPage("<html><body><a id='l' href='app:FindRecipe(1)'>Remote</a></body></html>",
                     "http://remote.example/page.htm");
    ASSERT_TRUE(PageShows("Remote"));
    EXPECT_EQ(browser->GetCurrentURL(), "http://remote.example/page.htm");
    browser->RunScript("document.getElementById('l').click();");
    panlark::test::RunEventLoop(500);
    EXPECT_EQ(frame->GetRecipeTabs()->GetSelection(), CLarderonDlg::TabView);

    // Neither does a link to another scheme or a file outside the program's folders.
    for (const char* refused :
         {"file:///etc/hostname", "ftp://example.org/", "data:text/html,<p>made up</p>"})
    {
        EXPECT_FALSE(WebView()->Navigate(refused)) << refused;
        browser->RunScript(wxString::Format("window.location.href = '%s';", refused));
        panlark::test::RunEventLoop(300);
        EXPECT_EQ(browser->GetCurrentURL(), "http://remote.example/page.htm") << refused;
    }
}

TEST_F(ViewTab, TheWelcomePageTheOfflinePageAndTheTemporaryFiles)
{
    // With no recipe, and the welcome page not taken from the web site, the local one shows.
    Context().Settings().WOnline = false;
    WebView()->ShowCurrentRecipe();
    EXPECT_TRUE(PageShows("Welcome to Panlark")) << Source();

    // The address list holds the favourite addresses, the site's recipes first.
    CComboCompletion* address = WebView()->GetAddressBox();
    ASSERT_EQ(address->GetCount(), 5u);
    EXPECT_EQ(address->GetString(0), "http://www.panlark.example/recipes");

    // An address typed without a scheme is a web address; one that cannot be loaded gives way to
    // the offline page.
    address->ChangeValue("127.0.0.1:65530");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, address->GetId());
    enter.SetEventObject(address);
    address->ProcessWindowEvent(enter);
    EXPECT_TRUE(PageShows("You do not appear to be online")) << Source();
    EXPECT_EQ(WebView()->GetPageKind(), -1);

    // Every rendering leaves a page file behind until the temporary files are cleared.
    const auto pageFiles = []
    {
        wxArrayString files;
        wxDir::GetAllFiles(panlark::GetPrivateTempFolder(), &files, "plk*", wxDIR_FILES);
        return files.size();
    };
    const size_t before = pageFiles();
    WebView()->ShowHtmlInTempFile("<html><body>one</body></html>");
    WebView()->ShowHtmlInTempFile("<html><body>two</body></html>");
    EXPECT_EQ(pageFiles(), before + 2);
    EXPECT_TRUE(PageShows("two"));
    prompt.ExpectMessage(CUserPrompt::Answer::Cancel, "This operation will clear out Panlark files");
    WebView()->ClearTempFiles(false);
    EXPECT_EQ(pageFiles(), before + 2);
    WebView()->ClearTempFiles(true);
    EXPECT_EQ(pageFiles(), 0u);
}

} // namespace

} // namespace view_tab_ui_test
