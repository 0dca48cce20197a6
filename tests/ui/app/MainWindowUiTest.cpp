/*
 * Checks the main window against the command tables it is built from, and checks how its views,
 * panes and pages follow commands. Most tests use a window made without the start-up sequence, so
 * they see layout and event handling with no recipes loaded; the last one starts the program in a
 * new home because it needs real recipes. Menus, accelerators and the toolbar are compared entry
 * by entry with their tables. The view tests send the events a click or key would cause and then
 * read which pages are shown, each step building on the view the step before it left.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/db/ADORecordset.h"
#include "core/db/DbTestSupport.h"
#include "core/settings/RecipeSite.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/controls/TrueColorToolBar.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/RecipeTabNutrition.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace main_window_ui_test
{

using panlark::MenuDef;
namespace cmd = panlark::cmd;

namespace
{

// The main window shown at a fixed size; destroyed at the end of the test.
struct MainWindow
{
    CLarderonDlg* frame = new CLarderonDlg();

    MainWindow()
    {
        // The window without start-up: no data, the layout working.
        frame->SelectRecipesView();
        // The fixed size is set only after the window is shown and restored, so a maximized state
        // cannot override it; the pumped events then let the layout settle before a test measures
        // anything.
        frame->FinishInitialisation();
        frame->Show();
        frame->Restore();
        frame->SetSize(1200, 800);
        panlark::test::PumpEvents(100);
    }
    ~MainWindow()
    {
        // The deletion is queued, not immediate; pumping events here keeps this window from living
        // on into the next test.
        frame->Destroy();
        panlark::test::PumpEvents(50);
    }
    CLarderonDlg* operator->() const { return frame; }
};

// Compares a built menu with its table entries, item for item.
void ExpectMenuMatches(wxMenu* menu, const std::vector<MenuDef>& defs, const wxString& where)
{
    // Equal counts make the lookups by position below valid. A failed ASSERT leaves only this
    // call, so when a submenu differs in length the caller still checks the rest of its own menu.
    ASSERT_EQ(menu->GetMenuItemCount(), defs.size()) << where;
    for (size_t i = 0; i < defs.size(); ++i)
    {
        const MenuDef& def = defs[i];
        const wxMenuItem* item = menu->FindItemByPosition(i);
        SCOPED_TRACE(where + " > " + (def.text.empty() ? wxString("---") : def.text));
        switch (def.kind)
        {
        case MenuDef::Kind::Separator:
            EXPECT_TRUE(item->IsSeparator());
            break;
        case MenuDef::Kind::Item:
            EXPECT_FALSE(item->IsSeparator());
            EXPECT_FALSE(item->IsSubMenu());
            // Menu items carry toolkit ids, so the id is mapped back before it is compared with
            // the table's command.
            EXPECT_EQ(panlark::CommandForWxId(item->GetId()), def.id);
            EXPECT_EQ(item->GetItemLabel(), panlark::MenuLabelForDisplay(def.text));
            // Only the part after the tab, the shortcut text, may be changed for display; the
            // caption before it has to be the table's own.
            EXPECT_EQ(item->GetItemLabel().BeforeFirst('\t'), def.text.BeforeFirst('\t'));
            EXPECT_EQ(item->IsEnabled(), !def.greyed);
            break;
        case MenuDef::Kind::Popup:
            ASSERT_TRUE(item->IsSubMenu());
            EXPECT_EQ(item->GetItemLabel(), def.text);
            // Submenus nest to any depth; the path grows with each level, so a failure names the
            // whole way to the item.
            ExpectMenuMatches(item->GetSubMenu(), def.children, where + " > " + def.text);
            break;
        }
    }
}

// Builds the event only, for a lookup in the accelerator table; nothing is sent. Ctrl and Alt are
// the only modifiers it can set.
wxKeyEvent KeyPress(int key, bool ctrl, bool alt = false)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.m_controlDown = ctrl;
    event.m_altDown = alt;
    return event;
}

// What the window's accelerator table makes of a key, delivered as the toolkit's key handler delivers
// it (the table's command as a menu event to the window). Simulated key presses do not reach a
// window under Xvfb without a window manager, so the table is asked directly.
int PressAccelerator(CLarderonDlg* frame, int key, bool ctrl, bool alt = false)
{
    const int id = frame->GetAcceleratorTable()->GetCommand(KeyPress(key, ctrl, alt));
    // -1 means that the table has no entry for the key. Nothing is sent then, and -1 goes back to
    // the caller.
    if (id != -1)
    {
        wxCommandEvent menu(wxEVT_MENU, id);
        menu.SetEventObject(frame);
        // The event goes straight to the window and not through the menu, so a greyed menu item
        // does not hold its command back. Ctrl+M below relies on this, as MarkRecipe is greyed at
        // start.
        frame->ProcessWindowEvent(menu);
        panlark::test::PumpEvents(30);
    }
    return id == -1 ? -1 : panlark::CommandForWxId(id);
}

} // namespace

TEST(MainWindow, MenusMatchCommandTable)
{
    MainWindow window;
    wxMenuBar* bar = window->GetMenuBar();
    // The menu texts depend on the site's name, so the table is built with the same setting the
    // window uses.
    const auto table = panlark::MainMenu(window->GetContext().Settings().Site().name);
    ASSERT_EQ(bar->GetMenuCount(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(bar->GetMenuLabel(i), table[i].text);
        ExpectMenuMatches(bar->GetMenu(i), table[i].children, table[i].text);
    }
    EXPECT_FALSE(bar->IsEnabled(panlark::WxIdForCommand(cmd::MarkRecipe))) << "greyed at start";
    EXPECT_EQ(window->GetOpenRecipeBoxMenu()->FindItemByPosition(0)->GetItemLabelText(), "Browse...");

    // A popup menu belongs to no menu bar that would delete it; the returned pointer owns it and
    // frees it at the end of the test.
    const auto context = window->CreateRecipeContextMenu();
    ExpectMenuMatches(context.get(),
                      panlark::RecipeContextMenu(window->GetContext().Settings().Site().name).children,
                      "&RecipeContext");

    const auto boxMenu = window->CreateRecipeBoxContextMenu("Soups");
    ASSERT_EQ(boxMenu->GetMenuItemCount(), 2u);
    EXPECT_EQ(boxMenu->FindItemByPosition(0)->GetItemLabel(), "&Rename Soups");
    // These two ids are the plain command numbers, without the mapping the menu bar's items go
    // through.
    EXPECT_EQ(boxMenu->FindItemByPosition(0)->GetId(), cmd::RenameRecipeBox);
    EXPECT_EQ(boxMenu->FindItemByPosition(1)->GetItemLabel(), "&Delete Soups");
    EXPECT_EQ(boxMenu->FindItemByPosition(1)->GetId(), cmd::DeleteRecipeBox);
}

TEST(MainWindow, AcceleratorsReachHandlers)
{
    MainWindow window;
    // Every accelerator of the table reaches its command through the window's table.
    for (const auto& accel : panlark::Accelerators())
    {
        // The masks turn the table's modifier bits into the two flags KeyPress takes. An
        // accelerator with a further modifier would need KeyPress to set that one too.
        const int id = window->GetAcceleratorTable()->GetCommand(KeyPress(
            accel.keyCode, accel.modifiers & panlark::AccelCtrl, accel.modifiers & panlark::AccelAlt));
        EXPECT_EQ(panlark::CommandForWxId(id), accel.command) << accel.keyCode;
    }

    // Ctrl+S shows the shopping list (it does not save it); Alt+R goes back to the recipes.
    EXPECT_EQ(PressAccelerator(window.frame, 'S', true), cmd::ViewShoppingList);
    EXPECT_EQ(window->GetCurrentView(), 2);
    EXPECT_TRUE(window->GetShoppingPage()->IsShown());
    EXPECT_EQ(PressAccelerator(window.frame, 'R', false, true), cmd::ViewRecipes);
    EXPECT_EQ(window->GetCurrentView(), 1);

    // Ctrl+W toggles the layout and back.
    ASSERT_TRUE(window->IsResultsPaneShown());
    EXPECT_EQ(PressAccelerator(window.frame, 'W', true), cmd::ExpandContractWebView);
    EXPECT_FALSE(window->IsResultsPaneShown());
    EXPECT_FALSE(window->GetResultsPage()->IsShown());
    EXPECT_EQ(PressAccelerator(window.frame, 'W', true), cmd::ExpandContractWebView);
    EXPECT_TRUE(window->IsResultsPaneShown());
    EXPECT_TRUE(window->GetResultsPage()->IsShown());

    // From the shopping list, Ctrl+W first shows the recipes, then expands.
    PressAccelerator(window.frame, 'S', true);
    // One press does both steps: it leaves view 2 for view 1 and hides the results pane.
    PressAccelerator(window.frame, 'W', true);
    EXPECT_EQ(window->GetCurrentView(), 1);
    EXPECT_FALSE(window->IsResultsPaneShown());

    // Ctrl+Alt+I and Ctrl+M reach handlers that do nothing.
    EXPECT_EQ(PressAccelerator(window.frame, 'I', true, true), cmd::IdeaWizard);
    EXPECT_EQ(PressAccelerator(window.frame, 'M', true), cmd::MarkRecipe);
    EXPECT_EQ(window->GetCurrentView(), 1);
}

TEST(MainWindow, ToolbarTools)
{
    MainWindow window;
    CTrueColorToolBar* toolBar = window->GetMainToolBar();
    ASSERT_TRUE(toolBar);
    const auto& layout = panlark::ToolbarLayout();
    // Separators take up positions in the bar as in the table, so they count here; the equal sizes
    // keep the lookup by position within range.
    ASSERT_EQ(toolBar->GetToolsCount(), layout.size());
    int tools = 0;
    for (size_t pos = 0; pos < layout.size(); ++pos)
    {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(pos));
        SCOPED_TRACE(pos);
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->IsSeparator(), layout[pos].separator);
        if (tool->IsSeparator())
            continue;
        ++tools;
        EXPECT_EQ(panlark::CommandForWxId(tool->GetId()), layout[pos].id);
        EXPECT_EQ(tool->GetLabel(), layout[pos].caption);
        EXPECT_EQ(tool->GetShortHelp(), panlark::CommandString(layout[pos].id));
        EXPECT_FALSE(tool->GetShortHelp().empty());
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
        EXPECT_EQ(tool->GetNormalBitmap().GetWidth(), 32);
    }
    // A count independent of the table: adding or removing a button means changing this number as
    // well.
    EXPECT_EQ(tools, 11);
    EXPECT_EQ(toolBar->GetToolShortHelp(panlark::WxIdForCommand(cmd::TellAFriend)),
              "Tell a friend about Panlark!");

    // Next and Previous reach their handlers without a result list and change nothing.
    wxCommandEvent next(wxEVT_MENU, panlark::WxIdForCommand(cmd::NextRecipe));
    window->ProcessWindowEvent(next);
    EXPECT_EQ(window->GetCurrentView(), 1);

    // The status bar: pane 1 always shows "Time"; messages go to pane 0.
    window->SetStatusMessage("12 recipes");
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(0), "12 recipes");
    EXPECT_EQ(window->GetStatusBar()->GetStatusText(1), "Time");
}

TEST(MainWindow, ExpandButtonAndResultsPaneWidth)
{
    MainWindow window;
    panlark::test::PumpEvents(100);
    const int width = window->GetSize().x;
    // The pane gets 33 percent of the window's width, cut to a whole number, less 20. At 1200 that
    // is 396 - 20 = 376. The width is measured because the window may not get exactly the size it
    // asked for.
    EXPECT_EQ(window->GetResultsPage()->GetSize().x, static_cast<int>(0.33 * width) - 20);
    wxRect page;
    window->GetPageRect(&page);
    EXPECT_GT(page.width, width / 2);

    CButtonST* button = window->GetExpandButton();
    ASSERT_TRUE(button->IsShown());
    wxCommandEvent click(wxEVT_BUTTON, cmd::ExpandButton);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    EXPECT_FALSE(window->IsResultsPaneShown());
    EXPECT_FALSE(window->GetResultsPage()->IsShown());
    wxRect expanded;
    window->GetPageRect(&expanded);
    EXPECT_GT(expanded.width, page.width) << "the pages take the results pane's room";
    // The same click again restores the pane. The whole rectangle is compared below, so a page
    // that moved or shrank by a pixel over the round trip is noticed.
    button->ProcessWindowEvent(click);
    EXPECT_TRUE(window->IsResultsPaneShown());
    wxRect restored;
    window->GetPageRect(&restored);
    EXPECT_EQ(restored, page);
}

TEST(ShortcutBar, ViewsSwitchPages)
{
    MainWindow window;
    CShortcutBar* bar = window->GetShortcutBar();
    // Opening a group can itself change the view, as the end of this test shows, so a click has
    // two effects, in this order: the group opens, then the item answers.
    auto click = [&](int group, int item)
    {
        bar->SetActiveGroup(group);
        bar->SendItemClick(group, item);
        panlark::test::PumpEvents(20);
    };
    // Names the visible pages in a fixed order, with the last blank trimmed. One comparison thus
    // proves both what is shown and what is hidden: "shopping results" also says that the tabs,
    // the calendar, the nutrient editor and the expand button are gone.
    auto shown = [&]
    {
        wxString pages;
        if (window->GetRecipeTabs()->IsShown())
            pages += "tabs ";
        if (window->GetShoppingPage()->IsShown())
            pages += "shopping ";
        if (window->GetCalendarPage()->IsShown())
            pages += "calendar ";
        if (window->GetNutrientEditPage()->IsShown())
            pages += "nutrients ";
        if (window->GetResultsPage()->IsShown())
            pages += "results ";
        if (window->GetExpandButton()->IsShown())
            pages += "expand";
        return pages.Trim();
    };

    EXPECT_EQ(window->GetCurrentView(), 1);
    EXPECT_EQ(shown(), "tabs results expand");
    EXPECT_EQ(window->GetRecipeTabs()->GetSelection(), 0);
    EXPECT_EQ(window->GetRecipeTabs()->GetPageText(0), "View");
    EXPECT_EQ(window->GetRecipeTabs()->GetPageText(1), "Edit");
    EXPECT_EQ(window->GetRecipeTabs()->GetPageText(2), "Notes/Tags");
    EXPECT_EQ(window->GetRecipeTabs()->GetPageText(3), "Nutrition");

    // Shopping shows the grocery tip once.
    ASSERT_EQ(window->GetShopListTip(), 0);
    // Items count from 0 and views from 1, so item 1 of the first group is view 2, and item 4 is
    // view 5.
    click(0, 1);
    EXPECT_EQ(window->GetCurrentView(), 2);
    EXPECT_EQ(shown(), "shopping results");
    EXPECT_EQ(window->GetShopListTip(), 1);
    EXPECT_EQ(bar->Model().GetItem(0, 1).image, 1) << "the clicked view shows its selected image";
    EXPECT_EQ(bar->Model().GetItem(0, 0).image, 5);

    click(0, 2);
    EXPECT_EQ(window->GetCurrentView(), 3);
    EXPECT_EQ(shown(), "calendar results");

    click(0, 3);
    EXPECT_EQ(window->GetCurrentView(), 4);
    EXPECT_EQ(shown(), "nutrients");

    // Back from the nutrient editor the list comes back.
    window->SelectView(1);
    EXPECT_EQ(window->GetCurrentView(), 1);
    EXPECT_EQ(shown(), "tabs results expand");

    // View 5 shows the same tabs as the recipes but without the results pane and its button, so
    // only the full list of pages tells the two apart.
    click(0, 4);
    EXPECT_EQ(window->GetCurrentView(), 5);
    EXPECT_EQ(shown(), "tabs");
    EXPECT_FALSE(window->IsResultsPaneShown());

    // Recipes always shows the list again, after the Web view as after the calendar.
    window->SelectView(1);
    EXPECT_EQ(shown(), "tabs results expand");
    window->SelectView(3);
    EXPECT_EQ(shown(), "calendar results");
    window->SelectView(1);
    EXPECT_EQ(shown(), "tabs results expand");

    // Views 0 and 5 cannot be selected; the tip is not shown twice.
    window->SelectView(2);
    // A refused view returns 0 and leaves the current one, here 2, in place. View 5 can be reached
    // by its bar item, as above, but not by this call.
    EXPECT_EQ(window->SelectView(5), 0);
    EXPECT_EQ(window->SelectView(0), 0);
    EXPECT_EQ(window->GetCurrentView(), 2);

    // Opening a group's header answers its view number before any item is clicked.
    bar->SetActiveGroup(1);
    EXPECT_EQ(window->GetCurrentView(), 6);
    bar->SetActiveGroup(2);
    EXPECT_EQ(window->GetCurrentView(), 7);

    // An item of a data group shows the recipe layout.
    panlark::ShortcutBarContent content;
    content.cuisines = {"Cajun's Own"};
    // Group 1 needs an item before one can be clicked, and this window has no recipes to take any
    // from.
    window->BuildShortcutBar(content);
    click(1, 0);
    EXPECT_EQ(shown(), "tabs results expand");
    // Layout and view number differ here: the pages are those of the recipes, while the number
    // stays the group's 6. Code that tests for view 1 does not cover this case.
    EXPECT_EQ(window->GetCurrentView(), 6);
}

TEST(MainWindow, ScreenshotOnAFixtureBox)
{
    // A small box: the bar's data groups come from its recipes.
    panlark::test::CScratchDatabase box;
    box.db.Execute("CREATE TABLE Recipes (RecipeID INTEGER PRIMARY KEY, Title TEXT, Cuisine TEXT, "
                   "PrimaryIngredient TEXT, CuisineKey TEXT, PrimaryIngredientKey TEXT)");
    // Six recipes with five named cuisines and one blank; group 1 is expected to hold six items
    // below.
    const char* rows[][3] = {{"Gumbo", "Cajun's Own", "Shrimp"},
                             {"Lasagne", "Italian", "Beef"},
                             {"Tacos", "Mexican", "Beef"},
                             {"Green curry", "Thai", "Chicken"},
                             {"Pho", "Vietnamese home cooking", "Beef"},
                             {"Toast", "", "Bread"}};
    // The numbered parameters 2 and 3 are each used twice, so a key column is always the folded
    // form of the text stored beside it. The scratch connection has to provide foldcase, which
    // SQLite itself does not have.
    for (const auto& row : rows)
        box.db.Execute("INSERT INTO Recipes (Title, Cuisine, PrimaryIngredient, CuisineKey, "
                       "PrimaryIngredientKey) VALUES (?1, ?2, ?3, foldcase(?2), foldcase(?3))",
                       {row[0], row[1], row[2]});

    MainWindow window;
    window->BuildShortcutBar(panlark::ReadShortcutBarContent(
        box.db, {"/tmp/Rbox/Soups/Soups.crb", "/tmp/Rbox/My Recipes/My Recipes.crb"}));
    ASSERT_EQ(window->GetShortcutBar()->Model().ItemCount(1), 6);
    window->SetStatusMessage("6 recipes");
    EXPECT_TRUE(panlark::test::SaveScreenshot(window.frame, PANLARK_BINARY_DIR "/main-window.png"));

    window->GetShortcutBar()->SetActiveGroup(1);
    // The recipes view always brings the results pane back, so the toggle on the next line starts
    // from a known state and hides the pane.
    window->SelectView(1);
    window->ToggleWebViewSize();
    window->GetShortcutBar()->SetActiveGroup(1);
    EXPECT_TRUE(panlark::test::SaveScreenshot(window.frame, PANLARK_BINARY_DIR "/main-window-expanded.png"));
}

TEST(MainWindow, F1AsksForHelpAndTheKeyGoesOn)
{
    MainWindow window;
    int helpCommands = 0;
    // A handler bound at run time is tried before the earlier ones, and this one does not skip the
    // event. The command therefore ends in the counter and opens no help viewer.
    window->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++helpCommands; }, panlark::WxIdForCommand(cmd::HelpContents));
    // The first pass is F1 alone and the second Ctrl+F1; one command in total means that the
    // second pass sent none.
    for (bool ctrl : {false, true})
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_F1;
        key.m_controlDown = ctrl;
        key.SetEventObject(window.frame);
        window->ProcessWindowEvent(key);
        EXPECT_TRUE(key.GetSkipped()) << "the key is handled as usual afterwards";
    }
    // No events are pumped before this, so the command has to be sent while the key is being
    // handled, not queued for later.
    EXPECT_EQ(helpCommands, 1) << "F1 alone";
}

// The older fill of the recipe pages writes the title on the notes and nutrition pages and the
// picture's name on the notes page.
TEST(MainWindow, DisplayRecipeFillsTheNotesAndNutritionPages)
{
    // The home comes first, since the program looks for its settings and box there as it starts.
    // Being declared first, it also goes last, after the prompt.
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow();
    ASSERT_TRUE(frame);
    CRecipeDB& box = frame->GetContext().RecipeBox();
    // A recipe other than the one on display is chosen, so the labels cannot be right already
    // without DisplayRecipe having filled them.
    const int shown = frame->GetCurrentRecipeID();
    CADORecordset rs(&box);
    ASSERT_TRUE(
        rs.Open("SELECT RecipeID, Title FROM Recipes WHERE RecipeID <> ? ORDER BY RecipeID", {shown}));
    ASSERT_FALSE(rs.IsEof());
    int id = 0;
    wxString title;
    rs.GetFieldValue(0, id);
    rs.GetFieldValue(1, title);
    // The picture's name has to be in the box before DisplayRecipe is called, and exactly one row
    // may change.
    ASSERT_EQ(box.Execute("UPDATE Recipes SET PictureFile1 = 'soup.jpg' WHERE RecipeID = ?", {id}), 1);

    frame->DisplayRecipe(id);
    EXPECT_EQ(frame->GetNotesTab()->GetTitleLabel()->GetLabelText(), title);
    EXPECT_EQ(frame->GetNutritionTab()->GetTitleLabel()->GetLabelText(), title);
    EXPECT_EQ(frame->GetNotesTab()->GetPictureNameBox()->GetValue(), "soup.jpg");
    EXPECT_EQ(frame->GetCurrentRecipeID(), id);

    // The forced close cannot be refused. The event loop then runs so that the window is deleted
    // while the home and the prompt still exist.
    frame->Close(true);
    panlark::test::RunEventLoop(100);
}

} // namespace main_window_ui_test
