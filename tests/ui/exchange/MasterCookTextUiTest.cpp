#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/NewUserProgram.h"
#include "support/ScriptedWxPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include "TestPaths.h"
#include <gtest/gtest.h>

namespace master_cook_text_ui_test
{

using MasterCookText = panlark::test::CNewUserProgramTest;

// The main window's "from MasterCook (.MXP)" item, as the user chooses it.
TEST_F(MasterCookText, Command32847ImportsTheFileIntoTheOpenBox)
{
    ASSERT_TRUE(frame);

    CAppContext& context = frame->GetContext();
    const int before = context.RecipeBox().CountRecipes();
    panlark::test::CScriptedWxPrompt prompt;
    prompt.answers = {CUserPrompt::Answer::No}; // the advice to import into a new box
    prompt.fileToOpen = wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mxp/three-recipes.mxp";
    prompt.recordReportsOnly = true;
    wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::ImportMxp));
    frame->ProcessWindowEvent(event);

    if (before > 0)
    {
        ASSERT_EQ(prompt.messages.size(), 1u);
        EXPECT_TRUE(prompt.messages[0].StartsWith("We strongly recommend"));
    }
    ASSERT_EQ(prompt.reports.size(), 1u);
    EXPECT_EQ(prompt.reports[0].headline, "3 recipes were imported from three-recipes.mxp.");
    EXPECT_EQ(context.RecipeBox().CountRecipes(), before + 3);
    // The list shows every recipe of the box afterwards.
    EXPECT_EQ(frame->GetResultsTabPage()->GetList()->RowCount(), before + 3);
    panlark::test::RunEventLoop(200);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/mastercook-import.png"));
}

// A MasterCook file whose Amount column holds words and ranges, "a pinch" in its first column
// among them: every line comes in with its amount, measure and ingredient, as the grid shows.
TEST_F(MasterCookText, TheAmountColumnComesInWhole)
{
    ASSERT_TRUE(frame);
    CAppContext& context = frame->GetContext();
    panlark::test::CScriptedWxPrompt prompt;
    prompt.answers = {CUserPrompt::Answer::No};
    prompt.fileToOpen = wxString(PANLARK_SOURCE_DIR) + "/tests/fixtures/mxp/amount-column.mxp";
    prompt.recordReportsOnly = true;
    wxCommandEvent event(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::ImportMxp));
    frame->ProcessWindowEvent(event);
    ASSERT_EQ(prompt.reports.size(), 1u);

    const int id =
        context.RecipeBox().GetScalarInt("SELECT RecipeID FROM Recipes WHERE Title = 'Apple Crumble'");
    ASSERT_TRUE(panlark::test::ShowOnEditTab(*frame, id));
    gxListCtrl& grid = *frame->GetRecipeEditTab()->GetGrid();
    std::vector<wxString> rows;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        rows.push_back(grid.GetCellValue(row, 1) + "|" + grid.GetCellValue(row, 2) + "|" +
                       grid.GetCellValue(row, 3));
    EXPECT_EQ(rows,
              (std::vector<wxString>{"2 or 3||apples", "a pinch||cinnamon", "1 - 2|tablespoons|lemon juice",
                                     "1/2 - 1|cup|brown sugar", "1 to 1/2|cups|rolled oats", "a pinch||salt",
                                     "to taste||nutmeg", "1/2|cup|butter"}));
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/mastercook-amount-column.png"));
}

} // namespace master_cook_text_ui_test
