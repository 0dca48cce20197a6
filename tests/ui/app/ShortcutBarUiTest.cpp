#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/XInfoTip.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>

#include <functional>

namespace shortcut_bar_ui_test
{

using panlark::CShortcutBarModel;
using panlark::test::RunEventLoop;

namespace
{

// Long enough for a tip to come up (half a second after it was asked for).
constexpr int kTipComesUpMs = 800;

// The program started for the test's user, driven through its shortcut bar, its expand button and
// its menu commands.
class StartedWindow
{
public:
    StartedWindow() : frame(panlark::test::StartMainWindow()) {}
    ~StartedWindow()
    {
        if (frame)
            frame->Destroy();
        panlark::test::PumpEvents(50);
    }

    // A click on an item of the bar, its group opened first as the user opens it.
    void Click(int group, int item)
    {
        frame->GetShortcutBar()->SetActiveGroup(group);
        frame->GetShortcutBar()->SendItemClick(group, item);
        RunEventLoop(50);
    }
    void ClickExpandButton()
    {
        wxCommandEvent click(wxEVT_BUTTON, panlark::cmd::ExpandButton);
        click.SetEventObject(frame->GetExpandButton());
        frame->GetExpandButton()->ProcessWindowEvent(click);
        RunEventLoop(50);
    }
    // File > Exit: the closing sequence saves the settings.
    void Exit()
    {
        wxCommandEvent exit(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::Exit));
        frame->ProcessWindowEvent(exit);
        RunEventLoop(100);
        frame = nullptr;
    }

    // The pages shown, in the words of the view tests.
    wxString Shown() const
    {
        wxString pages;
        if (frame->GetRecipeTabs()->IsShown())
            pages += "tabs ";
        if (frame->GetShoppingPage()->IsShown())
            pages += "shopping ";
        if (frame->GetCalendarPage()->IsShown())
            pages += "calendar ";
        if (frame->GetNutrientEditPage()->IsShown())
            pages += "nutrients ";
        if (frame->GetResultsPage()->IsShown())
            pages += "results ";
        return pages.Trim();
    }

    CLarderonDlg* frame;
};

} // namespace

// A click on a Cuisines, M. Ingred, Course or R.Boxes item refills the result list: the results pane
// comes back wherever the view had hidden it.
TEST(ShortcutBar, ListClickShowsTheHiddenResultsPane)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    StartedWindow window;
    ASSERT_TRUE(window.frame);
    const CShortcutBarModel& bar = window.frame->GetShortcutBar()->Model();
    ASSERT_GT(bar.ItemCount(CShortcutBarModel::Cuisines), 0);
    ASSERT_GT(bar.ItemCount(CShortcutBarModel::MainIngredients), 0);
    ASSERT_EQ(bar.ItemCount(CShortcutBarModel::RecipeBoxes), 1);
    const int salad = 5;
    ASSERT_EQ(bar.GetItem(CShortcutBarModel::Course, salad).caption, "Salad");
    CDBResultCtrl* list = window.frame->GetResultsTabPage()->GetList();

    struct Hiding
    {
        const char* name;
        std::function<void()> hide;
    };
    const Hiding hidings[] = {
        {"the Web view", [&] { window.Click(CShortcutBarModel::Views, 4); }},
        {"the expanded layout", [&] { window.ClickExpandButton(); }},
        {"the nutrient editor", [&] { window.Click(CShortcutBarModel::Views, 3); }},
    };
    const std::pair<int, int> listClicks[] = {{CShortcutBarModel::Cuisines, 0},
                                              {CShortcutBarModel::MainIngredients, 0},
                                              {CShortcutBarModel::Course, salad},
                                              {CShortcutBarModel::RecipeBoxes, 0}};
    for (const Hiding& hiding : hidings)
        for (const auto& [group, item] : listClicks)
        {
            SCOPED_TRACE(wxString::Format("%s, then item %d of group %d", hiding.name, item, group));
            hiding.hide();
            ASSERT_FALSE(window.frame->GetResultsPage()->IsShown());
            list->Clear();
            window.Click(group, item);
            EXPECT_EQ(window.Shown(), "tabs results");
            EXPECT_TRUE(window.frame->IsResultsPaneShown());
            EXPECT_GT(window.frame->GetResultsPage()->GetSize().x, 100);
            if (group != CShortcutBarModel::Course)
            {
                EXPECT_GT(list->RowCount(), 0) << "the list was filled";
            }
        }
}

// The grocery tip comes up at the first click on Shopping, and never again for this user: not at
// the next click, not after the program was started again.
TEST(ShortcutBar, GroceryTipOncePerUser)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    {
        StartedWindow window;
        ASSERT_TRUE(window.frame);
        EXPECT_EQ(window.frame->GetShopListTip(), 0);
        window.Click(CShortcutBarModel::Views, 1);
        RunEventLoop(kTipComesUpMs);
        CXInfoTip& tip = window.frame->GetInfoTip();
        EXPECT_TRUE(tip.IsShown());
        EXPECT_TRUE(tip.GetText().StartsWith("Create grocery lists by dragging here!  To create a grocery "
                                             "shopping list, simply click and drag\nrecipes from the results "
                                             "list on the left"));
        EXPECT_EQ(tip.GetPoint(), window.frame->GetShoppingPage()->GetScreenPosition() + wxPoint(200, 200));
        EXPECT_EQ(window.frame->GetShopListTip(), 1);

        tip.Hide();
        window.Click(CShortcutBarModel::Views, 0);
        window.Click(CShortcutBarModel::Views, 1);
        RunEventLoop(kTipComesUpMs);
        EXPECT_FALSE(tip.IsShown()) << "not at the next click";
        window.Exit();
    }
    EXPECT_NE(home.SettingsText().find("ShopListTip=1"), std::string::npos) << "kept for the user";

    StartedWindow again;
    ASSERT_TRUE(again.frame);
    EXPECT_EQ(again.frame->GetShopListTip(), 1);
    again.Click(CShortcutBarModel::Views, 1);
    RunEventLoop(kTipComesUpMs);
    EXPECT_FALSE(again.frame->GetInfoTip().IsShown()) << "not after a restart";
    EXPECT_TRUE(again.frame->GetInfoTip().GetText().empty());
}

// Of the recipe tabs, Edit and Notes/Tags take the shopping list's place; the View and Nutrition
// tabs leave it in front. Every tab takes the meal calendar's place.
TEST(ShortcutBar, EditAndNotesTabsHideTheShoppingPage)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    StartedWindow window;
    ASSERT_TRUE(window.frame);
    wxNotebook* tabs = window.frame->GetRecipeTabs();

    struct Case
    {
        int view; // 2 Shopping, 3 Calendar
        int tab;
        const char* shown;
    };
    const Case cases[] = {
        {2, CLarderonDlg::TabView, "shopping results"},  {2, CLarderonDlg::TabEdit, "tabs results"},
        {2, CLarderonDlg::TabNotes, "tabs results"},     {2, CLarderonDlg::TabNutrition, "shopping results"},
        {3, CLarderonDlg::TabView, "tabs results"},      {3, CLarderonDlg::TabEdit, "tabs results"},
        {3, CLarderonDlg::TabNutrition, "tabs results"},
    };
    // No events between a tab and the checks: the browser's late page loads bring the View tab to
    // the front.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("view %d, tab %d", c.view, c.tab));
        window.Click(CShortcutBarModel::Views, c.view - 1);
        window.frame->GetInfoTip().Hide();
        window.frame->ShowRecipeTab(c.tab);
        EXPECT_EQ(window.Shown(), c.shown);
        EXPECT_EQ(tabs->GetSelection(), c.tab);
    }
}

// The arrangement of three recipe tabs: the tab control's selection 0, 1 and 2 shows the editor,
// the notes and the nutrition (computed first), in the meal calendar's place; another selection
// does nothing.
TEST(RecipeTabs, PageForSelectionOfThreeTabs)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    StartedWindow window;
    ASSERT_TRUE(window.frame);
    wxNotebook* tabs = window.frame->GetRecipeTabs();

    struct Case
    {
        int selection;
        int page;
        const char* shown;
    };
    const Case cases[] = {
        {0, CLarderonDlg::TabEdit, "tabs results"},
        {1, CLarderonDlg::TabNotes, "tabs results"},
        {2, CLarderonDlg::TabNutrition, "tabs results"},
        {3, CLarderonDlg::TabNutrition, "calendar results"},
    };
    // No events between the steps: the browser's late page loads bring the View tab to the front.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selection);
        tabs->ChangeSelection(static_cast<size_t>(c.selection));
        window.frame->GetShortcutBar()->SendItemClick(CShortcutBarModel::Views, 2); // the meal calendar
        window.frame->SetStatusMessage("before");
        window.frame->ShowRecipePageForSelection();
        EXPECT_EQ(tabs->GetSelection(), c.page);
        EXPECT_EQ(window.Shown(), c.shown);
        EXPECT_EQ(window.frame->GetStatusBar()->GetStatusText(0), c.selection == 2 ? "" : "before");
    }
}

} // namespace shortcut_bar_ui_test
