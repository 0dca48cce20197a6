#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxSchema.h"
#include "support/DataFolderWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/CoolBtn.h"
#include "ui/controls/ShortcutBar.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>

namespace result_list_ui_test
{

using panlark::JoinPath;
using panlark::test::CScriptedPrompt;
namespace cmd = panlark::cmd;
namespace resultcmd = panlark::resultcmd;

namespace
{

// The main window on a data folder of its own with two boxes: A ("Apple Pie" colour 2, "Bean Soup"
// rated 4, "Cherry Tart" viewed today) open and listed by title, and B ("Corn Bread"). The window
// is shown at a fixed size and destroyed at the end of the test.
class ResultList : public panlark::test::CDataFolderWindowTest
{
protected:
    ResultList()
    {
        CAppContext& context = frame->GetContext();
        boxA = MakeBox("A", {{1, "Apple Pie", "", 2, false, 0.0},
                             {2, "Bean Soup", "", 0, false, 4.0},
                             {3, "Cherry Tart", "", 0, false, 5.0}});
        boxB = MakeBox("B", {{1, "Corn Bread"}});
        CRecipeBoxCommands commands(context);
        EXPECT_TRUE(commands.OpenRecipeBox(boxA));
        commands.RefreshRecipeBoxLists();
        context.RecipeBox().Execute("UPDATE Recipes SET LastViewed = ? WHERE RecipeID = 3",
                                    {CDbValue::Date(wxDateTime::Today())});
        ShowListedByTitle();
    }

    wxString MakeBox(const wxString& name, const std::vector<panlark::test::CRecipeRow>& recipes)
    {
        const wxString folder = JoinPath(frame->GetContext().Settings().GetRecipeBoxFolder(), name);
        EXPECT_TRUE(wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        const wxString path = JoinPath(folder, name + ".crb");
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(path));
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        for (const auto& recipe : recipes)
            panlark::test::AddRecipe(box, recipe);
        return path;
    }

    CResultsTabPage* page() const { return frame->GetResultsTabPage(); }
    CDBResultCtrl* list() const { return page()->GetList(); }
    CAppContext& context() const { return frame->GetContext(); }

    std::vector<wxString> Titles() const
    {
        std::vector<wxString> titles;
        for (int row = 0; row < list()->RowCount(); ++row)
            titles.push_back(list()->Model().GetTitle(row));
        return titles;
    }

    // Marked as box A holds it (0 or 1).
    int StoredMark(int recipeId)
    {
        return context().RecipeBox().GetScalarInt("SELECT abs(Marked) FROM Recipes WHERE RecipeID = ?",
                                                  {recipeId});
    }

    // A click on a row, x pixels into its first cell, as the toolkit reports it: the row's cell is
    // activated with the mouse event, and the row is the one selected (a Ctrl click adds it).
    // Simulated pointer input would reach another test's window on a shared display.
    void ClickRow(int row, int x, bool ctrl = false)
    {
        if (!ctrl)
            list()->UnselectAll();
        list()->SelectRow(row);
        Activate(row, x);
    }
    // The toolkit stamps each press with its time: now, or the given time after the last press.
    void Activate(int row, int x, long msAfterLastPress = -1)
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint(x, 8));
        lastPress = msAfterLastPress >= 0 ? lastPress + msAfterLastPress : wxGetLocalTimeMillis().ToLong();
        press.SetTimestamp(lastPress);
        const wxRect cell = list()->GetItemRect(list()->ItemOfRow(row), list()->GetColumn(0));
        auto* renderer = static_cast<wxDataViewCustomRenderer*>(list()->GetColumn(0)->GetRenderer());
        renderer->ActivateCell(cell, list()->GetModel(), list()->ItemOfRow(row), 0, &press);
        // The list reports the click once the toolkit has set the selection: on the next turn.
        TakeTurn();
    }

    // What the window does after the event that is being handled.
    static void TakeTurn()
    {
        panlark::test::RunEventLoop(30);
        wxTheApp->ProcessPendingEvents();
    }

    void Key(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(list());
        list()->ProcessWindowEvent(key);
        TakeTurn();
    }

    // A command of one of the page's buttons or menus, as the button sends it.
    void FilterCommand(int command)
    {
        CCoolBtn* button = command == resultcmd::FilterButton || (command >= 1340 && command <= 1346)
                               ? page()->GetFilterButton()
                               : page()->GetKeywordButton();
        wxCommandEvent event(command == resultcmd::FilterButton || command == resultcmd::KeywordButton
                                 ? wxEVT_BUTTON
                                 : wxEVT_MENU,
                             command);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    wxString boxA;
    wxString boxB;
    long lastPress = 0;
};

} // namespace

TEST_F(ResultList, ListsTheOpenBoxWithCardsStarsAndCount)
{
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Apple Pie", "Bean Soup", "Cherry Tart"}));
    EXPECT_EQ(list()->Model().GetImage(0), 2);
    EXPECT_EQ(list()->Model().GetStars(1), 4);
    EXPECT_EQ(page()->GetCountText(), "3 recipes in this box ");
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/results-page.png"));
}

// The first box the program ships, listed by title, as the window shows it after start-up.
TEST_F(ResultList, ScreenshotOfTheFirstBox)
{
    const wxString first =
        JoinPath(JoinPath(context().Settings().GetRecipeBoxFolder(), "standard"), "standard.crb");
    ASSERT_TRUE(CRecipeBoxCommands(context()).OpenRecipeBox(first));
    list()->Clear();
    page()->ShowAllByTitle();
    ASSERT_GT(list()->RowCount(), 3);
    EXPECT_EQ(page()->GetCountText(),
              wxString::Format("%d recipes in this box ", context().RecipeBox().CountRecipes()));
    // The second recipe made current by a click, as the View tab shows it.
    ClickRow(1, 60);
    EXPECT_EQ(context().CurrentRecipe().Title, list()->Model().GetTitle(1));
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/results-first-box.png"));
}

TEST_F(ResultList, ClickMakesRecipeCurrent)
{
    ClickRow(1, 60);
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 2);
    EXPECT_EQ(context().CurrentRecipe().Title, "Bean Soup");
    EXPECT_EQ(StoredMark(2), 0) << "a click beside the card marks nothing";

    // Right of the card shows the recipe; with a second row selected a click does nothing.
    ClickRow(0, 19);
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 1);
    EXPECT_EQ(StoredMark(1), 0);
    ClickRow(2, 60, true);
    EXPECT_EQ(list()->GetSelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 1);
    ClickRow(2, 9, true);
    EXPECT_EQ(StoredMark(3), 0);
}

TEST_F(ResultList, CardClickMarks)
{
    const int current = context().CurrentRecipe().RecipeID;
    ClickRow(0, 9);
    EXPECT_EQ(StoredMark(1), 1);
    EXPECT_EQ(list()->Model().GetImage(0), 9) << "the checked card of colour 2";
    EXPECT_EQ(context().CurrentRecipe().RecipeID, current) << "marking loads nothing";

    // Once the double-click time is over, the next click on the card unmarks.
    wxMilliSleep(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 50);
    ClickRow(0, 9);
    EXPECT_EQ(StoredMark(1), 0);
    EXPECT_EQ(list()->Model().GetImage(0), 2);
}

TEST_F(ResultList, DoubleClickShowsTheRecipeInTheViewTab)
{
    frame->SelectView(3);
    ASSERT_EQ(frame->GetCurrentView(), 3);
    frame->GetRecipeTabs()->ChangeSelection(2);
    // The toolkit reports each press of the double click, the second 100 ms after the first
    // however long the window took over the first.
    ClickRow(2, 60);
    Activate(2, 61, 100);
    EXPECT_EQ(frame->GetCurrentView(), 1);
    EXPECT_EQ(frame->GetRecipeTabs()->GetSelection(), 0);
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 3);
}

TEST_F(ResultList, HeadingClickSortsAndKeysListFromALetter)
{
    wxDataViewEvent heading(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, list(), list()->GetColumn(1));
    list()->ProcessWindowEvent(heading);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Cherry Tart", "Bean Soup", "Apple Pie"}))
        << "best rated first";

    Key('B');
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Bean Soup", "Cherry Tart"}));
    EXPECT_EQ(page()->GetCountText(), "2 of 3 recipes in this box");

    // Down (once the list moved its selection) shows the recipe of the row moved to.
    list()->SelectRow(1);
    Key(WXK_DOWN);
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 3);

    // Delete reaches the delete command, which asks first.
    prompt.ExpectMessage(CUserPrompt::Answer::Cancel, "permanently delete this recipe");
    Key(WXK_DELETE);
    prompt.VerifyAllMet();
    // Enter does nothing; a key with Ctrl is the window's.
    Key(WXK_RETURN);
    wxKeyEvent ctrlA(wxEVT_KEY_DOWN);
    ctrlA.m_keyCode = 'A';
    ctrlA.m_controlDown = true;
    list()->ProcessWindowEvent(ctrlA);
    EXPECT_TRUE(ctrlA.GetSkipped());
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_EQ(context().RecipeBox().CountRecipes(), 3);
}

TEST_F(ResultList, FilterCommandsSetTheCaptionsAndRefillTheList)
{
    FilterCommand(resultcmd::ViewedToday);
    EXPECT_EQ(page()->GetFilterButton()->GetLabel(), "&Today");
    EXPECT_EQ(Titles(), std::vector<wxString>{"Cherry Tart"});
    EXPECT_EQ(page()->GetCountText(), "1 of 3 recipes in this box");

    FilterCommand(resultcmd::AllByTitle);
    EXPECT_EQ(page()->GetFilterButton()->GetLabel(), "&All");
    EXPECT_EQ(Titles().size(), 3u);

    context().RecipeBox().Execute(
        "UPDATE Recipes SET AllCategoriesText = '|Soups|Salads' WHERE RecipeID = 2");
    FilterCommand(1177);
    EXPECT_EQ(page()->GetKeywordButton()->GetLabel(), "Salad");
    EXPECT_EQ(Titles(), std::vector<wxString>{"Bean Soup"});

    // Other lists leave the captions; a click on a button body brings the filtered list back.
    list()->Clear();
    FilterCommand(resultcmd::KeywordButton);
    EXPECT_EQ(Titles(), std::vector<wxString>{"Bean Soup"});

    // Custom tags appear in the keyword menu when it is rebuilt.
    context().Settings().ck[4] = "Tom's \"Best\"";
    page()->RefreshCustomKeywordMenu();
    wxMenuItem* custom =
        page()->GetKeywordButton()->GetMenu().FindChildItem(resultcmd::FirstCustomKeyword + 4);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->GetItemLabel(), "Tom's \"Best\"");
    FilterCommand(resultcmd::FirstCustomKeyword + 4);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(page()->GetCountText(), "0 of 3 recipes in this box");
}

// Each command of the list's rows and of the boxes reaches its operation from the window.
TEST_F(ResultList, MarkCopyAndDeleteCommandsActOnTheSelectedRows)
{
    SelectRows({0, 2});
    Command(cmd::MarkSelected);
    EXPECT_EQ(StoredMark(1), 1);
    EXPECT_EQ(StoredMark(3), 1);
    EXPECT_EQ(list()->Model().GetImage(2), 7);
    Command(cmd::UnmarkRecipe);
    EXPECT_EQ(StoredMark(1), 0);

    SelectRows({1, 2});
    prompt.ExpectRecipeBox(boxB);
    Command(cmd::CopyToBox);
    EXPECT_EQ(CRecipeDB::GetScalarInt(context().RecipeBox(), "SELECT count(*) FROM Recipes"), 3);
    CRecipeDB target;
    target.SetDatabasePath(boxB);
    ASSERT_TRUE(target.Open(target.GetConnectionString()));
    EXPECT_EQ(target.CountRecipes(), 3);

    SelectRows({1});
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "permanently delete this recipe");
    Command(cmd::DeleteRecipe);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Apple Pie", "Cherry Tart"})) << "the list filled again";
}

// Copy recipe text puts a block for each selected row on the clipboard, in list order.
TEST_F(ResultList, CopyRecipeTextPutsTheSelectedRecipesOnTheClipboard)
{
    const auto clipboardText = []
    {
        wxTextDataObject data;
        wxClipboardLocker clipboard;
        return !!clipboard && wxTheClipboard->GetData(data) ? data.GetText() : wxString("<none>");
    };
    SelectRows({0, 2});
    Command(cmd::CopyRecipeText);
    const wxString text = clipboardText();
    const size_t apple = text.find("Apple Pie");
    const size_t cherry = text.find("Cherry Tart");
    ASSERT_NE(apple, wxString::npos) << text;
    ASSERT_NE(cherry, wxString::npos) << text;
    EXPECT_LT(apple, cherry);
    EXPECT_EQ(text.find("Bean Soup"), wxString::npos);
    EXPECT_TRUE(text.EndsWith("\r\n\r\n\r\n")) << "each block ends with two empty lines";

    // The result list's context command does the same.
    SelectRows({1});
    Command(cmd::CopyToClipboard);
    EXPECT_NE(clipboardText().find("Bean Soup"), wxString::npos);
}

// A right click makes its row the one the context menu's commands act on and its recipe the
// current one; the menu checks "@Try Soon!" for a recipe so tagged and offers the custom tags.
TEST_F(ResultList, RightClickPreparesTheRowAndTheRecipeContextMenu)
{
    SelectRows({0, 1});
    EXPECT_TRUE(page()->PrepareContextMenuRow(1));
    EXPECT_EQ(list()->GetSelectedRows(), (std::vector<int>{0, 1})) << "a row of the selection keeps it";
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 2);
    EXPECT_TRUE(page()->PrepareContextMenuRow(2));
    EXPECT_EQ(list()->GetSelectedRows(), std::vector<int>{2});
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 3);
    EXPECT_FALSE(page()->PrepareContextMenuRow(-1));

    const auto checkedTrySoon = [&]
    {
        const std::unique_ptr<wxMenu> menu = frame->PrepareRecipeContextMenu();
        const wxMenuItem* item = menu->FindChildItem(panlark::WxIdForCommand(cmd::TrySoon));
        return item && item->IsCheckable() && item->IsChecked();
    };
    EXPECT_FALSE(checkedTrySoon());
    context().CurrentRecipe().Categories.Add("@Try Soon!");
    EXPECT_TRUE(checkedTrySoon());

    context().Settings().ck[2] = "  Fish & Chips ";
    context().Settings().ck[3] = "   ";
    const std::unique_ptr<wxMenu> menu = frame->PrepareRecipeContextMenu();
    wxMenu* tags = nullptr;
    ASSERT_TRUE(menu->FindItem(panlark::WxIdForCommand(cmd::CustomizeTags), &tags));
    ASSERT_TRUE(tags);
    const size_t count = tags->GetMenuItemCount();
    ASSERT_GE(count, 3u);
    EXPECT_EQ(tags->FindItemByPosition(count - 3)->GetId(), panlark::WxIdForCommand(cmd::FirstCustomTag + 2));
    EXPECT_EQ(tags->FindItemByPosition(count - 3)->GetItemLabelText(), "Fish & Chips");
    EXPECT_TRUE(tags->FindItemByPosition(count - 2)->IsSeparator());
    EXPECT_EQ(tags->FindItemByPosition(count - 1)->GetId(), panlark::WxIdForCommand(cmd::CustomizeTags));
    EXPECT_FALSE(tags->FindChildItem(panlark::WxIdForCommand(cmd::FirstCustomTag + 3)));
}

TEST_F(ResultList, BoxImportAndBackupCommandsAsk)
{
    // The box menu acts on the right-clicked box's file: the open one is refused by name.
    ASSERT_TRUE(frame->SelectContextBox(0));
    EXPECT_EQ(frame->GetContextBoxPath(), boxA);
    prompt.ExpectMessage(CUserPrompt::Answer::Ok, "Please switch to another recipe box");
    Command(cmd::DeleteRecipeBox);
    ASSERT_TRUE(frame->SelectContextBox(1));
    prompt.ExpectBoxName(std::nullopt);
    Command(cmd::RenameRecipeBox);
    prompt.ExpectBoxName(std::nullopt);
    Command(cmd::NewRecipeBox);

    const std::vector<wxString> listed = Titles();
    prompt.ExpectOpenFile(std::nullopt);
    Command(cmd::ImportPkx);
    EXPECT_EQ(Titles(), listed) << "an import of no file leaves the list as it was";
    prompt.ExpectMessage(CUserPrompt::Answer::No, "NEW recipe box").ExpectOpenFile(std::nullopt);
    Command(cmd::ImportMealMaster);
    prompt.ExpectFolder(CUserPrompt::NoFolder());
    Command(cmd::Backup);
    prompt.VerifyAllMet();
    EXPECT_TRUE(wxFileExists(boxB));
}

TEST(CoolBtn, AnEmptyMenuArrowClicksLikeTheBodyAndLeavingTheButtonSendsNothing)
{
    wxFrame frame(nullptr, wxID_ANY, "buttons");
    auto* panel = new wxPanel(&frame);
    auto* button = new CCoolBtn(panel, 2000, "&All", wxPoint(10, 10));
    frame.Show();
    panlark::test::PumpEvents(50);
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks += event.GetId() == 2000 ? 1 : 100; });
    const auto mouse = [&](wxEventType type, wxPoint at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    };
    const wxPoint arrow(button->GetClientSize().x - 5, 10);
    EXPECT_FALSE(button->IsOnDropDown(arrow));
    mouse(wxEVT_LEFT_DOWN, arrow);
    EXPECT_TRUE(button->IsPushed());
    mouse(wxEVT_LEFT_UP, arrow);
    EXPECT_EQ(clicks, 1);

    mouse(wxEVT_LEFT_DOWN, wxPoint(20, 10));
    mouse(wxEVT_MOTION, wxPoint(20, 200));
    EXPECT_FALSE(button->IsPushed());
    mouse(wxEVT_LEFT_UP, wxPoint(20, 10));
    EXPECT_EQ(clicks, 1) << "pressed, moved off, released: no command";

    EXPECT_TRUE(button->AddMenuItem(1345, "&All (by A-Z)"));
    EXPECT_TRUE(button->AddMenuItem(1295, ""));
    EXPECT_TRUE(button->IsOnDropDown(arrow));
    EXPECT_FALSE(button->IsOnDropDown(wxPoint(20, 10)));
    EXPECT_TRUE(button->RemoveMenuItem(1295));
    EXPECT_FALSE(button->RemoveMenuItem(1295));
    EXPECT_EQ(button->GetMenu().GetMenuItemCount(), 1u);
}

TEST_F(ResultList, PreviousShowsTheRecipeOfTheRowsOwnBox)
{
    SelectRows({1});
    // The open box changed since the list was filled from A (a command on a shopping-list line of
    // B, say); box B has a recipe 1 of its own.
    ASSERT_TRUE(CRecipeBoxCommands(context()).OpenRecipeBox(boxB));
    Command(cmd::PreviousRecipe);
    EXPECT_EQ(list()->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(context().CurrentRecipe().Title, "Apple Pie");
    EXPECT_EQ(context().RecipeBox().GetDatabasePath(), boxA);
}

TEST_F(ResultList, AMetricRecipeIsShownConvertedAndStoredAsItWas)
{
    panlark::test::AddLine(context().RecipeBox(), 1, 1, "flour", "", "1", "c");
    const auto storedLines = [&]
    {
        return context().RecipeBox().GetScalarString("SELECT DblQty || '|' || Measure || '|' || TextQty FROM "
                                                     "IngredientLines WHERE IngredientLinesID = 1");
    };
    ASSERT_EQ(storedLines(), "1.0|c|1");
    context().Settings().Metric = true;
    frame->GetRecipeTabs()->ChangeSelection(0);

    for (int row : {0, 1, 0})
        ClickRow(row, 60);
    EXPECT_EQ(context().CurrentRecipe().RecipeID, 1);
    EXPECT_EQ(context().CurrentRecipe().Ingredients[0].Measure, "c") << "the record holds what the box holds";
    EXPECT_EQ(storedLines(), "1.0|c|1") << "showing stores nothing";
}

} // namespace result_list_ui_test
