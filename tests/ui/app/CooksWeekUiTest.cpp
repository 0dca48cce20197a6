#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/controls/BrowserRules.h"
#include "core/controls/ShortcutBarModel.h"
#include "core/exchange/HandheldPublishing.h"
#include "core/files/TextFiles.h"
#include "core/recipe/Recipe.h"
#include "core/support/SupportDB.h"
#include "support/LoadedSymbol.h"
#include "support/NewUserProgram.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/exchange/PublishToMobileDlg.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/webview.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace cooks_week_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

// A new user's program, as a cook meets it in a week, through the windows.
class CooksWeek : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    CooksWeek() : CNewUserProgramTest(true) {}
};

} // namespace

// ---- Says nothing, or something untrue ----

namespace
{

wxString OpenBoxOf(CLarderonDlg& frame)
{
    return frame.GetContext().RecipeBox().GetDatabasePath();
}

// The text of the last message the program showed.
wxString LastMessage(const panlark::test::CScriptedPrompt& prompt)
{
    for (auto shown = prompt.AllShown().rbegin(); shown != prompt.AllShown().rend(); ++shown)
        if (shown->kind == panlark::test::CScriptedPrompt::Kind::Message)
            return shown->text;
    return wxString();
}

// The first recipe of the list the only one chosen there.
void ChooseFirstRecipe(CLarderonDlg& frame)
{
    frame.SelectView(1);
    CDBResultCtrl& list = *frame.GetResultsTabPage()->GetList();
    ASSERT_GT(list.RowCount(), 0);
    list.UnselectAll();
    list.SelectRow(0);
    RunEventLoop(100);
}

// The cook at the View tab's address bar.
class CAddressBarUser : public panlark::test::CSimulatedUser
{
public:
    // Shows the bar, types the address and presses Enter.
    void GoTo(CLarderonDlg& frame, const wxString& address)
    {
        frame.SelectView(1);
        frame.ShowRecipeTab(CLarderonDlg::TabView);
        CTabWebView& web = *frame.GetWebView();
        ASSERT_TRUE(WaitFor([&] { return web.IsShownOnScreen(); }, 5000));
        CComboCompletion* box = web.GetAddressBox();
        if (!box->IsShownOnScreen())
        {
            ASSERT_TRUE(Click(web.GetAddressBarButton()));
        }
        ASSERT_TRUE(WaitFor([&] { return box->IsShownOnScreen(); }, 5000));
        ASSERT_TRUE(TypeInto(box, box, address));
        ASSERT_TRUE(Press(WXK_RETURN));
    }
};

} // namespace

// Each command that used to end without a word says what it did, or why it did nothing: what the
// cook reads, and that nothing else happened (no window of its own, no recipe moved or copied).
TEST_F(CooksWeek, CommandsThatChangeNothingSaySo)
{
    ASSERT_TRUE(frame);
    panlark::test::CTestHttpServer site;
    site.Serve("/utils/cooknimport",
               panlark::test::CHttpReply::Html("<html><body>The import wizard</body></html>"));
    CAppContext& context = frame->GetContext();
    context.Settings().SiteBase = site.BaseUrl();
    panlark::test::CTempDir temp;
    const wxString published = temp.File("My Panlark Recipes/Publish/recipe_index.htm");
    const wxString notABox = temp.File("Notes.crb");
    ASSERT_TRUE(WriteTextFile("Shopping on Friday", notABox));
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    ASSERT_TRUE(browser);
    // The open box as the box list names it, and by a link to its folder.
    const wxString listedBox = OpenBoxOf(*frame);
    const wxString linkedBox = temp.File("Linked/standard.crb");
    ASSERT_TRUE(wxFileName(listedBox).GetFullName() == "standard.crb");
    std::error_code linkError;
    std::filesystem::create_directory_symlink(wxFileName(listedBox).GetPath().utf8_string(),
                                              temp.File("Linked").utf8_string(), linkError);
    ASSERT_FALSE(linkError) << linkError.message();

    struct Case
    {
        const char* name;
        // Queues the answers to what the command asks before its last message.
        std::function<void()> ask;
        // Gives the command, as the cook gives it.
        std::function<void()> act;
        wxString said;
    };
    const auto none = [] {};
    const auto chooseOpenBox = [&] { prompt.ExpectRecipeBox(OpenBoxOf(*frame)); };
    const auto sendWithFirstRecipe = [&](int command)
    {
        return [&, command]
        {
            ChooseFirstRecipe(*frame);
            panlark::test::SendCommand(*frame, command);
        };
    };
    CAddressBarUser user;
    const auto send = [&](int command)
    { return [&, command] { panlark::test::SendCommand(*frame, command); }; };
    const Case cases[] = {
        {"Go on a file address", none, [&] { user.GoTo(*frame, "file://" + published); },
         panlark::RefusedAddressText("file://" + published)},
        {"Move to the open box", chooseOpenBox, sendWithFirstRecipe(cmd::MoveToBox),
         "Operation cancelled:  You are attempting to move recipes into the recipe box you are currently "
         "viewing."},
        {"Copy into the open box", chooseOpenBox, sendWithFirstRecipe(cmd::CopyToBox),
         "Nothing was copied: the recipe box " + OpenBoxOf(*frame) + " already holds the recipes chosen."},
        {"Eliminate Duplicates with none there",
         [&]
         {
             prompt.ExpectMessage(Answer::Ok, "Same title AND the same whole instruction text AND the same "
                                              "ingredient lines, letter case aside.");
         },
         send(cmd::EliminateDuplicates),
         "No duplicate recipes were found in this recipe box.  Nothing was removed."},
        {"Import from a file that is no recipe box",
         [&]
         {
             prompt
                 .ExpectMessage(Answer::Yes, "Recipes will be imported into the currently loaded recipe box.")
                 .ExpectOpenFile(notABox);
         },
         send(cmd::ImportCrb), "Sorry, could not open that recipe box."},
        {"Move to the open box opened through a link to its folder",
         [&] { prompt.ExpectOpenFile(linkedBox).ExpectRecipeBox(listedBox); },
         [&]
         {
             panlark::test::SendCommand(*frame, cmd::BrowseRecipeBox);
             ASSERT_EQ(OpenBoxOf(*frame), linkedBox);
             sendWithFirstRecipe(cmd::MoveToBox)();
         },
         "Operation cancelled:  You are attempting to move recipes into the recipe box you are currently "
         "viewing."},
        {"Import from Cook'n", none, send(cmd::ImportCookn),
         "Panlark can import Cookn files!\n\nPlease download the Cook'n Import Wizard from " +
             site.BaseUrl() + "/utils/cooknimport"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int recipes = context.RecipeBox().CountRecipes();
        const wxString page = browser->GetCurrentURL();
        // A window of the command's own after its message (an empty picker) fails the case.
        CModalDialogAnswers dialogs;
        c.ask();
        prompt.ExpectMessage(Answer::Ok, c.said);
        c.act();
        // A typed address is taken by a later turn of the event loop.
        EXPECT_TRUE(WaitFor([&] { return LastMessage(prompt) == c.said; }, 5000)) << LastMessage(prompt);
        prompt.VerifyAllMet();
        RunEventLoop(300);
        dialogs.VerifyAllMet();
        EXPECT_TRUE(dialogs.Shown().empty());
        EXPECT_EQ(context.RecipeBox().CountRecipes(), recipes);
        // The address refused leaves the page as it was.
        if (&c == &cases[0])
        {
            EXPECT_EQ(browser->GetCurrentURL(), page);
        }
    }
    // The Cook'n command's page is the one its message names, on the View tab.
    EXPECT_TRUE(WaitFor([&] { return browser->GetCurrentURL() == site.BaseUrl() + "/utils/cooknimport"; }))
        << browser->GetCurrentURL() << "\n"
        << browser->GetPageSource().Left(400);
    EXPECT_TRUE(frame->GetWebView()->IsShownOnScreen());
}

// The Cook'n command while a page of the site is still loading: its own page is the one shown, not
// the page that tells the cook to go online (the load it broke off is no failure).
TEST_F(CooksWeek, TheCooknPageOpensWhileAnotherPageLoads)
{
    ASSERT_TRUE(frame);
    panlark::test::CTestHttpServer site;
    site.Serve("/recipes",
               [](const panlark::test::CHttpRequest&)
               {
                   std::this_thread::sleep_for(std::chrono::seconds(3));
                   return panlark::test::CHttpReply::Html("<html><body>Recipes of the site</body></html>");
               });
    site.Serve("/utils/cooknimport",
               panlark::test::CHttpReply::Html("<html><body>The import wizard</body></html>"));
    frame->GetContext().Settings().SiteBase = site.BaseUrl();
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    ASSERT_TRUE(browser);

    // The Web view sets out for the site's recipes, which take a while to come.
    frame->OnShortcutBarItemClick(panlark::CShortcutBarModel::Views, 4);
    ASSERT_TRUE(WaitFor([&] { return !site.RequestsFor("/recipes").empty(); }, 10000));
    prompt.ExpectMessage(Answer::Ok, "Panlark can import Cookn files!");
    panlark::test::SendCommand(*frame, cmd::ImportCookn);
    prompt.VerifyAllMet();
    const wxString page = site.BaseUrl() + "/utils/cooknimport";
    EXPECT_TRUE(WaitFor([&] { return browser->GetCurrentURL() == page; })) << browser->GetCurrentURL();
    RunEventLoop(3500);
    EXPECT_EQ(browser->GetCurrentURL(), page) << browser->GetPageSource().Left(200);
    EXPECT_TRUE(browser->GetPageSource().Contains("The import wizard"));
}

namespace
{

// The texts of a menu's items, those of its submenus too.
void MenuTexts(const wxMenu& menu, std::vector<wxString>& texts)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        texts.push_back(item->GetItemLabelText());
        if (item->GetSubMenu())
            MenuTexts(*item->GetSubMenu(), texts);
    }
}

} // namespace

// The welcome page says where a box is renamed: the File menu has no Rename, the right-click on a
// box in the bar's R.Boxes group has.
TEST_F(CooksWeek, WelcomePageSaysWhereABoxIsRenamed)
{
    ASSERT_TRUE(frame);
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(WaitFor([&] { return browser->GetPageSource().Contains("Recipe boxes"); }));
    wxString page = browser->GetPageSource();
    page.Replace("\n", " ");
    EXPECT_TRUE(page.Contains("open and make them from the File menu")) << page;
    EXPECT_TRUE(page.Contains("a right-click on a box renames or deletes it")) << page;

    std::vector<wxString> file;
    wxMenuBar* bar = frame->GetMenuBar();
    MenuTexts(*bar->GetMenu(bar->FindMenu("File")), file);
    EXPECT_TRUE(
        std::none_of(file.begin(), file.end(), [](const wxString& text) { return text.Contains("Rename"); }));
    std::vector<wxString> boxMenu;
    MenuTexts(*frame->CreateRecipeBoxContextMenu("standard"), boxMenu);
    EXPECT_EQ(boxMenu, (std::vector<wxString>{"Rename standard", "Delete standard"}));
}

// The folders the README names for a home whose desktop names no documents folder (the test's
// home): the data folder, and the handheld's folder the publishing window proposes; and that the
// mail password is kept from the options, as no menu opens the dialog with "Remember Password".
TEST_F(CooksWeek, TheReadmesFoldersAreTheProgramsOwn)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetContext().Settings().MyPanlarkRecipes, home.File("My Panlark Recipes"));
    CModalDialogAnswers dialogs;
    wxString handheld;
    dialogs.Expect("Publish to Mobile Device",
                   [&](wxDialog& dialog)
                   {
                       handheld = static_cast<CPublishToMobileDlg&>(dialog).m_folderEdit->GetValue();
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    panlark::test::SendCommand(*frame, cmd::PublishMobile);
    dialogs.VerifyAllMet();
    EXPECT_EQ(handheld, home.File("Panlark"));
    // A folder named PANLARK in any letter case takes the tree itself.
    EXPECT_EQ(panlark::CHandheldPublishing::MobileTreeFolder(handheld), home.File("Panlark"));
    // "Remember Password" is on the "Email Options" dialog, which no menu opens.
    EXPECT_EQ(frame->GetMenuBar()->FindItem(panlark::WxIdForCommand(cmd::EmailOptions)), nullptr);
}

// A shopping list saved, then opened beside the items it was saved from, combines each item once:
// an item no keyword knows ("Unassigned" in the table) is saved as the table holds it.
TEST_F(CooksWeek, ASavedListOpenedAgainCombinesEachItemOnce)
{
    ASSERT_TRUE(frame);
    const wxString item = "Grandma's secret blend";
    CRecipe recipe;
    recipe.Title = "Secret Stew";
    recipe.YieldNumber = 4;
    recipe.Instructions = "Stir in the blend.";
    recipe.Ingredients.AddLine(false, "", "tsp", item, "", 2.0, 0, 0.0, -1, false);
    CAppContext& context = frame->GetContext();
    ASSERT_EQ(recipe.SaveNew(context.RecipeBox()), 0);
    frame->ClearResultList();
    frame->GetResultsTabPage()->ShowAllByTitle();
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    list.UnselectAll();
    ASSERT_EQ(list.SelectRecipe(OpenBoxOf(*frame), recipe.RecipeID), 0);
    ASSERT_EQ(frame->LoadRecipe(recipe.RecipeID, OpenBoxOf(*frame), false), 0);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Secret Stew", [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
    panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
    dialogs.VerifyAllMet();
    ASSERT_EQ(
        context.Support().GetLongValue("SELECT count(*) FROM ShoppingList WHERE ItemName = ? AND Dept = "
                                       "'Unassigned'",
                                       {item}),
        1);

    CTabShoppingList& shopping = *frame->GetShoppingTab();
    frame->SelectView(2);
    ASSERT_TRUE(WaitFor([&] { return shopping.IsShownOnScreen(); }, 5000));
    panlark::test::CTempDir temp;
    const wxString saved = temp.File("week.pks");
    prompt.ExpectSaveFile(saved);
    panlark::test::SendCommand(*frame, cmd::SaveShoppingList);
    prompt.ExpectOpenFile(saved).ExpectMessage(Answer::Cancel, "Your current shopping list has");
    panlark::test::SendCommand(*frame, cmd::OpenShoppingList);
    prompt.VerifyAllMet();

    gxListCtrlShoppingList& grid = *shopping.GetGrid();
    const auto rowsOf = [&]
    {
        int rows = 0;
        for (int row = 0; row < grid.GetNumberRows(); ++row)
            for (int col = 0; col < grid.GetNumberCols(); ++col)
                rows += grid.GetCellValue(row, col) == item;
        return rows;
    };
    ASSERT_TRUE(WaitFor([&] { return rowsOf() == 2; }, 5000))
        << "the item once from the list, once from the file";
    ASSERT_FALSE(shopping.IsCombined());
    ASSERT_TRUE(Click(shopping.GetCombineButton()));
    ASSERT_TRUE(WaitFor([&] { return shopping.IsCombined(); }, 5000));
    RunEventLoop(200);
    EXPECT_EQ(rowsOf(), 1) << "combined";
}

namespace
{

// The program started again in the fixture's home, as it starts: the fixture's window was sized for
// the tests.
CLarderonDlg* StartAgainAsTheProgramStarts(CLarderonDlg*& frame)
{
    frame->Destroy();
    frame = nullptr;
    RunEventLoop(300);
    // The pages start-up shows would take the View tab over a tab the test chose.
    frame = panlark::test::StartMainWindow(wxDefaultSize, true);
    RunEventLoop(500);
    return frame;
}

// The screen rectangles of the toolkit's pop-up windows shown (tooltips among them).
std::vector<wxRect> ShownPopups()
{
    std::vector<wxRect> popups;
#ifdef __WXGTK__
    struct GList
    {
        void* data;
        GList* next;
        GList* prev;
    };
    using panlark::test::LoadedSymbol;
    auto toplevels = LoadedSymbol<GList* (*)()>("gtk_window_list_toplevels");
    auto freeList = LoadedSymbol<void (*)(GList*)>("g_list_free");
    auto visible = LoadedSymbol<int (*)(void*)>("gtk_widget_get_visible");
    auto windowType = LoadedSymbol<int (*)(void*)>("gtk_window_get_window_type");
    auto gdkWindow = LoadedSymbol<void* (*)(void*)>("gtk_widget_get_window");
    auto origin = LoadedSymbol<int (*)(void*, int*, int*)>("gdk_window_get_origin");
    auto width = LoadedSymbol<int (*)(void*)>("gdk_window_get_width");
    auto height = LoadedSymbol<int (*)(void*)>("gdk_window_get_height");
    if (!toplevels || !freeList || !visible || !windowType || !gdkWindow || !origin || !width || !height)
        return popups;
    constexpr int popupType = 1; // GTK_WINDOW_POPUP
    GList* all = toplevels();
    for (GList* item = all; item; item = item->next)
    {
        void* window = gdkWindow(item->data);
        if (!visible(item->data) || !window || windowType(item->data) != popupType)
            continue;
        int x = 0;
        int y = 0;
        origin(window, &x, &y);
        popups.emplace_back(x, y, width(window), height(window));
    }
    freeList(all);
#endif
    return popups;
}

} // namespace

// Where no window manager maximises it (the test's display has none), the window takes the whole
// working area of the screen as it starts, so that the toolbar shows every button.
TEST_F(CooksWeek, TheWindowStartsAsLargeAsTheScreen)
{
    ASSERT_TRUE(frame);
    ASSERT_TRUE(StartAgainAsTheProgramStarts(frame));
    const wxRect screen = wxDisplay(frame).GetClientArea();
    EXPECT_EQ(frame->GetRect(), screen);
    wxToolBar* tools = frame->GetToolBar();
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->GetSize().x, frame->GetClientSize().x);
    EXPECT_GE(tools->GetSize().x, tools->GetBestSize().x) << "every button shown";
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/cooks-week-first-start.png"));
}

// The metric button's tooltip, at the right edge of the Edit tab, lies inside the screen and the
// window the program started.
TEST_F(CooksWeek, TheMetricButtonsTooltipStaysOnTheScreen)
{
    ASSERT_TRUE(frame);
    ASSERT_TRUE(StartAgainAsTheProgramStarts(frame));
    const int id = frame->GetContext().RecipeBox().GetScalarInt("SELECT min(RecipeID) FROM Recipes");
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, id));
    RunEventLoop(300);
    ASSERT_TRUE(ShownPopups().empty());
    CButtonST* metric = frame->GetRecipeEditTab()->GetMetricButton();
    ASSERT_TRUE(metric->IsShownOnScreen());
    // The pointer comes onto the button from beside it, again should a page that began loading have
    // taken the tab meanwhile.
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt)
    {
        if (!frame->GetRecipeEditTab()->IsShownOnScreen())
            frame->ShowRecipeTab(CLarderonDlg::TabEdit);
        ASSERT_TRUE(MoveTo(metric->GetScreenRect().GetPosition() - wxPoint(40, 0)));
        RunEventLoop(200);
        ASSERT_TRUE(MoveTo(metric->GetScreenRect().GetPosition() + metric->GetSize() / 2));
        shown = WaitFor([] { return !ShownPopups().empty(); }, 4000);
    }
    ASSERT_TRUE(shown) << "the tooltip came up";
    const wxRect screen = wxDisplay(frame).GetGeometry();
    for (const wxRect& tip : ShownPopups())
    {
        EXPECT_TRUE(screen.Contains(tip)) << tip.x << "," << tip.y << " " << tip.width << "x" << tip.height;
        EXPECT_TRUE(frame->GetScreenRect().Contains(tip)) << tip.x << "," << tip.y << " " << tip.width;
    }
}

} // namespace cooks_week_ui_test
