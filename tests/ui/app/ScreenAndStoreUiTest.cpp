#include "core/app/CommandIds.h"
#include "core/files/FileUtils.h"
#include "core/files/TextFiles.h"
#include "core/view/QuickFind.h"
#include "support/NewUserHome.h"
#include "support/ResultRowClicks.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/TwoBoxes.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/controls/ButtonST.h"
#include "ui/controls/TrueColorToolBar.h"
#include "ui/edit/AddNewRecipeDlg.h"
#include "ui/edit/RatingDlg.h"
#include "ui/edit/ScaleDialog.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/SimpleFindDlg.h"

#include "TestPaths.h"
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <functional>
#include <map>
#include <vector>

namespace screen_and_store_ui_test
{

using panlark::test::CModalDialogAnswers;
using panlark::test::RunEventLoop;
using panlark::test::WaitFor;
using Answer = CUserPrompt::Answer;
namespace cmd = panlark::cmd;
namespace rowmenu = panlark::test::rowmenu;

namespace
{

using panlark::test::BoxTitles;

BoxTitles Titles(const wxString& path)
{
    return panlark::test::TitlesInBox(path);
}

// The program started for a new user with two boxes (FillTwoBoxes): its own start box with "Apple
// 1" to "Apple 4", and "Second" with "Bread 1" to "Bread 7". The Recipes view lists the start box
// by title; the cook works with the pointer and the keyboard. Closed at the end.
class CTwoBoxProgram : public panlark::test::CSimulatedUser
{
public:
    CTwoBoxProgram()
    {
        frame = panlark::test::StartWithTwoBoxes(boxA, boxB);
        if (!frame)
            return;
        frame->SelectView(1);
        ListAllByTitle();
        panlark::test::PointAt(frame);
        RunEventLoop(200);
    }
    ~CTwoBoxProgram()
    {
        if (frame)
            frame->Close();
        RunEventLoop(100);
    }

    CAppContext& context() const { return frame->GetContext(); }
    CDBResultCtrl& list() const { return *frame->GetResultsTabPage()->GetList(); }
    CTabRecipeMain& editor() const { return *frame->GetRecipeEditTab(); }
    wxString OpenBox() const { return context().RecipeBox().GetDatabasePath(); }
    wxString OtherBox() const { return panlark::SamePath(OpenBox(), boxA) ? boxB : boxA; }

    // The open box's recipes by title, in place of what the list held, as the filter's "All"
    // lists them.
    void ListAllByTitle()
    {
        frame->ClearResultList();
        frame->GetResultsTabPage()->ShowAllByTitle();
        RunEventLoop(100);
    }
    // A row other than the current recipe's, of the box the commands aim at when it lists one.
    int AnotherRow() const
    {
        const int row = AnotherRowOf(targetBox);
        return row >= 0 ? row : AnotherRowOf(wxString());
    }
    // A row other than the current recipe's, of the box given (any when empty); -1 when none.
    int AnotherRowOf(const wxString& box) const
    {
        const CRecipe& held = context().CurrentRecipe();
        for (int row = list().RowCount() - 1; row >= 0; --row)
        {
            const ResultRow listed = list().GetRow(row);
            const wxString rowBox = listed.boxFile.empty() ? OpenBox() : listed.boxFile;
            if ((listed.recipeId != held.RecipeID || !panlark::SamePath(rowBox, held.RecipeBoxFile)) &&
                (box.empty() || panlark::SamePath(rowBox, box)))
                return row;
        }
        EXPECT_FALSE(box.empty()) << "no other row";
        return -1;
    }

    // --- what the cook does ---

    // A click on a row: its recipe is shown.
    void ClickRow(int row)
    {
        const wxString title = list().GetRow(row).title;
        if (!ClickAt(&list(), panlark::test::ResultRowPoint(list(), row)))
            return;
        EXPECT_TRUE(WaitFor([&] { return context().CurrentRecipe().Title == title; }, 5000))
            << "a click on " << title;
        RunEventLoop(100);
    }
    // A right click on a row, and the keys pressed in its menu.
    void RightClickRow(int row, const std::vector<int>& menuKeys)
    {
        EXPECT_TRUE(panlark::test::RightClickResultRow(list(), row, menuKeys, *this))
            << "the row's menu opened";
    }
    void ClickTool(int command)
    {
        EXPECT_TRUE(panlark::test::ClickToolOf(*frame->GetMainToolBar(), command, *this)) << command;
    }
    // The quick find (Ctrl+F) for the text, in the scope clicked.
    void QuickFind(panlark::FindScope scope, const wxString& text)
    {
        dialogs.Expect("Find...",
                       [&](wxDialog& dialog)
                       {
                           auto& find = dynamic_cast<CSimpleFindDlg&>(dialog);
                           if (!find.GetScopeBox(scope)->GetCheck())
                               Click(find.GetScopeBox(scope));
                           EXPECT_TRUE(find.GetScopeBox(scope)->GetCheck());
                           find.GetTextCtrl()->ChangeValue(text);
                           CModalDialogAnswers::Press(dialog, wxID_OK);
                       });
        Press('F', wxMOD_CONTROL);
        dialogs.VerifyAllMet();
        RunEventLoop(100);
    }
    // Every recipe of every box listed, as a search of all boxes lists them.
    void FindInAllBoxes()
    {
        QuickFind(panlark::kFindAllBoxes, "bake");
        int ofB = 0;
        for (int row = 0; row < list().RowCount(); ++row)
            ofB += panlark::SamePath(list().GetRow(row).boxFile, boxB) ? 1 : 0;
        EXPECT_GT(ofB, 0);
        EXPECT_GT(list().RowCount(), ofB);
    }
    // Another box opened as its item of the "Open Recipe Box" menu opens it.
    void SwitchTo(const wxString& path)
    {
        const CFileInfoArray& boxes = context().RecipeBoxFiles();
        for (int i = 0; i < boxes.GetSize(); ++i)
            if (panlark::SamePath(boxes[i].GetFilePath(), path))
                panlark::test::SendCommand(*frame, panlark::kFirstRecipeBoxCommand + i);
        RunEventLoop(100);
        EXPECT_TRUE(panlark::SamePath(OpenBox(), path));
    }
    void ShowEditTab() { EXPECT_TRUE(panlark::test::ShowEditTabOfRecipesView(*frame)); }

    // A click into the Edit tab's title, whatever window had the keyboard before, the title typed
    // over, and a click into the next field, which stores it. Whether the input arrived.
    bool TypeTitle(const wxString& text)
    {
        wxTextCtrl* title = editor().GetTitleEdit();
        if (!Click(title))
            return false;
        EXPECT_TRUE(WaitForFocus(title)) << "the click took the focus to the title";
        if (!TypeInto(title, title, text) || !Click(editor().GetSourceEdit()))
            return false;
        EXPECT_TRUE(WaitForFocus(editor().GetSourceEdit())) << "the click took the focus to the Source field";
        return true;
    }

    // The check after every command: the Edit tab shows the recipe the program holds, of the open
    // box; a title typed next goes to exactly that recipe of that box.
    void CheckShownIsStored(const wxString& how)
    {
        SCOPED_TRACE(how.utf8_string());
        ShowEditTab();
        const CRecipe& held = context().CurrentRecipe();
        const wxString shown = editor().GetTitleEdit()->GetValue();
        if (held.RecipeID <= 0)
        {
            EXPECT_EQ(shown, "") << "no recipe is held, yet one is shown";
            return;
        }
        EXPECT_EQ(shown, held.Title) << "the pages show the recipe the program holds";
        EXPECT_TRUE(panlark::SamePath(held.RecipeBoxFile, OpenBox()));
        const wxString heldBox = held.RecipeBoxFile;
        const int heldId = held.RecipeID;
        std::map<wxString, BoxTitles> expected = {{boxA, Titles(boxA)}, {boxB, Titles(boxB)}};
        const wxString typed = wxString::Format("Typed %d", ++typedTitles);
        for (auto& [path, titles] : expected)
            if (panlark::SamePath(path, heldBox) && titles.contains(heldId))
                titles[heldId] = typed;

        if (!TypeTitle(typed))
            return;
        // The title is stored when its field loses the focus, which a loaded display reports late.
        WaitFor([&] { return Titles(boxA) == expected[boxA] && Titles(boxB) == expected[boxB]; }, 5000);
        EXPECT_EQ(Titles(boxA), expected[boxA]);
        EXPECT_EQ(Titles(boxB), expected[boxB]);
    }

    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    CModalDialogAnswers dialogs;
    panlark::test::CTempDir temp;
    wxWeakRef<CLarderonDlg> frame;
    wxString boxA, boxB;
    // The box whose rows the commands act on, where the list shows rows of it.
    wxString targetBox;
    int typedTitles = 0;
};

// A command of the sweep, run from a recipe shown on the Edit tab.
struct Command
{
    const char* what;
    std::function<void(CTwoBoxProgram& program)> run;
};

std::vector<Command> Commands()
{
    using P = CTwoBoxProgram;
    const auto okDialog = [](P& p, const wxString& title)
    { p.dialogs.Expect(title, [](wxDialog& dialog) { CModalDialogAnswers::Press(dialog, wxID_OK); }); };
    return {
        {"a click on another row", [](P& p) { p.ClickRow(p.AnotherRow()); }},
        {"a right click on another row, then Escape",
         [](P& p) { p.RightClickRow(p.AnotherRow(), rowmenu::kClose); }},
        {"Next (toolbar)", [](P& p) { p.ClickTool(cmd::NextRecipe); }},
        {"Previous (toolbar)", [](P& p) { p.ClickTool(cmd::PreviousRecipe); }},
        {"New (toolbar)",
         [](P& p)
         {
             p.dialogs.Expect("Add a New Recipe",
                              [](wxDialog& dialog)
                              {
                                  dynamic_cast<CAddNewRecipeDlg&>(dialog).GetNameEdit()->ChangeValue("Cake");
                                  CModalDialogAnswers::Press(dialog, wxID_OK);
                              });
             p.ClickTool(cmd::NewRecipe);
         }},
        {"copy to the other box (context menu)",
         [](P& p)
         {
             p.prompt.ExpectRecipeBox(p.OtherBox());
             p.RightClickRow(p.AnotherRow(), rowmenu::kCopyToBox);
         }},
        {"move to the other box (context menu)",
         [](P& p)
         {
             p.prompt.ExpectRecipeBox(p.OtherBox());
             p.RightClickRow(p.AnotherRow(), rowmenu::kMoveToBox);
         }},
        {"delete (context menu)",
         [](P& p)
         {
             p.prompt.ExpectMessage(Answer::Yes, "delete");
             p.RightClickRow(p.AnotherRow(), rowmenu::kDelete);
         }},
        {"add to the shopping list (context menu)",
         [okDialog](P& p)
         {
             const int row = p.AnotherRow();
             okDialog(p, p.list().GetRow(row).title);
             p.RightClickRow(row, rowmenu::kShoppingList);
         }},
        {"add to the calendar (context menu)",
         [okDialog](P& p)
         {
             const int row = p.AnotherRow();
             okDialog(p, p.list().GetRow(row).title);
             p.RightClickRow(row, rowmenu::kCalendar);
         }},
        {"a tag (context menu)",
         [](P& p)
         {
             p.RightClickRow(p.AnotherRow(), rowmenu::kFavoriteTag);
             EXPECT_TRUE(p.context().CurrentRecipe().Categories.Contains("@Favorite"));
         }},
        {"@Try Soon! (context menu)",
         [](P& p)
         {
             p.RightClickRow(p.AnotherRow(), rowmenu::kTrySoon);
             EXPECT_TRUE(p.context().CurrentRecipe().Categories.Contains("@Try Soon!"));
         }},
        {"rate (Ctrl+R)",
         [](P& p)
         {
             p.dialogs.Expect(p.context().CurrentRecipe().Title,
                              [](wxDialog& dialog)
                              {
                                  auto& rate = dynamic_cast<CRatingDlg&>(dialog);
                                  rate.GetAnswer(CRatingDlg::kAnswerYes)->SetValue(true);
                                  CModalDialogAnswers::Press(dialog, wxID_OK);
                              });
             p.Press('R', wxMOD_CONTROL);
         }},
        {"scale (Ctrl+Z)",
         [](P& p)
         {
             p.dialogs.Expect(
                 p.context().CurrentRecipe().Title,
                 [](wxDialog& dialog)
                 {
                     dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CScaleDialog::kYieldEdit))->ChangeValue("8");
                     CModalDialogAnswers::Press(dialog, wxID_OK);
                 });
             p.Press('Z', wxMOD_CONTROL);
         }},
        {"convert to metric (the editor's button)", [](P& p) { p.Click(p.editor().GetMetricButton()); }},
        {"find in this box (Ctrl+F)", [](P& p) { p.QuickFind(panlark::kFindThisBox, "Apple"); }},
        {"find in all boxes (Ctrl+F)", [](P& p) { p.QuickFind(panlark::kFindAllBoxes, "bake"); }},
        {"import a recipe file (File menu)",
         [](P& p)
         {
             CRecipe recipe;
             recipe.Title = "Imported Soup";
             recipe.Instructions = "Simmer.";
             recipe.Ingredients.AddLine(false, "", "c", "water", "", 2.0, 0, 0.0, -1, false);
             const wxString path = p.temp.File("soup.pkx");
             ASSERT_TRUE(WriteTextFile(recipe.ToXml(), path));
             p.prompt.ExpectOpenFile(path).ExpectProgress().ExpectMessage(Answer::Ok,
                                                                          "successfully imported");
             // The File menu opened with its letter, then its item chosen with the keys.
             p.Press('F', wxMOD_ALT);
             p.PressInMenu('I');
             p.PressInMenu(WXK_RETURN);
         }},
    };
}

// The sweep: each command run from a recipe of the start box shown on the Edit tab, on rows of
// the target box where the list holds them; afterwards the pages show the recipe the program
// holds, and a title typed next is stored into that recipe only.
void Sweep(CTwoBoxProgram& program, const std::function<void()>& listRows)
{
    for (const Command& command : Commands())
    {
        SCOPED_TRACE(command.what);
        if (!panlark::SamePath(program.OpenBox(), program.boxA))
            program.SwitchTo(program.boxA);
        listRows();
        program.ClickRow(0);
        program.ShowEditTab();
        command.run(program);
        program.dialogs.VerifyAllMet();
        program.prompt.VerifyAllMet();
        program.CheckShownIsStored(command.what);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

TEST(ScreenAndStore, EveryCommandOnTheStartBoxLeavesThePagesOnTheRecipeHeld)
{
    CTwoBoxProgram program;
    ASSERT_TRUE(program.frame);
    program.targetBox = program.boxA;
    Sweep(program, [&] { program.ListAllByTitle(); });
    // Last of all, a right click on another row: the pages show its recipe beside the list.
    program.ShowEditTab();
    program.RightClickRow(program.AnotherRow(), rowmenu::kClose);
    EXPECT_TRUE(panlark::test::SaveScreenshot(program.frame, PANLARK_BINARY_DIR "/screen-and-store.png"));
}

// After a search of every box the list holds rows of both, and the same id in the two boxes is two
// recipes: the commands act on rows of the second box.
TEST(ScreenAndStore, EveryCommandOnRowsOfAllBoxesLeavesThePagesOnTheRecipeHeld)
{
    CTwoBoxProgram program;
    ASSERT_TRUE(program.frame);
    program.targetBox = program.boxB;
    Sweep(program, [&] { program.FindInAllBoxes(); });
}

// Another copy of the program deleted the recipe on the Edit tab: the title typed into it is not
// stored anywhere, the cook is told why, and the pages leave the recipe.
TEST(NothingLostAtTheEdges, ATitleTypedIntoARecipeDeletedElsewhereIsRefusedAndThePagesLeaveIt)
{
    CTwoBoxProgram program;
    ASSERT_TRUE(program.frame);
    program.ClickRow(0);
    program.ShowEditTab();
    const CRecipe& held = program.context().CurrentRecipe();
    const wxString title = held.Title;
    {
        CRecipeDB other;
        other.SetDatabasePath(program.boxA);
        ASSERT_TRUE(other.Open(other.GetConnectionString()));
        ASSERT_EQ(other.DeleteRecipeRows(held.RecipeID), 0);
    }
    const BoxTitles before = Titles(program.boxA);

    program.prompt.ExpectMessage(Answer::Ok, "the recipe \"" + title + "\" is no longer in the recipe box");
    program.TypeTitle("Renamed");
    EXPECT_TRUE(WaitFor([&] { return program.editor().GetTitleEdit()->GetValue().empty(); }, 5000))
        << "the pages left the recipe";
    program.prompt.VerifyAllMet();
    EXPECT_EQ(program.context().CurrentRecipe().RecipeID, -1);
    EXPECT_EQ(Titles(program.boxA), before);
}

} // namespace screen_and_store_ui_test
