#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "support/NewUserProgram.h"
#include "support/ScriptedWxPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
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

} // namespace master_cook_text_ui_test
