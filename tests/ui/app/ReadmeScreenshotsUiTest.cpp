// The README's pictures of the main views (docs/screenshots), taken from a first start of the
// program in a new home, as a cook first sees it: scripts/readme-screenshots runs this test with
// the folder for the pictures and the home; without them it is skipped.

#include "core/app/CommandIds.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/plan/TabPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "TestPaths.h"
#include <cstdlib>

namespace readme_screenshots_ui_test
{

namespace
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

// The view shown, once the pages start-up shows have stopped taking its place.
bool ShowView(CLarderonDlg& frame, int view, wxWindow* page)
{
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        frame.SelectView(view);
        WaitFor([page] { return page->IsShownOnScreen(); }, 5000);
        RunEventLoop(300);
        if (page->IsShownOnScreen())
            return true;
    }
    return false;
}

// Whether the picture of the window, whose top left corner is at `origin` on the screen, shows the
// result list's column headings: the list's columns are named "Recipe" and "Rating", and over each
// column's cells a row of the strip above the first row holds more than one colour, as text does
// (a heading left blank is one colour a row: its background and the border's line).
bool ShowsListHeadings(CDBResultCtrl& list, const wxImage& shot, const wxPoint& origin)
{
    const wxString names = list.GetColumn(CDBResultCtrl::TitleColumn)->GetTitle() + " | " +
                           list.GetColumn(CDBResultCtrl::RatingColumn)->GetTitle();
    EXPECT_EQ(names, "Recipe | Rating");
    bool shown = names == "Recipe | Rating";
    for (const int column : {CDBResultCtrl::TitleColumn, CDBResultCtrl::RatingColumn})
    {
        const wxRect cell = list.GetItemRect(list.ItemOfRow(0), list.GetColumn(column));
        const wxRect strip =
            wxRect(list.ClientToScreen(wxPoint(cell.x, 0)) - origin, wxSize(cell.width, cell.y))
                .Intersect(wxRect(shot.GetSize()));
        bool drawn = false;
        for (int y = strip.GetTop(); y <= strip.GetBottom() && !drawn; ++y)
            for (int x = strip.GetLeft() + 1; x <= strip.GetRight() && !drawn; ++x)
                drawn = shot.GetRed(x, y) != shot.GetRed(x - 1, y) ||
                        shot.GetGreen(x, y) != shot.GetGreen(x - 1, y) ||
                        shot.GetBlue(x, y) != shot.GetBlue(x - 1, y);
        EXPECT_TRUE(drawn) << "the picture shows no heading over column " << column;
        shown = shown && drawn;
    }
    return shown;
}

// The window's picture, saved once it shows the list's headings.
bool SaveShot(CLarderonDlg& frame, CDBResultCtrl& list, const wxString& file)
{
    const wxImage shot = panlark::test::GrabWindow(&frame);
    if (!shot.IsOk() || !ShowsListHeadings(list, shot, frame.GetScreenPosition()))
        return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    return shot.SaveFile(file, wxBITMAP_TYPE_PNG);
}

} // namespace

TEST(ReadmeScreenshots, FromAFirstStart)
{
    const char* shots = std::getenv("PANLARK_README_SHOTS");
    const char* home = std::getenv("PANLARK_README_HOME");
    if (!shots || !*shots || !home || !*home)
        GTEST_SKIP() << "run by scripts/readme-screenshots";
    const wxString folder = wxString::FromUTF8(shots);

    // A desktop's first login names the documents folder, where the data folder goes.
    panlark::test::CNewUserHome cook(wxString::FromUTF8(home));
    ASSERT_TRUE(wxFileName::Mkdir(cook.File("Documents"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(cook.File(".config"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(
        WriteTextFile("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", cook.File(".config/user-dirs.dirs")));
    wxSetEnv("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
    panlark::test::CScriptedPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    CAppContext& context = frame->GetContext();
    ASSERT_TRUE(context.Settings().MyPanlarkRecipes.StartsWith(cook.File("Documents")))
        << context.Settings().MyPanlarkRecipes;

    // The window as a first start shows it: the welcome page, no recipe chosen in the list.
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    ASSERT_TRUE(ShowView(*frame, 1, &list));
    CHtmlCtrl& browser = *frame->GetWebView()->GetHtmlCtrl();
    ASSERT_TRUE(WaitFor([&] { return browser.GetSource().Contains("Welcome to Panlark"); }));
    EXPECT_TRUE(list.GetSelectedRows().empty());
    panlark::test::CSimulatedUser user;
    // The pointer away from the window; the page's pictures loaded and drawn.
    EXPECT_TRUE(user.MoveTo(frame->GetScreenRect().GetBottomRight() + wxPoint(10, 10)));
    RunEventLoop(2000);
    EXPECT_TRUE(SaveShot(*frame, list, folder + "/main-window.png"));

    // A recipe of the first box, shown on the View tab as a click on its row shows it.
    int row = -1;
    for (int i = 0; i < list.RowCount() && row < 0; ++i)
        if (list.GetRow(i).title == "Lemon and Thyme Roast Chicken")
            row = i;
    ASSERT_GE(row, 0);
    const wxRect cell = list.GetItemRect(list.ItemOfRow(row), list.GetColumn(CDBResultCtrl::TitleColumn));
    ASSERT_TRUE(user.ClickAt(&list, list.ClientToScreen(wxPoint(cell.x + 60, cell.y + cell.height / 2))));
    const int chicken = list.GetRow(row).recipeId;
    ASSERT_TRUE(WaitFor([&] { return frame->GetCurrentRecipeID() == chicken; }, 5000));
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    ASSERT_TRUE(WaitFor([&] { return browser.GetSource().Contains("Lemon and Thyme Roast Chicken"); }));

    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    ASSERT_TRUE(WaitFor([&] { return frame->GetRecipeEditPage()->IsShownOnScreen(); }, 5000));
    RunEventLoop(500);
    EXPECT_TRUE(SaveShot(*frame, list, folder + "/recipe-page.png"));

    // The recipe on today's dinner and on the shopping list, as the toolbar's buttons put it, each
    // view then shown.
    struct Shot
    {
        int command;
        int view;
        wxWindow* page;
        const char* file;
    };
    for (const Shot& shot :
         {Shot{panlark::cmd::AddToCalendar, 3, frame->GetCalendarPage(), "meal-calendar.png"},
          Shot{panlark::cmd::AddToShoppingList, 2, frame->GetShoppingPage(), "shopping-list.png"}})
    {
        CModalDialogAnswers dialogs;
        dialogs.Expect("Lemon and Thyme Roast Chicken",
                       [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
        panlark::test::SendCommand(*frame, shot.command);
        dialogs.VerifyAllMet();
        ASSERT_TRUE(ShowView(*frame, shot.view, shot.page));
        RunEventLoop(1000);
        EXPECT_TRUE(SaveShot(*frame, list, folder + "/" + shot.file));
    }

    frame->Close();
    RunEventLoop(200);
}

} // namespace readme_screenshots_ui_test
