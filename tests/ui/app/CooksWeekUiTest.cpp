// A cook's week, as a new cook meets it: each case starts the program on a first start in a new
// home and works its real controls with real keys, clicks and pointer drags.

#include "core/app/AppContext.h"
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/controls/BrowserRules.h"
#include "core/controls/ShortcutBarModel.h"
#include "core/exchange/HandheldPublishing.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/plan/ShoppingPageModel.h"
#include "core/recipe/Recipe.h"
#include "core/settings/RegistryValues.h"
#include "core/support/SupportDB.h"
#include "core/view/QuickFind.h"
#include "support/LoadedSymbol.h"
#include "support/NewUserProgram.h"
#include "support/QueryRows.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "support/TestSmtpServer.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/CoolBtn.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxEditCell.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/exchange/PublishToMobileDlg.h"
#include "ui/exchange/SendEmailDlg.h"
#include "ui/plan/TabPlan.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/generic/calctrlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/webview.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace cooks_week_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

// The file of the box open.
wxString OpenBoxOf(CLarderonDlg& frame)
{
    return frame.GetContext().RecipeBox().GetDatabasePath();
}

// The program of a new cook, its first box open and listed, once start-up's pages have loaded.
class CooksWeek : public panlark::test::CNewUserProgramTest, protected panlark::test::CSimulatedUser
{
protected:
    CooksWeek() : CNewUserProgramTest(true)
    {
        if (!frame)
            return;
        // The shopping page's tip, shown once to a new user, would stand over the grid.
        context().Settings().ShopListTip = 1;
        panlark::test::PointAt(frame);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CResultsTabPage& results() const { return *frame->GetResultsTabPage(); }
    CDBResultCtrl& list() const { return *results().GetList(); }
    CTabRecipeMain& editPage() const { return *frame->GetRecipeEditTab(); }
    gxListCtrl& ingredientGrid() const { return *editPage().GetGrid(); }

    // A recipe of these lines (quantity, measure, name), stored in the open box; its id.
    int AddRecipe(const wxString& title,
                  std::initializer_list<std::tuple<double, const char*, const char*>> lines)
    {
        CRecipe recipe = panlark::test::FourServings(title);
        for (const auto& [quantity, measure, name] : lines)
            recipe.Ingredients.AddLine(false, "", measure, name, "", quantity, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(context().RecipeBox()), 0);
        return recipe.RecipeID;
    }
    // What the box holds of a recipe's lines, in order: "TextQty|Measure|Name".
    std::vector<wxString> Lines(int recipeId) const
    {
        return panlark::test::Rows(context().RecipeBox(),
                                   "SELECT TextQty, Measure, Name FROM IngredientLines WHERE RecipeID = ? "
                                   "ORDER BY LineOrder, IngredientLinesID",
                                   {recipeId});
    }
    void ListAllByTitle() const
    {
        frame->ClearResultList();
        results().ShowAllByTitle();
    }
    // The middle of a row's title, on the screen.
    wxPoint RowPoint(int row) const
    {
        const wxRect cell = list().GetItemRect(list().ItemOfRow(row), list().GetColumn(0));
        return list().ClientToScreen(wxPoint(cell.x + 40, cell.y + cell.height / 2));
    }
    // A real click on a row of the result list, which makes its recipe the current one.
    void ClickRow(int row)
    {
        list().EnsureVisible(list().ItemOfRow(row));
        RunEventLoop(150);
        ASSERT_TRUE(ClickAt(&list(), RowPoint(row)));
        ASSERT_TRUE(WaitFor([this, row] { return list().GetSelectedRows() == std::vector<int>{row}; }, 5000));
        RunEventLoop(300);
    }
    // A click on a grid cell that opens its editor, the cell's text selected; the editor has the
    // keys once it has the focus.
    CComboCompletion* OpenCellEditor(wxGrid& grid, int row, int column, int dx = 24)
    {
        if (!ClickCell(grid, row, column, dx, 250) ||
            !WaitFor([&grid] { return grid.IsCellEditControlShown(); }, 5000))
            return nullptr;
        auto* editor = dynamic_cast<gxEditCell*>(grid.GetCellEditor(row, column));
        CComboCompletion* combo = editor ? editor->Combo() : nullptr;
        if (editor)
            editor->DecRef();
        if (!combo || !WaitForFocus(combo))
            return nullptr;
        RunEventLoop(150);
        return combo;
    }
    // A press at from on the window, then a drag to `to` and a release there, each step on a timer
    // of its own: a drag that runs the toolkit's own loop until the release (as a meal list's
    // does) still gets its later steps, where the simulated user's own drag would wait inside that
    // loop for ever. The pointer moves in steps of a loaded machine's (or a quick hand's), leaving
    // the row pressed at once.
    void DragAlong(wxWindow* window, const wxPoint& from, const wxPoint& to)
    {
        ASSERT_TRUE(SendPresses(
            "a press to drag from", window, 1, [this] { keys.MouseDown(); }, [&] { return MoveTo(from); }));
        std::vector<std::function<void()>> steps;
        constexpr int moves = 20;
        for (int step = 1; step <= moves; ++step)
            steps.push_back([this, from, to, step] { keys.MouseMove(from + (to - from) * step / moves); });
        // The drag learns where the pointer is from the next move: once more over the target.
        steps.push_back([this, to] { keys.MouseMove(to + wxPoint(2, 0)); });
        steps.push_back([this, to] { keys.MouseMove(to); });
        steps.push_back([this] { keys.MouseUp(); });
        size_t done = 0;
        std::vector<std::unique_ptr<wxTimer>> timers;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            auto& timer = timers.emplace_back(std::make_unique<wxTimer>());
            timer->Bind(wxEVT_TIMER,
                        [&steps, &done, i](wxTimerEvent&)
                        {
                            steps[i]();
                            ++done;
                        });
            timer->StartOnce(static_cast<int>(100 + 60 * i));
        }
        EXPECT_TRUE(WaitFor([&] { return done == steps.size(); }, 30000)) << "the drag's steps all ran";
        RunEventLoop(500);
    }
};

} // namespace

// ---- Changes what the cook wrote, loses typed text, or leaves the window or the settings wrong ----

// The Edit tab's US/M button twice over a recipe of 14 oz beef and 1/6 c milk: the box holds
// "7/8" lb and "0.17" c (39.4 ml, of which no cup's half, third, quarter, eighth or sixteenth comes
// within 2%) with the numbers they say, and the grid's Q and Scaled columns and the View tab show
// those amounts, not the number written again in 32nds ("20/23", "4/25").
TEST_F(CooksWeek, AmountsAfterAConversionAreTheStoredOnes)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Beef Stew", {{14, "oz", "beef"}, {1.0 / 6.0, "c", "milk"}});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, stew));
    gxListCtrl& grid = ingredientGrid();
    for (const char* unit : {"g", "lb"})
    {
        ASSERT_TRUE(Click(editPage().GetMetricButton()));
        ASSERT_TRUE(
            WaitFor([&] { return grid.GetNumberRows() == 2 && grid.GetCellValue(0, 2) == unit; }, 5000))
            << "the button's click converted to " << unit;
    }
    EXPECT_EQ(Lines(stew), (std::vector<wxString>{"7/8|lb|beef", "0.17|c|milk"}));
    EXPECT_EQ(grid.GetCellValue(0, 1), "7/8");
    EXPECT_EQ(grid.GetCellValue(1, 1), "0.17");
    EXPECT_EQ(grid.GetCellValue(0, 5), "7/8 lb");
    EXPECT_EQ(grid.GetCellValue(1, 5), "0.17 c");

    frame->ShowRecipeTab(CLarderonDlg::TabView);
    wxString page;
    const bool shown = WaitFor(
        [&]
        {
            page = frame->GetWebView()->GetHtmlCtrl()->GetSource();
            while (page.Replace("  ", " ") > 0)
            {
            }
            return page.Contains("7/8 pound beef") && page.Contains("0.17 cup milk");
        },
        10000);
    EXPECT_TRUE(shown) << page;
}

// A mail that cannot be sent keeps the compose dialog open with what was typed, the error said;
// Send again sends it. A user name kept while "My SMTP Server requires logging in" is unticked
// (AuthMode 0) makes no login, which a server without STARTTLS would refuse.
TEST_F(CooksWeek, AMailThatFailsKeepsTheDialogAndItsText)
{
    ASSERT_TRUE(frame);
    panlark::test::CSmtpServerOptions options;
    options.tls = false;
    panlark::test::CTestSmtpServer server(options);
    CApplicationSettings& settings = context().Settings();
    settings.SMTPMailServer = "127.0.0.1";
    settings.Port = 1; // nothing listens there: the first Send fails
    settings.EmailAddr = "me@kitchen.test";
    settings.UserName = "cook";
    settings.UserInfo = "s3cret pass";
    settings.AuthMode = 0;
    settings.SSL = false;
    const int porridge = AddRecipe("Porridge", {{1, "c", "oats"}});
    ListAllByTitle();
    const int row = list().Model().FindRecipe(OpenBoxOf(*frame), porridge);
    ASSERT_GE(row, 0);
    ClickRow(row);
    ASSERT_EQ(context().CurrentRecipe().RecipeID, porridge);

    const wxString typed = "Try this one, it is lovely.";
    CModalDialogAnswers dialogs;
    dialogs.Expect("Email Recipe",
                   [&](wxDialog& dialog)
                   {
                       auto& send = dynamic_cast<CSendEmailDlg&>(dialog);
                       send.GetToCombo()->SetValue("friend@x.test");
                       send.GetMessageEdit()->ChangeValue(typed);
                       prompt.ExpectMessage(Answer::Ok, "Error sending email: ");
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                       prompt.VerifyAllMet();
                       EXPECT_TRUE(dialog.IsModal()) << "the dialog stays";
                       EXPECT_EQ(send.GetMessageEdit()->GetValue(), typed);
                       EXPECT_EQ(send.GetToCombo()->GetValue(), "friend@x.test");
                       // The server mended, Send again.
                       context().Settings().Port = server.Port();
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    panlark::test::SendCommand(*frame, cmd::EmailRecipe);
    dialogs.VerifyAllMet();
    ASSERT_TRUE(WaitFor([&] { return server.Messages().size() == 1; }, 20000));
    const panlark::test::CReceivedMail mail = server.Messages()[0];
    EXPECT_FALSE(mail.authenticated);
    EXPECT_TRUE(server.Events("auth").empty());
    const std::vector<const panlark::test::CReceivedPart*> html = mail.PartsOfType("text/html");
    ASSERT_FALSE(html.empty());
    EXPECT_TRUE(html[0]->Text().Contains(typed)) << html[0]->Text();
}

// A title typed into the empty editor (no recipe shown) starts New Recipe, whose dialog proposes
// what was typed rather than "My new recipe".
TEST_F(CooksWeek, ATitleTypedWithNoRecipeShownIsProposed)
{
    ASSERT_TRUE(frame);
    ASSERT_EQ(context().CurrentRecipe().RecipeID, -1);
    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    ASSERT_TRUE(WaitFor([&] { return editPage().IsShownOnScreen(); }, 5000));
    wxTextCtrl* title = editPage().GetTitleEdit();
    ASSERT_TRUE(TypeInto(title, title, "Ghost"));
    ASSERT_EQ(title->GetValue(), "Ghost");

    wxString proposed;
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Add a New Recipe",
        [&](wxDialog& dialog)
        {
            proposed = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddNewRecipeDlg::kNameEdit))->GetValue();
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    // Leaving the title box: a click into the instructions.
    ASSERT_TRUE(Click(editPage().GetInstructions()));
    ASSERT_TRUE(WaitFor([&] { return !dialogs.Shown().empty(); }, 5000)) << "the title box was left";
    dialogs.VerifyAllMet();
    EXPECT_EQ(proposed, "Ghost");
    EXPECT_EQ(context().CurrentRecipe().Title, "Ghost");
    EXPECT_EQ(context().RecipeBox().GetScalarInt("SELECT count(*) FROM Recipes WHERE Title = 'Ghost'"), 1);
}

// Del inside a cell editor just opened (its text selected, as a click leaves it) edits the text,
// on both grids: no question, no line gone. The line's question comes from Del on the row.
TEST_F(CooksWeek, DelInAnOpenCellEditorEditsTheText)
{
    ASSERT_TRUE(frame);
    const int pie = AddRecipe("Pie", {{2, "c", "flour"}, {1, "ts", "salt"}});
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, pie));
    gxListCtrl& grid = ingredientGrid();
    CComboCompletion* editor = OpenCellEditor(grid, 0, 1);
    ASSERT_TRUE(editor) << "the Q cell's editor has the keys";
    ASSERT_TRUE(PressIn(editor, WXK_DELETE));
    ASSERT_TRUE(WaitFor([&] { return editor->GetValue().empty(); }, 5000)) << "Del edited the text";
    ASSERT_TRUE(PressIn(editor, WXK_RETURN));
    ASSERT_TRUE(WaitFor([&] { return !grid.IsCellEditControlShown(); }, 5000));
    RunEventLoop(300);
    EXPECT_EQ(Lines(pie), (std::vector<wxString>{"|c|flour", "1|ts|salt"}));
    EXPECT_EQ(grid.GetNumberRows(), 2);

    // Del on the row (chosen by its picture, where no editor opens) asks for the line.
    ASSERT_TRUE(ClickCell(grid, 1, 0, 8, 250));
    ASSERT_TRUE(WaitFor([&] { return grid.IsInSelection(1, 0); }, 5000));
    ASSERT_FALSE(grid.IsCellEditControlShown());
    grid.SetFocus();
    ASSERT_TRUE(WaitForFocus(&grid));
    prompt.ExpectMessage(Answer::No, "Delete?");
    ASSERT_TRUE(PressIn(&grid, WXK_DELETE));
    prompt.VerifyAllMet();
    EXPECT_EQ(Lines(pie).size(), 2u);

    // The shopping list: Del in the unit cell's editor clears the unit.
    CSupportDB& support = context().Support();
    ASSERT_EQ(support.InsertShoppingListItem(1, "2", 2, "lb", "apples", "",
                                             panlark::CShoppingPageModel::kAddedManually, -1, -1, -1, "",
                                             "Produce"),
              0);
    frame->ReloadShoppingList();
    frame->SelectView(2);
    CTabShoppingList& shoppingPage = *frame->GetShoppingTab();
    ASSERT_TRUE(WaitFor([&] { return shoppingPage.IsShownOnScreen(); }, 5000));
    gxListCtrlShoppingList& shopping = *shoppingPage.GetGrid();
    ASSERT_EQ(shopping.GetNumberRows(), 1);
    RunEventLoop(200);
    editor = OpenCellEditor(shopping, 0, 1, 12);
    ASSERT_TRUE(editor) << "the Unit cell's editor has the keys";
    ASSERT_TRUE(PressIn(editor, WXK_DELETE));
    ASSERT_TRUE(WaitFor([&] { return editor->GetValue().empty(); }, 5000)) << "Del edited the text";
    ASSERT_TRUE(PressIn(editor, WXK_RETURN));
    ASSERT_TRUE(WaitFor([&] { return !shopping.IsCellEditControlShown(); }, 5000));
    RunEventLoop(300);
    EXPECT_EQ(panlark::test::Rows(support, "SELECT ItemName, UnitOfMeasure FROM ShoppingList"),
              std::vector<wxString>{"apples|"});
    EXPECT_TRUE(prompt.AllShown().size() == 1) << "only the row's question was asked";
}

// A New Recipe Box that cannot be made (a name too long for the file system) leaves the box open
// before open, listed, named by the title, the status bar and the settings.
TEST_F(CooksWeek, AFailedNewRecipeBoxKeepsTheOldBox)
{
    ASSERT_TRUE(frame);
    const wxString box = OpenBoxOf(*frame);
    const int rows = list().RowCount();
    ASSERT_GT(rows, 0);
    const wxString title = frame->GetTitle();
    const wxString status = frame->GetStatusBar()->GetStatusText(0);
    const wxString name(wxUniChar('a'), 300);
    // No other window may come up (a log of the failed folder, say): it fails the case.
    CModalDialogAnswers dialogs;
    prompt.ExpectBoxName(name).ExpectMessage(Answer::Ok, "Sorry, could not make the recipe box");
    panlark::test::SendCommand(*frame, cmd::NewRecipeBox);
    prompt.VerifyAllMet();
    RunEventLoop(300);
    EXPECT_TRUE(context().RecipeBox().IsOpen());
    EXPECT_EQ(OpenBoxOf(*frame), box);
    EXPECT_EQ(context().Settings().CookbookPath, box);
    EXPECT_EQ(list().RowCount(), rows);
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), status);
}

// `MyPanlarkRecipes=` left empty in the settings is no folder: the program starts on the
// documents folder's data folder, as when the value is missing, instead of ending without a word.
TEST_F(CooksWeek, AnEmptyDataFolderSettingStartsOnTheDefault)
{
    ASSERT_TRUE(frame);
    // The program closed, the value emptied by hand.
    frame->Close();
    RunEventLoop(300);
    frame = nullptr;
    RegWriteString("MyPanlarkRecipes", "");
    frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame) << "the program started";
    EXPECT_EQ(context().Settings().MyPanlarkRecipes, CApplicationSettings::GetDefaultDataFolder());
    EXPECT_TRUE(context().RecipeBox().IsOpen());
    EXPECT_GT(list().RowCount(), 0);
}

// Choosing another data folder in the options moves every path at once: the open box and the start
// box are of the new folder, and its shopping list, plan and boxes are shown without a restart.
TEST_F(CooksWeek, ANewDataFolderMovesEveryPathAtOnce)
{
    ASSERT_TRUE(frame);
    panlark::test::CTempDir temp;
    const wxString other = temp.File("Other Recipes");
    ASSERT_EQ(
        panlark::CreateDataFolderIfMissing(other, panlark::FindSkeletonDataFolder(context().ProgramPath())),
        panlark::EDataFolderSetup::Created);
    {
        CSupportDB support;
        ASSERT_TRUE(
            support.OpenSupportDatabase(panlark::JoinPath(panlark::JoinPath(other, "Data"), "support.csy")));
        ASSERT_EQ(support.InsertShoppingListItem(1, "12", 12, "", "eggs from the other folder", "",
                                                 panlark::CShoppingPageModel::kAddedManually, -1, -1, -1, "",
                                                 "Dairy"),
                  0);
    }
    prompt.ExpectFolder(other);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       CPropPageGeneral& general = panlark::test::PressDataFolderBrowse(dialog);
                       EXPECT_EQ(general.GetDataFolderEdit()->GetValue(), other);
                       EXPECT_TRUE(general.GetStartupBoxEdit()->GetValue().StartsWith(other))
                           << general.GetStartupBoxEdit()->GetValue();
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    panlark::test::SendCommand(*frame, cmd::Options);
    dialogs.VerifyAllMet();
    prompt.VerifyAllMet();

    const CApplicationSettings& settings = context().Settings();
    EXPECT_EQ(settings.MyPanlarkRecipes, other);
    EXPECT_TRUE(settings.StartCookbook.StartsWith(other)) << settings.StartCookbook;
    EXPECT_TRUE(settings.CookbookPath.StartsWith(other)) << settings.CookbookPath;
    EXPECT_TRUE(OpenBoxOf(*frame).StartsWith(other));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).Contains(other));
    EXPECT_GT(list().RowCount(), 0);

    frame->SelectView(2);
    gxListCtrlShoppingList& shopping = *frame->GetShoppingTab()->GetGrid();
    ASSERT_TRUE(WaitFor([&] { return frame->GetShoppingTab()->IsShownOnScreen(); }, 5000));
    ASSERT_EQ(shopping.GetNumberRows(), 1);
    EXPECT_EQ(shopping.GetCellValue(0, 2), "eggs from the other folder");
}

// Deleting one row of a list of every box (a search of all boxes) leaves the other rows, whose
// recipes are still there, and says how many it lists.
TEST_F(CooksWeek, DeletingOneRowOfAnAllBoxesListKeepsTheOthers)
{
    ASSERT_TRUE(frame);
    AddRecipe("Tuesday Stew", {{1, "lb", "beef"}});
    prompt.ExpectBoxName(wxString("Second"));
    panlark::test::SendCommand(*frame, cmd::NewRecipeBox);
    prompt.VerifyAllMet();
    ASSERT_TRUE(OpenBoxOf(*frame).EndsWith("Second.crb"));
    AddRecipe("Tuesday Soup", {{2, "c", "stock"}});

    CModalDialogAnswers dialogs;
    panlark::test::QuickFindEveryBox(*frame, dialogs, "Tuesday");
    ASSERT_EQ(list().RowCount(), 2);
    ASSERT_EQ(results().GetCountText(), "2 recipes (all recipe boxes)");
    const ResultRow kept = list().GetRow(1);

    ClickRow(0);
    ASSERT_EQ(list().GetSelectedRows(), std::vector<int>{0});
    const ResultRow gone = list().GetRow(0);
    list().SetFocus();
    prompt.ExpectMessage(Answer::Ok, "permanently delete this recipe");
    ASSERT_TRUE(PressIn(&list(), WXK_DELETE));
    prompt.VerifyAllMet();
    RunEventLoop(300);
    ASSERT_EQ(list().RowCount(), 1);
    EXPECT_EQ(list().GetRow(0).title, kept.title);
    EXPECT_EQ(list().GetRow(0).boxFile, kept.boxFile);
    EXPECT_EQ(results().GetCountText(), "1 recipe");
    CRecipeDB other;
    other.SetDatabasePath(gone.boxFile);
    ASSERT_TRUE(other.Open(other.GetConnectionString()));
    EXPECT_EQ(other.GetScalarInt("SELECT count(*) FROM Recipes WHERE RecipeID = ?", {gone.recipeId}), 0);
}

// Texts that stood for what was before: each says what the window now shows.
TEST_F(CooksWeek, NoTextIsLeftFromBefore)
{
    ASSERT_TRUE(frame);
    struct Case
    {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    CModalDialogAnswers dialogs;
    const Case cases[] = {
        {"New Recipe lists the new recipe alone",
         [&]
         {
             panlark::test::ExpectNewRecipeDialog(dialogs, "Monday Soup");
             panlark::test::SendCommand(*frame, cmd::NewRecipe);
             dialogs.VerifyAllMet();
         },
         [&]
         {
             const long total = context().RecipeBox().CountRecipes();
             EXPECT_EQ(list().RowCount(), 1);
             EXPECT_EQ(results().GetFilterButton()->GetLabel(), "New Recipe");
             EXPECT_EQ(results().GetCountText(), wxString::Format("1 of %ld recipes in this box", total));
             EXPECT_TRUE(
                 frame->GetStatusBar()->GetStatusText(0).EndsWith(wxString::Format("(%ld recipes)", total)));
             // Listing by the filter again says so again.
             ListAllByTitle();
             results().ApplyFilters();
             EXPECT_EQ(results().GetFilterButton()->GetLabel(), "&All");
         }},
        {"a find with no hits",
         [&]
         {
             ListAllByTitle();
             ClickRow(0);
             context().WindowState().m_nFindScope = panlark::kFindThisBox;
             panlark::test::ExpectQuickFind(dialogs, "zzzqqq");
             results().OpenSimpleFind();
             dialogs.VerifyAllMet();
         },
         [&]
         {
             const long total = context().RecipeBox().CountRecipes();
             EXPECT_EQ(list().RowCount(), 0);
             EXPECT_EQ(results().GetCountText(), wxString::Format("0 of %ld recipes in this box", total));
             EXPECT_EQ(context().CurrentRecipe().RecipeID, -1)
                 << "the pages keep no recipe the list left out";
             EXPECT_EQ(editPage().GetTitleEdit()->GetValue(), "");
         }},
        {"the shown recipe deleted",
         [&]
         {
             const int scaled = AddRecipe("Scaled Bread", {{3, "c", "flour"}});
             context().RecipeBox().Execute("UPDATE Recipes SET ScaleMultiple = 1.5 WHERE RecipeID = ?",
                                           {scaled});
             ListAllByTitle();
             ClickRow(list().Model().FindRecipe(OpenBoxOf(*frame), scaled));
             ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, scaled));
             ASSERT_EQ(editPage().GetScaleButton()->GetLabel(), "x 1.5");
             prompt.ExpectMessage(Answer::Ok, "permanently delete this recipe");
             panlark::test::SendCommand(*frame, cmd::DeleteRecipe);
             prompt.VerifyAllMet();
         },
         [&]
         {
             EXPECT_EQ(context().CurrentRecipe().RecipeID, -1);
             EXPECT_EQ(editPage().GetScaleButton()->GetLabel(), "x 1.0");
             EXPECT_EQ(editPage().GetScaledYieldLabel()->GetLabel(), "=");
         }},
        {"a quantity range",
         [&]
         {
             const int cake = AddRecipe("Range Cake", {{1, "c", "sugar"}});
             context().RecipeBox().Execute("UPDATE Recipes SET ScaleMultiple = 2 WHERE RecipeID = ?", {cake});
             ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, cake));
             CComboCompletion* editor = OpenCellEditor(ingredientGrid(), 0, 1);
             ASSERT_TRUE(editor);
             ASSERT_TRUE(TypeKeys(editor, "3/4-1"));
             ASSERT_TRUE(WaitFor([&] { return editor->GetValue() == "3/4-1"; }, 5000));
             ASSERT_TRUE(PressIn(editor, WXK_RETURN));
             ASSERT_TRUE(WaitFor([&] { return !ingredientGrid().IsCellEditControlShown(); }, 5000));
             // Shown again as the box holds it.
             frame->ReloadIngredientLines(context().CurrentRecipe());
             frame->ShowRecipe();
             RunEventLoop(300);
         },
         [&]
         {
             EXPECT_EQ(ingredientGrid().GetCellValue(0, 1), "3/4-1");
             EXPECT_EQ(ingredientGrid().GetCellValue(0, 5), "1 1/2-2 c");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.act();
        RunEventLoop(300);
        c.check();
    }
}

// A planned meal dragged with the pointer onto the day's notes box, or off the page, leaves the
// plan, as the Clear Meal Plan dialog's tip says; dragged onto another meal it moves there.
TEST_F(CooksWeek, APlannedMealDraggedOffThePlanIsRemoved)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Planned Stew", {{1, "lb", "beef"}});
    frame->SelectView(3);
    CTabPlan& plan = *frame->GetPlanTab();
    ASSERT_TRUE(WaitFor([&] { return plan.IsShownOnScreen(); }, 5000));
    wxListCtrl* dinner = plan.GetMealList(2);
    wxListCtrl* lunch = plan.GetMealList(1);
    const auto planned = [&](int meal)
    {
        return context().Support().GetIntValue(
            "SELECT count(*) FROM RecipeList WHERE RecipeID = ? AND MealNumber = ?", {stew, meal});
    };
    struct Case
    {
        const char* where;
        std::function<wxPoint()> point;
        int dinnerAfter;
        int lunchAfter;
    };
    const Case cases[] = {
        // The drag arrives: onto the lunch list it moves the meal there.
        {"the lunch list", [&] { return lunch->GetScreenRect().GetPosition() + wxPoint(60, 60); }, 0, 1},
        {"the notes box", [&] { return plan.GetNotesBox()->GetScreenRect().GetPosition() + wxPoint(20, 20); },
         0, 0},
        {"the result list", [&] { return list().GetScreenRect().GetPosition() + wxPoint(60, 120); }, 0, 0},
        {"outside the window", [&] { return frame->GetScreenRect().GetBottomRight() + wxPoint(30, 30); }, 0,
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        context().Support().Execute("DELETE FROM RecipeList");
        context().Support().AddRecipeToMealPlan(context().RecipeBox(), plan.GetCalendar()->GetDate(), stew, 5,
                                                0, 0, "");
        plan.ShowSelectedDay();
        RunEventLoop(300);
        ASSERT_EQ(dinner->GetItemCount(), 1);
        wxRect item;
        ASSERT_TRUE(dinner->GetItemRect(0, item));
        DragAlong(dinner, dinner->ClientToScreen(item.GetPosition() + wxPoint(40, item.height / 2)),
                  c.point());
        EXPECT_EQ(planned(5), c.dinnerAfter);
        EXPECT_EQ(planned(3), c.lunchAfter);
        EXPECT_EQ(plan.GetNotesBox()->GetValue(), "") << "nothing dropped into the notes";
        EXPECT_EQ(dinner->GetItemCount(), c.dinnerAfter) << "the page shows the plan";
    }
}

// ---- Says nothing, or something untrue ----

namespace
{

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

// The screen rectangles of the toolkit's pop-up windows shown (tooltips among them), larger than
// a pixel.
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
        // A drag leaves the toolkit's own 1x1 helper window shown off the screen: no tip.
        if (width(window) <= 1 && height(window) <= 1)
            continue;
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
