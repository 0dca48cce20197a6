// The cook's last wrong turns: commands that acted on another recipe than the one shown, typed keys
// that reached no field, and pages that kept what was no longer so. Each case starts the program on
// a first start in a new home and works its controls with real keys and clicks.

#include "CooksLastTurnsFixture.h"

#include "core/app/CommandIds.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/exchange/SiteAddresses.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/view/QuickFind.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/exchange/ClipboardImportDlg.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/TabWebView.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <functional>

namespace cooks_last_turns_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::MarkPart;
using panlark::test::PutOnClipboard;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

namespace
{

// A recipe exchange file of one recipe, of that title and line.
wxString WriteRecipeFile(const panlark::test::CTempDir& temp, const wxString& title, const char* line)
{
    CRecipe recipe = panlark::test::FourServings(title);
    recipe.Ingredients.AddLine(false, "", "c", line, "", 2.0, 0, 0.0, -1, false);
    const wxString path = temp.File(title + ".pkx");
    EXPECT_TRUE(WriteTextFile(recipe.ToXml(), path));
    return path;
}

} // namespace

// After each way a recipe comes on screen other than a click on its row, the result list's chosen
// row is the recipe on screen, scrolled into view; Add Shop (which takes the chosen rows) opens
// that recipe's ingredients and stores them, not those of the row the cook had clicked before.
TEST_F(CooksLastTurns, CommandsOnTheChosenRowsActOnTheRecipeShown)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Beef Stew", {{1, "lb", "beef"}});
    // Enough recipes that the list scrolls.
    for (int i = 0; i < 40; ++i)
        AddRecipe(wxString::Format("Filler %02d", i), {{1, "c", "water"}});
    panlark::test::CTempDir temp;
    const wxString aubergine = WriteRecipeFile(temp, "Aubergine Bake", "aubergine");
    const wxString barley = WriteRecipeFile(temp, "Barley Broth", "barley");
    const auto idOf = [this](const wxString& title)
    {
        return context().RecipeBox().QueryInteger("SELECT max(RecipeID) FROM Recipes WHERE Title = ?",
                                                  {title}, -1);
    };

    struct Path
    {
        const char* what;
        std::function<void()> show;
        // The recipe on screen afterwards, the one the command must act on.
        wxString shown;
    };
    CModalDialogAnswers dialogs;
    const Path paths[] = {
        {"Screen Import (Ctrl+I)",
         [&]
         {
             PutOnClipboard("Quick Oats\n1 cup oats\nStir into hot milk.\n");
             dialogs.Expect("Import from Clipboard or Web Page",
                            [](wxDialog& dialog)
                            {
                                MarkPart(dialog, "Quick Oats", CClipboardImportDlg::IDC_RECIPE_TITLE);
                                MarkPart(dialog, "1 cup oats", CClipboardImportDlg::IDC_INGREDIENTS);
                                MarkPart(dialog, "Stir into hot milk.",
                                         CClipboardImportDlg::IDC_INSTRUCTIONS);
                                CModalDialogAnswers::Press(dialog, wxID_OK);
                            });
             ASSERT_TRUE(Press('I', wxMOD_CONTROL));
         },
         "Quick Oats"},
        {"New Recipe",
         [&]
         {
             panlark::test::ExpectNewRecipeDialog(dialogs, "Monday Soup");
             panlark::test::SendCommand(*frame, cmd::NewRecipe);
         },
         "Monday Soup"},
        {"a recipe file imported from the File menu",
         [&]
         {
             prompt.ExpectOpenFile(aubergine).ExpectProgress().ExpectMessage(Answer::Ok,
                                                                             "successfully imported");
             panlark::test::SendCommand(*frame, cmd::ImportPkx);
         },
         "Beef Stew"},
        {"a recipe file handed over by a second start",
         [&]
         {
             prompt.ExpectRecipeBox(OpenBox()).ExpectProgress().ExpectMessage(Answer::Ok,
                                                                              "successfully imported");
             EXPECT_EQ(panlark::test::WaitForEnd(panlark::test::StartProgram({barley.utf8_string()})), 0);
             ASSERT_TRUE(WaitFor([&] { return idOf("Barley Broth") > 0; }, 10000));
         },
         "Beef Stew"},
    };
    for (const Path& path : paths)
    {
        SCOPED_TRACE(path.what);
        ListAllByTitle();
        ClickRow(RowOf(stew));
        ASSERT_EQ(context().CurrentRecipe().RecipeID, stew);
        context().Support().Execute("DELETE FROM ShoppingList");

        path.show();
        RunEventLoop(300);
        dialogs.VerifyAllMet();
        prompt.VerifyAllMet();
        const int shown = idOf(path.shown);
        ASSERT_EQ(context().CurrentRecipe().RecipeID, shown);
        const int row = RowOf(shown);
        ASSERT_GE(row, 0);
        EXPECT_EQ(list().GetSelectedRows(), std::vector<int>{row});
        EXPECT_TRUE(RowOnScreen(row));

        // Add Shop: its dialog names the recipe it reads, whose lines go to the list.
        dialogs.Expect(path.shown, [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); });
        panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
        dialogs.VerifyAllMet();
        for (const wxString& added :
             panlark::test::Rows(context().Support(), "SELECT DISTINCT RecipeID FROM ShoppingList"))
            EXPECT_EQ(added, wxString::Format("%d", shown));
    }
}

// A recipe comes on screen that the list does not hold, a search having left it out: no row stays
// chosen, and Add Shop (which takes the chosen rows) says "Please select a recipe first." and adds
// nothing. The shopping list made from the meal plan with no recipe shown shows the last recipe
// planned, whatever the list holds.
TEST_F(CooksLastTurns, ARecipeShownThatTheListLeftOutLeavesNoRowChosen)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Beef Stew", {{1, "lb", "beef"}});
    AddRecipe("Chicken Pie", {{1, "lb", "chicken"}});
    AddRecipe("Chicken Soup", {{2, "c", "chicken stock"}});
    CModalDialogAnswers dialogs;
    const auto ok = [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); };
    // The stew on today's dinner, as Add Cal puts the recipe clicked.
    ListAllByTitle();
    ClickRow(RowOf(stew));
    dialogs.Expect("Beef Stew", ok);
    panlark::test::SendCommand(*frame, cmd::AddToCalendar);
    dialogs.VerifyAllMet();
    ASSERT_EQ(panlark::test::Rows(context().Support(), "SELECT RecipeID FROM RecipeList"),
              std::vector<wxString>{wxString::Format("%d", stew)});

    // A search for chicken leaves the stew out, and the pages let it go; every recipe found is
    // chosen.
    context().WindowState().m_nFindScope = panlark::kFindThisBox;
    panlark::test::ExpectQuickFind(dialogs, "Chicken");
    panlark::test::SendCommand(*frame, cmd::FindRecipes);
    dialogs.VerifyAllMet();
    ASSERT_TRUE(WaitFor([&] { return !list().IsSearching() && list().RowCount() >= 2; }, 10000));
    ASSERT_LT(RowOf(stew), 0);
    ASSERT_EQ(context().CurrentRecipe().RecipeID, -1);
    // Ctrl+A (Edit > Select All) where the search left the keyboard.
    ASSERT_TRUE(Press('A', wxMOD_CONTROL));
    ASSERT_TRUE(WaitFor([&] { return list().GetSelectedRows().size() == size_t(list().RowCount()); }, 5000));

    // The shopping list from the meal plan, the stew's lines checked first: the stew comes on
    // screen.
    dialogs.Expect("Make Shopping List from Meal Plan", ok);
    dialogs.Expect("Beef Stew", ok);
    panlark::test::SendCommand(*frame, cmd::ShoppingListFromPlan);
    RunEventLoop(300);
    dialogs.VerifyAllMet();
    ASSERT_EQ(context().CurrentRecipe().RecipeID, stew);
    ASSERT_LT(RowOf(stew), 0);
    EXPECT_TRUE(list().GetSelectedRows().empty());

    const char* items = "SELECT RecipeID, ItemName FROM ShoppingList ORDER BY RecipeID, ItemName";
    const std::vector<wxString> listed = panlark::test::Rows(context().Support(), items);
    ASSERT_EQ(listed, std::vector<wxString>{wxString::Format("%d|beef", stew)});
    prompt.ExpectMessage(Answer::Ok, "Please select a recipe first.");
    panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
    RunEventLoop(300);
    dialogs.VerifyAllMet();
    prompt.VerifyAllMet();
    EXPECT_EQ(panlark::test::Rows(context().Support(), items), listed);
}

// The entry row takes Tab in its order, quantity, unit, ingredient, preparation, Add, and keeps
// every key typed between: the line added is the one typed.
TEST_F(CooksLastTurns, TabMovesAlongTheEntryRowAndNoKeyIsLost)
{
    ASSERT_TRUE(frame);
    const int salad = AddRecipe("Tomato Salad");
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, salad));
    CTabRecipeMain& edit = *frame->GetRecipeEditTab();
    wxTextCtrl* quantity = edit.GetQuantityEdit();
    ASSERT_TRUE(TypeInto(quantity, quantity, "2"));
    const std::pair<wxWindow*, const char*> steps[] = {
        {edit.GetMeasureBox(), "c"}, {edit.GetIngredientBox(), "basil"}, {edit.GetPrepNotesBox(), "torn"}};
    wxWindow* from = quantity;
    for (const auto& [box, text] : steps)
    {
        ASSERT_TRUE(PressIn(from, WXK_TAB));
        ASSERT_TRUE(WaitForFocus(box)) << text << ": Tab went elsewhere";
        ASSERT_TRUE(TypeKeys(box, text));
        from = box;
    }
    ASSERT_TRUE(PressIn(from, WXK_TAB));
    EXPECT_TRUE(WaitForFocus(edit.GetAddButton())) << "Tab from the preparation goes to Add";
    EXPECT_EQ(edit.GetMeasureBox()->GetValue(), "c");
    EXPECT_EQ(edit.GetIngredientBox()->GetValue(), "basil");
    EXPECT_EQ(edit.GetPrepNotesBox()->GetValue(), "torn");
    // Back along the row with Shift+Tab.
    ASSERT_TRUE(PressIn(edit.GetAddButton(), WXK_TAB, wxMOD_SHIFT));
    EXPECT_TRUE(WaitForFocus(edit.GetPrepNotesBox()));
    ASSERT_TRUE(PressIn(edit.GetPrepNotesBox(), WXK_RETURN));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            return panlark::test::Rows(
                       context().RecipeBox(),
                       "SELECT TextQty, Measure, Name, PrepNotes FROM IngredientLines WHERE RecipeID = ?",
                       {salad}) == std::vector<wxString>{"2|c|basil|torn"};
        },
        5000));
}

// A title typed with no recipe shown is proposed, and stored, without the blanks around it.
TEST_F(CooksLastTurns, ATitleTypedWithNoRecipeShownIsTrimmed)
{
    ASSERT_TRUE(frame);
    ASSERT_EQ(context().CurrentRecipe().RecipeID, -1);
    frame->ShowRecipeTab(CLarderonDlg::TabEdit);
    CTabRecipeMain& edit = *frame->GetRecipeEditTab();
    ASSERT_TRUE(WaitFor([&] { return edit.IsShownOnScreen(); }, 5000));
    wxTextCtrl* title = edit.GetTitleEdit();
    ASSERT_TRUE(TypeInto(title, title, "  Pad Thai  "));
    wxString proposed;
    CModalDialogAnswers dialogs;
    dialogs.Expect(
        "Add a New Recipe",
        [&](wxDialog& dialog)
        {
            proposed = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CAddNewRecipeDlg::kNameEdit))->GetValue();
            CModalDialogAnswers::Press(dialog, wxID_OK);
        });
    ASSERT_TRUE(Click(edit.GetInstructions()));
    ASSERT_TRUE(WaitFor([&] { return !dialogs.Shown().empty(); }, 5000)) << "the title box was left";
    dialogs.VerifyAllMet();
    EXPECT_EQ(proposed, "Pad Thai");
    EXPECT_EQ(
        panlark::test::Rows(context().RecipeBox(), "SELECT Title FROM Recipes WHERE Title LIKE '%Pad Thai%'"),
        std::vector<wxString>{"Pad Thai"});
}

// ---- Pages and lists that show what is so ----

// A second start hands over a recipe file for a box the cook chooses in its dialog: the window
// switches to that box, and the list and the pages are that box's, not the box open before.
TEST_F(CooksLastTurns, AFileHandedOverForAnotherBoxShowsThatBox)
{
    ASSERT_TRUE(frame);
    const wxString standard = OpenBox();
    prompt.ExpectBoxName(wxString("Second"));
    panlark::test::SendCommand(*frame, cmd::NewRecipeBox);
    prompt.VerifyAllMet();
    const wxString second = OpenBox();
    ASSERT_TRUE(second.EndsWith("Second.crb"));
    AddRecipe("Second's Soup", {{2, "c", "stock"}});
    prompt.ExpectOpenFile(standard);
    panlark::test::SendCommand(*frame, cmd::BrowseRecipeBox);
    prompt.VerifyAllMet();
    ASSERT_EQ(OpenBox(), standard);
    ListAllByTitle();
    ClickRow(0);
    ASSERT_GT(list().RowCount(), 2);

    panlark::test::CTempDir temp;
    const wxString file = WriteRecipeFile(temp, "Barley Broth", "barley");
    prompt.ExpectRecipeBox(second).ExpectProgress().ExpectMessage(Answer::Ok, "successfully imported");
    EXPECT_EQ(panlark::test::WaitForEnd(panlark::test::StartProgram({file.utf8_string()})), 0);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return !prompt.AllShown().empty() &&
                   prompt.AllShown().back().kind == panlark::test::CScriptedPrompt::Kind::Message;
        },
        10000));
    RunEventLoop(300);
    prompt.VerifyAllMet();
    ASSERT_EQ(OpenBox(), second);
    EXPECT_EQ(list().RowCount(), 2);
    for (int row = 0; row < list().RowCount(); ++row)
        EXPECT_TRUE(panlark::SamePath(list().BoxFileOfRow(row).empty() ? OpenBox() : list().BoxFileOfRow(row),
                                      second));
    EXPECT_EQ(panlark::test::Rows(second, "SELECT count(*) FROM Recipes"), std::vector<wxString>{"2"});
    EXPECT_TRUE(results().GetCountText().StartsWith("2 ")) << results().GetCountText();
    EXPECT_TRUE(context().CurrentRecipe().RecipeID < 0 ||
                panlark::SamePath(context().CurrentRecipe().RecipeBoxFile, second))
        << "the pages hold no recipe of the box left";
}

// A new data folder chosen in Tools > Options > General, the sheet then closed with Cancel: the
// View tab shows the new folder's page, not the old box's recipe.
TEST_F(CooksLastTurns, OptionsCancelledAfterANewDataFolderShowThatFoldersPages)
{
    ASSERT_TRUE(frame);
    ListAllByTitle();
    ClickRow(0);
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    ASSERT_TRUE(
        WaitFor([&] { return browser->GetPageSource().Contains(context().CurrentRecipe().Title); }, 10000));

    panlark::test::CTempDir temp;
    const wxString other = temp.File("Other Recipes");
    ASSERT_EQ(
        panlark::CreateDataFolderIfMissing(other, panlark::FindSkeletonDataFolder(context().ProgramPath())),
        panlark::EDataFolderSetup::Created);
    prompt.ExpectFolder(other);
    CModalDialogAnswers dialogs;
    dialogs.Expect("Options",
                   [&](wxDialog& dialog)
                   {
                       CPropPageGeneral& general = panlark::test::PressDataFolderBrowse(dialog);
                       EXPECT_EQ(general.GetDataFolderEdit()->GetValue(), other);
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    panlark::test::SendCommand(*frame, cmd::Options);
    dialogs.VerifyAllMet();
    prompt.VerifyAllMet();
    ASSERT_TRUE(OpenBox().StartsWith(other));
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    const wxString page = panlark::NoRecipeAddress(context().Settings());
    EXPECT_TRUE(wxFileSystem::URLToFileName(page).GetFullPath().StartsWith(other)) << page;
    EXPECT_TRUE(WaitFor([&] { return browser->GetCurrentURL() == page; }, 10000)) << browser->GetCurrentURL();
}

// A recipe renamed on the Edit tab is named so on the Notes/Tags page's heading.
TEST_F(CooksLastTurns, TheNotesHeadingFollowsARename)
{
    ASSERT_TRUE(frame);
    const int soup = AddRecipe("Leek Soup");
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, soup));
    CTabRecipeMain& edit = *frame->GetRecipeEditTab();
    wxTextCtrl* title = edit.GetTitleEdit();
    ASSERT_TRUE(TypeInto(title, title, "Leek and Potato Soup"));
    ASSERT_TRUE(Click(edit.GetInstructions()));
    ASSERT_TRUE(WaitFor([&] { return context().CurrentRecipe().Title == "Leek and Potato Soup"; }, 5000));
    frame->ShowRecipeTab(CLarderonDlg::TabNotes);
    EXPECT_EQ(frame->GetNotesTab()->GetTitleLabel()->GetLabel(), "Leek and Potato Soup");
}

// At exit, OK to "You have made changes to your shopping list ...Weekend.pks.  Save it?" opens the
// save dialog on that file: its folder and its name.
TEST_F(CooksLastTurns, TheExitSaveDialogOpensOnTheNamedList)
{
    ASSERT_TRUE(frame);
    frame->SelectView(2);
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(WaitFor([&] { return shopping.IsShownOnScreen(); }, 5000));
    const auto addItem = [&](const wxString& item)
    {
        ASSERT_TRUE(TypeInto(shopping.GetItemBox(), shopping.GetItemBox(), item));
        const int rows = shopping.GetGrid()->GetNumberRows();
        ASSERT_TRUE(Click(shopping.GetAddButton()));
        ASSERT_TRUE(WaitFor([&] { return shopping.GetGrid()->GetNumberRows() > rows; }, 5000));
    };
    addItem("eggs");
    panlark::test::CTempDir temp;
    const wxString weekend = temp.File("lists/Weekend.pks");
    ASSERT_TRUE(wxFileName::Mkdir(temp.File("lists")));
    prompt.ExpectSaveFile(weekend);
    panlark::test::SendCommand(*frame, cmd::SaveShoppingList);
    prompt.ExpectOpenFile(weekend).ExpectMessage(Answer::Ok, "Your current shopping list has");
    panlark::test::SendCommand(*frame, cmd::OpenShoppingList);
    prompt.VerifyAllMet();
    addItem("milk");

    prompt.ExpectMessage(Answer::Ok, "You have made changes to your shopping list " + weekend + ".  Save it?")
        .ExpectSaveFile(std::nullopt);
    frame->Close();
    RunEventLoop(300);
    frame = nullptr;
    prompt.VerifyAllMet();
    const panlark::test::CScriptedPrompt::Shown& asked = prompt.AllShown().back();
    ASSERT_EQ(asked.kind, panlark::test::CScriptedPrompt::Kind::SaveFile);
    EXPECT_EQ(asked.folder, temp.File("lists"));
    EXPECT_EQ(asked.text, "Weekend.pks");
}

} // namespace cooks_last_turns_ui_test
