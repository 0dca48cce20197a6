/*
 * Drives the two recipe searches through a running main window and checks the rows they leave in
 * the results list. The fixture fills the open box and a second box on disk, then sends the Find
 * command as a menu event. The quick dialog is modal, so its answers are scripted before the
 * command is sent. The larger filter dialog is reached through the quick one, stays open as a
 * child of the results page, and is worked directly by the test.
 */
#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxRows.h"
#include "core/recipebox/BoxSchema.h"
#include "ui/controls/ButtonST.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/FilterDialog.h"
#include "ui/view/ResultsTabPage.h"
#include "ui/view/SimpleFindDlg.h"
#include "ui/view/StartedMainWindow.h"

#include "TestPaths.h"
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace find_dialogs_ui_test
{

namespace
{

using panlark::JoinPath;
using panlark::test::CModalDialogAnswers;

// The main window started as a new user starts it, with recipes of our own in its first box and a
// second box beside it.
class FindDialogs : public panlark::test::CStartedMainWindowTest
{
protected:
    // Context() is usable here because the base class has started the window by then, so the
    // second box comes into being while the program runs.
    FindDialogs()
    {
        CRecipeDB& first = Context().RecipeBox();
        firstBox = first.GetDatabasePath();
        panlark::test::AddRecipe(first, {9001, "Parsnip Soup"});
        panlark::test::AddRecipe(first, {9002, "Soda Bread"});
        // The ingredient line belongs to recipe 9001, whose title lacks the word. A search for
        // "celeriac" that lists "Parsnip Soup" has therefore looked beyond the titles.
        panlark::test::AddLine(first, 90001, 9001, "Celeriac");

        const wxString folder = JoinPath(Context().Settings().GetRecipeBoxFolder(), "Party");
        // Making "Party/Pictures" with wxPATH_MKDIR_FULL creates "Party" on the way, so the folder
        // exists before the box file is made in it.
        EXPECT_TRUE(wxFileName::Mkdir(JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        secondBox = JoinPath(folder, "Party.crb");
        EXPECT_TRUE(panlark::CreateRecipeBoxFile(secondBox));
        // The second box is filled through a connection of its own, which leaves the program's
        // open box as it was.
        CRecipeDB second;
        second.SetDatabasePath(secondBox);
        EXPECT_TRUE(second.Open(second.GetConnectionString()));
        panlark::test::AddRecipe(second, {1, "Banana Bread"});
        panlark::test::AddRecipe(second, {2, "Punch"});
        // Comes last, when the box file and its recipes exist, so that the refreshed lists can
        // take in "Party".
        CRecipeBoxCommands(Context()).RefreshRecipeBoxLists();
    }

    CResultsTabPage* Page() { return frame->GetResultsTabPage(); }

    // The list's rows as "box file name|title".
    std::vector<wxString> Rows()
    {
        std::vector<wxString> rows;
        const CDBResultCtrl* list = Page()->GetList();
        // GetName() drops folder and extension, so a row from ".../Party/Party.crb" reads
        // "Party|Banana Bread" wherever the test's home lies.
        for (int row = 0; row < list->RowCount(); ++row)
            rows.push_back(wxFileName(list->GetRow(row).boxFile).GetName() + "|" + list->GetRow(row).title);
        return rows;
    }

    // The Find command as its accelerators (Ctrl+F, Ctrl+F5) send it.
    void SendFindCommand()
    {
        wxCommandEvent find(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::FindRecipes));
        find.SetEventObject(frame);
        // The event is handled before this call returns, so a modal dialog opened by the command
        // has been answered and closed when the test goes on.
        frame->ProcessWindowEvent(find);
    }

    // Full path of the box open at the start; the expectations cut it to its bare name, as Rows()
    // does.
    wxString firstBox;
    wxString secondBox;
};

// Adds nothing to the fixture; googletest names a suite after its class, so these tests can be run
// by a name of their own.
class QuickFind : public FindDialogs
{
};

class FindRecipesDialog : public FindDialogs
{
};

TEST_F(QuickFind, FindsAWordInTheOpenBox)
{
    // The answer must be in place before the command is sent, since the modal dialog holds up the
    // test until something closes it.
    CModalDialogAnswers answers;
    answers.Expect("Find...",
                   [](wxDialog& dialog)
                   {
                       auto& find = static_cast<CSimpleFindDlg&>(dialog);
                       EXPECT_TRUE(find.GetScopeBox(panlark::kFindThisBox)->GetCheck());
                       find.GetTextCtrl()->SetValue("celeriac");
                       EXPECT_TRUE(
                           panlark::test::SaveScreenshot(&dialog, PANLARK_BINARY_DIR "/quick-find.png"));
                       CModalDialogAnswers::Press(dialog, wxID_OK);
                   });
    SendFindCommand();
    answers.VerifyAllMet();
    EXPECT_EQ(Rows(), (std::vector<wxString>{wxFileName(firstBox).GetName() + "|Parsnip Soup"}));
    // The search text outlives the dialog in the window state, from which the second half of the
    // test expects it back.
    EXPECT_EQ(Context().WindowState().m_strFindText, "celeriac");

    // The next opening shows the text again.
    answers.Expect("Find...",
                   [](wxDialog& dialog)
                   {
                       EXPECT_EQ(static_cast<CSimpleFindDlg&>(dialog).GetTextCtrl()->GetValue(), "celeriac");
                       CModalDialogAnswers::Press(dialog, wxID_CANCEL);
                   });
    SendFindCommand();
    answers.VerifyAllMet();
}

TEST_F(FindRecipesDialog, SearchesAllBoxesIntoOneList)
{
    // A position set beforehand shows that the filter dialog opens where the settings say, not at
    // a default place.
    Context().Settings().FilterDlgX = 140;
    Context().Settings().FilterDlgY = 90;
    CModalDialogAnswers answers;
    answers.Expect("Find...", [](wxDialog& dialog)
                   { CModalDialogAnswers::Press(dialog, CSimpleFindDlg::kMoreOptionsId); });
    SendFindCommand();
    answers.VerifyAllMet();

    // The filter dialog is still there after the command has returned, so it is looked for among
    // the page's children instead of being answered by a script.
    CFilterDialog* dialog = nullptr;
    for (wxWindow* child : Page()->GetChildren())
        if (auto* found = dynamic_cast<CFilterDialog*>(child))
            dialog = found;
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsShown());
    // Lets the window system place the dialog before its position is read.
    panlark::test::PumpEvents(100);
    EXPECT_EQ(dialog->GetScreenPosition(), wxPoint(140, 90));

    // "Contains" with "bread" must match "Banana Bread" and "Soda Bread" whatever their case, and
    // leave out "Punch" and "Parsnip Soup".
    dialog->GetTitleMode()->SetSelection(1); // contains
    dialog->GetTitleBox()->SetValue("bread");
    dialog->GetAllBoxesButton()->SetValue(true);
    EXPECT_TRUE(panlark::test::SaveScreenshot(dialog, PANLARK_BINARY_DIR "/find-recipes.png"));
    CModalDialogAnswers::Press(*dialog, wxID_OK);
    panlark::test::PumpEvents(100);

    // The boxes in the order of their paths: "Party" before the first box, "standard".
    EXPECT_EQ(Rows(),
              (std::vector<wxString>{"Party|Banana Bread", wxFileName(firstBox).GetName() + "|Soda Bread"}));
    EXPECT_TRUE(Page()->IsAllBoxes());
    EXPECT_EQ(Page()->GetCountText(), "2 recipes (all recipe boxes)");
    // Searching all boxes must not switch the open one: it is still the box named in the settings
    // as the start cookbook.
    EXPECT_EQ(Context().RecipeBox().GetDatabasePath(), Context().Settings().StartCookbook);
    EXPECT_EQ(Context().Settings().FilterDlgX, 140);
    EXPECT_EQ(Context().Settings().FilterDlgY, 90);
}

} // namespace

} // namespace find_dialogs_ui_test
