// A recipe's ties to the data around it, as the cook meets them: the nutrient links an imported file
// brings, the pages after every change of the open box, the titles the shopping list and the meal
// plan keep, the page the View tab shows, the order of the list and the shopping list's entry row.
// Each case starts the program on a first start in a new home and works its controls with real keys
// and clicks.

#include "CooksLastTurnsFixture.h"

#include "core/app/CommandIds.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/view/QuickFind.h"
#include "support/BoxDamage.h"
#include "support/ProgramProcess.h"
#include "support/TempDir.h"
#include "support/TestHttpServer.h"
#include "ui/controls/ComboCompletion.h"
#include "ui/controls/HtmlCtrl.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/exchange/ClipboardImportDlg.h"
#include "ui/plan/TabShoppingList.h"
#include "ui/plan/gxListCtrlShoppingList.h"
#include "ui/view/OptionsSheet.h"
#include "ui/view/PropPageGeneral.h"
#include "ui/view/RecipeTabNotes.h"
#include "ui/view/RecipeTabNutrition.h"
#include "ui/view/TabWebView.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <algorithm>
#include <functional>

namespace ties_stay_true_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::MarkPart;
using panlark::test::PutOnClipboard;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;

// Drives the running main window through imports, box changes, renames, dialogs and key strokes,
// then compares what the pages and lists show with what the databases and the program's current
// recipe hold. The main window, the scripted prompt and the click and key helpers come from the
// base fixture, and the two helpers here look up a recipe in the open box and build further boxes
// on disk. A modal dialog blocks the command that raises it, so a case queues its answers before
// sending the command and verifies afterwards that they were used. Results that arrive through the
// event loop are waited for, not read at once.
class TiesStayTrue : public CooksLastTurns
{
protected:
    // The id of the open box's newest recipe of that title; -1 when it has none.
    int IdOf(const wxString& title) const
    {
        // Titles need not be unique, so the highest id stands for the newest recipe. In SQL, max()
        // over no rows still returns one row, holding NULL, so the -1 has to stand in for that
        // NULL.
        return static_cast<int>(context().RecipeBox().QueryInteger(
            "SELECT max(RecipeID) FROM Recipes WHERE Title = ?", {title}, -1));
    }
    // A box of that name beside the open one, holding one recipe of that title; its path.
    wxString MakeBox(const wxString& name, const wxString& title)
    {
        const wxString folder = panlark::JoinPath(context().Settings().GetRecipeBoxFolder(), name);
        // wxPATH_MKDIR_FULL makes missing parents too, so this one call creates both the box's
        // folder and the Pictures folder in it. It has to come before the box file, which goes
        // into the same folder.
        EXPECT_TRUE(
            wxFileName::Mkdir(panlark::JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        const wxString path = panlark::JoinPath(folder, name + ".crb");
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(path));
        // A database object of its own fills the new file, so the box the program has open stays
        // the open one.
        CRecipeDB box;
        box.SetDatabasePath(path);
        EXPECT_TRUE(box.Open(box.GetConnectionString()));
        CRecipe recipe = panlark::test::FourServings(title);
        recipe.Ingredients.AddLine(false, "", "c", "water", "", 1.0, 0, 0.0, -1, false);
        EXPECT_EQ(recipe.SaveNew(box), 0);
        return path;
    }
};

// A friend's exchange file, of another data folder: the butter and the flour are foods of the USDA
// table, which this data folder's nutrient table holds too, and arrive linked with their grams; the
// sea salt was the friend's own food (100001), which names no food here, and arrives unlinked. The
// import says so, and the Nutrition tab adds up the two links.
TEST_F(TiesStayTrue, AnExchangeFileArrivesWithTheLinksThisDataFolderTakesOnTheNutritionTab)
{
    ASSERT_TRUE(frame);
    CRecipe toast = panlark::test::FourServings("Salted Butter Toast");
    toast.Ingredients.AddLine(false, "", "tbsp", "butter", "", 2.0, 0, 28.4, 1001, false);
    toast.Ingredients.AddLine(false, "", "c", "flour", "", 1.0, 0, 125.0, 20081, false);
    toast.Ingredients.AddLine(false, "", "pinch", "sea salt", "", 1.0, 0, 0.4, 100001, false);
    panlark::test::CTempDir temp;
    const wxString file = temp.File("Salted Butter Toast.pkx");
    // The recipe is written to the file and never saved to the open box here, so an id found after
    // the command can only come from the import.
    ASSERT_TRUE(WriteTextFile(toast.ToXml(), file));

    // The answers are queued in the order the import asks: the file, the progress, the closing
    // message. The message counts one line because the sea salt is the one line whose food number
    // is unknown here.
    prompt.ExpectOpenFile(file).ExpectProgress().ExpectMessage(
        Answer::Ok, "1 ingredient line arrived without its nutrient link");
    panlark::test::SendCommand(*frame, cmd::ImportPkx);
    RunEventLoop(300);
    prompt.VerifyAllMet();
    const int id = IdOf("Salted Butter Toast");
    ASSERT_GT(id, 0);

    ListAllByTitle();
    ClickRow(RowOf(id));
    frame->ShowRecipeTab(CLarderonDlg::TabNutrition);
    CRecipeTabNutrition& nutrition = *frame->GetNutritionTab();
    // The butter's 28.4 g and the flour's 125 g make 153.4 g, or 38.35 g for each of four
    // servings, shown as 153 and 38. Had the salt's 0.4 g been counted, the sum would be 153.8 g.
    EXPECT_TRUE(WaitFor(
        [&] { return nutrition.GetWeightLabel()->GetLabel() == "153g, or 38g for each serving"; }, 5000))
        << nutrition.GetWeightLabel()->GetLabel();
    // The log has to name the line that arrived without its link and neither of the two linked
    // ones, so a link lost in the import shows up here by name.
    const wxString log = nutrition.GetLogBox()->GetValue();
    EXPECT_TRUE(log.Contains("sea salt")) << log;
    EXPECT_FALSE(log.Contains("butter")) << log;
    EXPECT_FALSE(log.Contains("flour")) << log;
    RunEventLoop(200);
    panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/imported-recipe-nutrition.png");
}

// Every way the open box changes leaves the pages as Open does: no recipe of another box on the Edit,
// Notes/Tags or Nutrition tab for typing to reach. Where the box stays, its recipe stays shown.
TEST_F(TiesStayTrue, EveryChangeOfTheOpenBoxLeavesNoRecipeOfAnotherBoxOnThePages)
{
    ASSERT_TRUE(frame);
    const wxString standard = OpenBox();
    const int stew = AddRecipe("Beef Stew", {{1, "lb", "beef"}});
    const wxString second = MakeBox("Second", "Vegetable Stew");
    const wxString third = MakeBox("Third", "Oat Cakes");
    const wxString spare = MakeBox("Spare", "Plum Jam");
    const wxString old = MakeBox("Old", "Stale Bread");
    // The new boxes were written straight to disk. The program's list of boxes is read again
    // because boxItem searches that list.
    CRecipeBoxCommands(context()).RefreshRecipeBoxLists();
    panlark::test::CTempDir temp;
    CModalDialogAnswers dialogs;
    // Gives a box's position in the program's list, which serves both as the offset of its File
    // menu command and as the index for SelectContextBox. It is looked up at the moment of use,
    // since boxes created, renamed or deleted by earlier entries can shift the positions.
    const auto boxItem = [&](const wxString& path)
    {
        for (int i = 0; i < context().RecipeBoxFiles().GetSize(); ++i)
            if (panlark::SamePath(context().RecipeBoxFiles()[i].GetFilePath(), path))
                return i;
        return -1;
    };
    // The stew of the start box on the pages, its row clicked.
    const auto showStew = [&]
    {
        // The entry before may have left another box open. The file prompt is queued just when the
        // box really has to be opened, because an answer that nobody asks for would fail
        // VerifyAllMet.
        if (!panlark::SamePath(OpenBox(), standard))
        {
            prompt.ExpectOpenFile(standard);
            panlark::test::SendCommand(*frame, cmd::BrowseRecipeBox);
        }
        // The list is filled afresh before the click, so that it holds the stew's row whatever an
        // earlier search left in it.
        ListAllByTitle();
        ClickRow(RowOf(stew));
    };
    // Every box searched for the word, which ends on the start box, the stew's; every recipe found
    // chosen with Ctrl+A.
    const auto findEverywhereAndChooseAll = [&](const wxString& word)
    {
        context().Settings().StartCookbook = standard;
        context().WindowState().m_nFindScope = panlark::kFindAllBoxes;
        panlark::test::ExpectQuickFind(dialogs, word);
        panlark::test::SendCommand(*frame, cmd::FindRecipes);
        dialogs.VerifyAllMet();
        // Both conditions are needed: a search that has not begun yet also counts as not
        // searching, and rows may appear while the search still runs.
        ASSERT_TRUE(WaitFor([&] { return !list().IsSearching() && list().RowCount() >= 1; }, 10000));
        ASSERT_TRUE(Press('A', wxMOD_CONTROL));
        // The commands that follow act on the selection, so it must cover the whole list before
        // they are sent.
        ASSERT_TRUE(
            WaitFor([&] { return list().GetSelectedRows().size() == size_t(list().RowCount()); }, 5000));
    };

    // One entry of the table below: how to get a recipe onto the pages, what to do then, and what
    // should come of it.
    struct Change
    {
        const char* what;
        std::function<void()> before; // puts a recipe on the pages
        std::function<void()> change;
        // Whether another box is open afterwards. It also fixes what the pages must show: nothing
        // when true, the same recipe as before when false.
        bool boxChanges;
    };
    // The entries run from top to bottom in one program and share its boxes, so each finds what
    // the earlier ones left: Spare gets a new name, Old is deleted and the Oat Cakes leave Third.
    // Third is opened from the menu before its recipe is moved away.
    const Change changes[] = {
        {"New Recipe Box (Ctrl+N)", showStew,
         [&]
         {
             prompt.ExpectBoxName(wxString("Fresh"));
             ASSERT_TRUE(Press('N', wxMOD_CONTROL));
         },
         true},
        {"Open", showStew,
         [&]
         {
             prompt.ExpectOpenFile(second);
             panlark::test::SendCommand(*frame, cmd::BrowseRecipeBox);
         },
         true},
        {"a box of the File menu", showStew,
         [&] { panlark::test::SendCommand(*frame, panlark::kFirstRecipeBoxCommand + boxItem(third)); }, true},
        {"Rename of another box", showStew,
         [&]
         {
             // Picks the box that the rename acts on without opening it, so the stew's box stays
             // open and its recipe must stay on the pages.
             ASSERT_TRUE(frame->SelectContextBox(boxItem(spare)));
             prompt.ExpectBoxName(wxString("Preserves"));
             panlark::test::SendCommand(*frame, cmd::RenameRecipeBox);
         },
         false},
        {"Delete of another box", showStew,
         [&]
         {
             ASSERT_TRUE(frame->SelectContextBox(boxItem(old)));
             prompt.ExpectMessage(Answer::Yes);
             panlark::test::SendCommand(*frame, cmd::DeleteRecipeBox);
         },
         false},
        {"a copy of another box's recipe, found in every box", showStew,
         [&]
         {
             // Both stews, into the start box: the copy passes over its own and opens the other's.
             findEverywhereAndChooseAll("Stew");
             prompt.ExpectRecipeBox(standard);
             panlark::test::SendCommand(*frame, cmd::CopyToBox);
         },
         true},
        {"a mark clicked on another box's recipe, found in every box", showStew,
         [&]
         {
             findEverywhereAndChooseAll("Stew");
             int row = 0;
             while (row < list().RowCount() && list().GetRow(row).title != "Vegetable Stew")
                 ++row;
             // The loop stops at RowCount() when no row matches, which must not be used as a row
             // index below.
             ASSERT_LT(row, list().RowCount());
             // A row scrolled out of view cannot be clicked. The event loop then runs for a moment
             // so that the rectangle is read after the scrolling is done. Rows and list items are
             // numbered separately, hence ItemOfRow.
             list().EnsureVisible(list().ItemOfRow(row));
             RunEventLoop(150);
             // The card at the row's start marks its recipe.
             const wxRect cell = list().GetItemRect(list().ItemOfRow(row), list().GetColumn(0));
             // The click goes 9 pixels in from the cell's left edge, at half its height, to land
             // on the card and not on the title. ClickAt is given screen coordinates, the cell's
             // rectangle is in the list's own.
             ASSERT_TRUE(
                 ClickAt(&list(), list().ClientToScreen(wxPoint(cell.x + 9, cell.y + cell.height / 2))));
             ASSERT_TRUE(WaitFor([&] { return panlark::SamePath(OpenBox(), second); }, 5000));
         },
         true},
        {"a move of another box's recipe, found in every box", showStew,
         [&]
         {
             findEverywhereAndChooseAll("Oat Cakes");
             // The target is Second and not the start box, where the search ends. The loop checks
             // that the open box is no longer the start box, not which of the others it is.
             prompt.ExpectRecipeBox(second);
             panlark::test::SendCommand(*frame, cmd::MoveToBox);
         },
         true},
        {"a box handed over by a second start", showStew,
         [&]
         {
             // The second process must end with code 0, while the running program opens the box it
             // was given. The hand-over reaches this window through its event loop, so the change
             // of box is waited for.
             EXPECT_EQ(panlark::test::WaitForEnd(panlark::test::StartProgram({second.utf8_string()})), 0);
             ASSERT_TRUE(WaitFor([&] { return panlark::SamePath(OpenBox(), second); }, 10000));
         },
         true},
        {"a search of every box, from another box's recipe",
         [&]
         {
             // The search ends on the start box. Beginning there, as showStew does, would leave
             // the box unchanged and prove nothing, so this entry starts from a recipe of Second.
             prompt.ExpectOpenFile(second);
             panlark::test::SendCommand(*frame, cmd::BrowseRecipeBox);
             ListAllByTitle();
             ClickRow(RowOf(IdOf("Vegetable Stew")));
         },
         [&] { panlark::test::QuickFindEveryBox(*frame, dialogs, "Stew"); }, true},
        {"the start-up's fallback to another box", showStew,
         [&]
         {
             CApplicationSettings& settings = context().Settings();
             // Neither the folder nor the file exists, which makes the next start look for another
             // box.
             settings.StartCookbook =
                 panlark::JoinPath(panlark::JoinPath(settings.GetRecipeBoxFolder(), "Gone"), "Gone.crb");
             settings.Save();
             // Destroy() on a top-level window only schedules its deletion. The events pumped next
             // let the old window go before a new one is started.
             frame->Destroy();
             panlark::test::PumpEvents(50);
             // Queued before the window starts, because the message comes up during the start
             // itself.
             prompt.ExpectMessage(Answer::Ok, "was not found\nbut Panlark found other recipe boxes");
             // The fixture's frame is set to the new window, so the checks in the loop read its
             // pages and not those of the destroyed one.
             frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
             ASSERT_TRUE(frame);
             panlark::test::PointAt(frame);
         },
         true},
        {"a damaged box opened and its salvage opened in its place", showStew,
         [&]
         {
             const wxString damaged = panlark::JoinPath(
                 panlark::JoinPath(context().Settings().GetRecipeBoxFolder(), "Damaged"), "Damaged.crb");
             ASSERT_TRUE(
                 wxFileName::Mkdir(wxFileName(damaged).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
             ASSERT_TRUE(panlark::CreateRecipeBoxFile(damaged));
             // The box is filled before it is damaged: with many recipes in it, three overwritten
             // pages still leave some to save, as the last message expects.
             panlark::test::MakeFullBox(damaged, 3000);
             ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(damaged, "Recipes"));
             prompt.ExpectOpenFile(damaged)
                 .ExpectMessage(Answer::Yes, "is damaged")
                 .ExpectProgress()
                 .ExpectMessage(Answer::Ok, "recipes were saved");
             panlark::test::SendCommand(*frame, cmd::BrowseRecipeBox);
             // The salvage is a file of its own with "salvaged" in its path, so this tells it from
             // the damaged box. The limit is long because the whole box has to be read and written
             // again.
             ASSERT_TRUE(WaitFor([&] { return OpenBox().Contains("salvaged"); }, 60000)) << OpenBox();
         },
         true},
        {"another data folder chosen in the options", showStew,
         [&]
         {
             const wxString other = temp.File("Other Recipes");
             // The folder is set up as a data folder before it is chosen. Created, and not merely
             // success, shows that it was new.
             ASSERT_EQ(panlark::CreateDataFolderIfMissing(
                           other, panlark::FindSkeletonDataFolder(context().ProgramPath())),
                       panlark::EDataFolderSetup::Created);
             prompt.ExpectFolder(other);
             // The Browse button inside the Options dialog raises the folder prompt, which is
             // answered by the ExpectFolder queued above while the dialog is still open.
             dialogs.Expect("Options",
                            [&](wxDialog& dialog)
                            {
                                panlark::test::PressDataFolderBrowse(dialog);
                                CModalDialogAnswers::Press(dialog, wxID_OK);
                            });
             panlark::test::SendCommand(*frame, cmd::Options);
             ASSERT_TRUE(OpenBox().StartsWith(other));
         },
         true},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        change.before();
        // Checked before the change as well, so that an answer left over from the preparation
        // cannot be used up by the change.
        prompt.VerifyAllMet();
        ASSERT_GT(context().CurrentRecipe().RecipeID, 0);
        // A copy, because the current recipe may be another one, or none, after the change.
        const wxString shownBox = context().CurrentRecipe().RecipeBoxFile;
        ASSERT_TRUE(panlark::SamePath(shownBox, OpenBox()));
        // Shows that the pages really hold a recipe beforehand; without this, empty pages
        // afterwards would pass even if nothing had been cleared.
        ASSERT_EQ(frame->GetRecipeEditTab()->GetTitleEdit()->GetValue(), context().CurrentRecipe().Title);

        change.change();
        RunEventLoop(300);
        dialogs.VerifyAllMet();
        prompt.VerifyAllMet();
        ASSERT_TRUE(frame);
        const CRecipe& current = context().CurrentRecipe();
        // Compares the actual move with the expected one, so a change that silently did nothing
        // fails here and does not pass as a recipe kept.
        ASSERT_EQ(!panlark::SamePath(OpenBox(), shownBox), change.boxChanges) << OpenBox();
        // The pages show the recipe the program holds, of the open box, or none.
        const bool ofOpenBox = current.RecipeID > 0 && panlark::SamePath(current.RecipeBoxFile, OpenBox());
        const wxString shown = ofOpenBox ? current.Title : wxString();
        EXPECT_EQ(ofOpenBox, !change.boxChanges) << current.RecipeID << " " << current.RecipeBoxFile;
        EXPECT_EQ(frame->GetRecipeEditTab()->GetTitleEdit()->GetValue(), shown);
        // The stew has one ingredient line, so its grid has one row, and an emptied page has none.
        EXPECT_EQ(frame->GetRecipeEditTab()->GetGrid()->GetNumberRows(), ofOpenBox ? 1 : 0);
        EXPECT_EQ(frame->GetNotesTab()->GetTitleLabel()->GetLabel(), shown);
        EXPECT_EQ(frame->GetNutritionTab()->GetTitleLabel()->GetLabel(), shown);
        if (&change == &changes[0])
        {
            frame->ShowRecipeTab(CLarderonDlg::TabEdit);
            RunEventLoop(300);
            panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/new-recipe-box-pages.png");
        }
    }
}

// A recipe renamed on the Edit tab is named so in "Recipes on shopping list" and in the meal plan's
// entries.
TEST_F(TiesStayTrue, ARenamedRecipeIsNamedSoOnTheShoppingListAndInTheMealPlan)
{
    ASSERT_TRUE(frame);
    const int soup = AddRecipe("Leek Soup", {{2, "", "leeks"}});
    ListAllByTitle();
    ClickRow(RowOf(soup));
    CModalDialogAnswers dialogs;
    const auto ok = [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); };
    // Both dialogs carry the recipe's title, so they are told apart by order: the shopping list's
    // first, then the calendar's.
    dialogs.Expect("Leek Soup", ok).Expect("Leek Soup", ok);
    panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
    panlark::test::SendCommand(*frame, cmd::AddToCalendar);
    dialogs.VerifyAllMet();

    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, soup));
    wxTextCtrl* title = frame->GetRecipeEditTab()->GetTitleEdit();
    ASSERT_TRUE(TypeInto(title, title, "Leek and Potato Soup"));
    // The click takes the focus out of the title box, which is what makes the program take over
    // the typed title; the wait below sees it arrive.
    ASSERT_TRUE(Click(frame->GetRecipeEditTab()->GetInstructions()));
    ASSERT_TRUE(WaitFor([&] { return context().CurrentRecipe().Title == "Leek and Potato Soup"; }, 5000));

    // DISTINCT folds the entries of the same title into one row, so an entry still called "Leek
    // Soup" would appear as a second one.
    EXPECT_EQ(panlark::test::Rows(context().Support(), "SELECT DISTINCT Title FROM RecipeList"),
              std::vector<wxString>{"Leek and Potato Soup"});
    frame->SelectView(2);
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(WaitFor([&] { return shopping.IsShownOnScreen(); }, 5000));
    wxListCtrl* recipes = shopping.GetRecipeList();
    ASSERT_EQ(recipes->GetItemCount(), 1);
    EXPECT_EQ(recipes->GetItemText(0), "Leek and Potato Soup");
}

// Tools > Options closed with OK leaves the View tab on the recipe it showed.
TEST_F(TiesStayTrue, OptionsClosedWithOkKeepTheRecipeOnTheViewTab)
{
    ASSERT_TRUE(frame);
    const int stew = AddRecipe("Beef Stew", {{1, "lb", "beef"}});
    wxString dead;
    {
        // The server lives just long enough to give an address. Once it is gone nothing answers
        // there, so the home page fails without reaching for the internet.
        panlark::test::CTestHttpServer gone;
        dead = gone.BaseUrl();
    }
    context().Settings().SiteBase = dead;
    context().Settings().WOnline = true;
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    frame->GetWebView()->OnHome();
    // The failed home page has to be in the tab first, so that a return to it after the options
    // would differ from the recipe's page.
    ASSERT_TRUE(WaitFor(
        [&] { return frame->GetWebView()->GetHtmlCtrl()->GetSource().Contains("Cannot load the webpage"); },
        10000));
    ListAllByTitle();
    ClickRow(RowOf(stew));
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    wxWebView* browser = frame->GetWebView()->GetHtmlCtrl()->GetBrowser();
    ASSERT_TRUE(WaitFor([&] { return browser->GetPageSource().Contains("Beef Stew"); }, 10000));
    const wxString address = browser->GetCurrentURL();

    CModalDialogAnswers dialogs;
    dialogs.Expect("Options",
                   [](wxDialog& dialog)
                   {
                       auto& sheet = dynamic_cast<COptionsSheet&>(dialog);
                       // Each page of the sheet is shown once before OK, so closing covers pages
                       // that have been opened and not just the first.
                       for (int page = COptionsSheet::PageGeneral; page <= COptionsSheet::PageUtilities;
                            ++page)
                       {
                           sheet.GetBookCtrl()->SetSelection(static_cast<size_t>(page));
                           RunEventLoop(300);
                       }
                       sheet.GetBookCtrl()->SetSelection(COptionsSheet::PageGeneral);
                       RunEventLoop(300);
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    panlark::test::SendCommand(*frame, cmd::Options);
    dialogs.VerifyAllMet();
    // There is no event to wait for when the page is meant to stay. The fixed pauses give an
    // unwanted reload time to happen before the address is compared.
    RunEventLoop(1000);
    frame->ShowRecipeTab(CLarderonDlg::TabView);
    RunEventLoop(1000);
    EXPECT_EQ(browser->GetCurrentURL(), address);
    EXPECT_TRUE(browser->GetPageSource().Contains("Beef Stew"))
        << browser->GetCurrentURL() << browser->GetPageSource().Left(300);
}

// A recipe brought in by Screen Import takes its place in the list as the list is sorted, by title
// here, not the list by recency.
TEST_F(TiesStayTrue, ScreenImportLeavesTheListInItsSort)
{
    ASSERT_TRUE(frame);
    // Added out of alphabetical order on purpose. Together with the import, newest first would
    // give Morning Oats, Beef Stew, Zucchini Bread, Apple Crumble; by title it is Apple, Beef,
    // Morning, Zucchini.
    for (const char* title : {"Apple Crumble", "Zucchini Bread", "Beef Stew"})
        AddRecipe(title, {{1, "c", "flour"}});
    ListAllByTitle();
    ClickRow(0);
    // The text is on the clipboard before Ctrl+I, since the dialog it opens imports from there.
    PutOnClipboard("Morning Oats\n1 cup oats\nStir into hot milk.\n");
    CModalDialogAnswers dialogs;
    dialogs.Expect("Import from Clipboard or Web Page",
                   [](wxDialog& dialog)
                   {
                       MarkPart(dialog, "Morning Oats", CClipboardImportDlg::IDC_RECIPE_TITLE);
                       MarkPart(dialog, "1 cup oats", CClipboardImportDlg::IDC_INGREDIENTS);
                       MarkPart(dialog, "Stir into hot milk.", CClipboardImportDlg::IDC_INSTRUCTIONS);
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    ASSERT_TRUE(Press('I', wxMOD_CONTROL));
    RunEventLoop(300);
    dialogs.VerifyAllMet();
    ASSERT_EQ(context().CurrentRecipe().Title, "Morning Oats");
    // The imported recipe must be in the list, or a list without it could be in order and pass.
    ASSERT_GE(RowOf(IdOf("Morning Oats")), 0);

    std::vector<wxString> titles;
    for (int row = 0; row < list().RowCount(); ++row)
        titles.push_back(list().GetRow(row).title);
    std::vector<wxString> sorted = titles;
    // Case is ignored in the comparison, and the stable sort keeps equal titles in the order the
    // list has them, so duplicates cannot cause a false failure.
    std::ranges::stable_sort(sorted, [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    EXPECT_EQ(titles, sorted);
}

// The shopping list's entry row takes Tab in its order, item, quantity, unit, Add, and each key
// typed lands in the box that has the focus: the item stored is the one typed.
TEST_F(TiesStayTrue, TheShoppingListsEntryRowTakesTabInItsOrder)
{
    ASSERT_TRUE(frame);
    frame->SelectView(2);
    CTabShoppingList& shopping = *frame->GetShoppingTab();
    ASSERT_TRUE(WaitFor([&] { return shopping.IsShownOnScreen(); }, 5000));
    // Empties the table, so that the query at the end can return nothing but the item typed here.
    context().Support().Execute("DELETE FROM ShoppingList");
    ASSERT_TRUE(TypeInto(shopping.GetItemBox(), shopping.GetItemBox(), "bread"));
    const std::pair<wxWindow*, const char*> steps[] = {{shopping.GetQuantityEdit(), "2"},
                                                       {shopping.GetUnitBox(), "loaves"}};
    // Holds the control that should have the focus, from which the next Tab is pressed; each step
    // moves it on by one.
    wxWindow* from = shopping.GetItemBox();
    for (const auto& [box, text] : steps)
    {
        ASSERT_TRUE(PressIn(from, WXK_TAB));
        // The text is typed only after the focus has arrived, because keys go to whatever control
        // has it at that moment.
        ASSERT_TRUE(WaitForFocus(box)) << text << ": Tab went elsewhere";
        ASSERT_TRUE(TypeKeys(box, text));
        from = box;
    }
    ASSERT_TRUE(PressIn(from, WXK_TAB));
    EXPECT_TRUE(WaitForFocus(shopping.GetAddButton())) << "Tab from the unit goes to Add";
    // Shift+Tab goes back to the unit box, so that Enter is pressed there and not on the button.
    ASSERT_TRUE(PressIn(shopping.GetAddButton(), WXK_TAB, wxMOD_SHIFT));
    EXPECT_TRUE(WaitForFocus(shopping.GetUnitBox()));
    ASSERT_TRUE(PressIn(shopping.GetUnitBox(), WXK_RETURN));
    const auto items = [&]
    {
        // The %g format writes a quantity of 2.0 as 2, and the columns come back joined by bars,
        // which gives "bread|2|loaves".
        return panlark::test::Rows(
            context().Support(), "SELECT ItemName, printf('%g', QtyToBuy), UnitOfMeasure FROM ShoppingList");
    };
    EXPECT_TRUE(WaitFor([&] { return items() == std::vector<wxString>{"bread|2|loaves"}; }, 5000))
        << (items().empty() ? wxString("nothing") : items().front());
}

// The Add to Shopping List dialog's Qty column is as wide as its longest text, beside its check box.
TEST_F(TiesStayTrue, TheAddToShoppingListQuantityColumnShowsItsLongestText)
{
    ASSERT_TRUE(frame);
    CRecipe stew = panlark::test::FourServings("Irish Stew");
    stew.Ingredients.AddLine(false, "a generous pinch", "", "salt", "", 0.0, 0, 0.0, -1, false);
    stew.Ingredients[0].TextQty = "a generous pinch";
    stew.Ingredients.AddLine(false, "", "lb", "lamb", "", 2.0, 0, 0.0, -1, false);
    ASSERT_EQ(stew.SaveNew(context().RecipeBox()), 0);
    ListAllByTitle();
    ClickRow(RowOf(stew.RecipeID));
    CModalDialogAnswers dialogs;
    // Measured while the dialog is open and compared after it has closed, so both values live
    // outside the handler.
    int width = 0;
    int needed = 0;
    dialogs.Expect("Irish Stew",
                   [&](wxDialog& dialog)
                   {
                       auto* items = dynamic_cast<wxListCtrl*>(dialog.FindWindow(1192));
                       ASSERT_TRUE(items);
                       ASSERT_EQ(items->GetItemText(0), "a generous pinch");
                       width = items->GetColumnWidth(0);
                       // The first column draws its check box beside the text, so the text's width
                       // alone would not be enough to show it whole.
                       needed = items->GetTextExtent("a generous pinch").x +
                                wxRendererNative::Get().GetCheckBoxSize(items).x;
                       // Cancel closes the dialog without adding the stew, as just the column's
                       // width matters here.
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    panlark::test::SendCommand(*frame, cmd::AddToShoppingList);
    dialogs.VerifyAllMet();
    EXPECT_GE(width, needed);
}

} // namespace ties_stay_true_ui_test
