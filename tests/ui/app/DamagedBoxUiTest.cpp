#include "core/app/CommandIds.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/BoxSchema.h"
#include "support/BoxDamage.h"
#include "support/NewUserHome.h"
#include "support/ResultRowClicks.h"
#include "support/ScriptedWxPrompt.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>

namespace damaged_box_ui_test
{

using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

// The cook opens a box of 3000 recipes with three pages of its recipes overwritten: it opens as
// whole, is checked beside the window, and the cook is told what was found and offered the
// salvage (declined here). A click on a recipe then shows it, and nothing of it is written into
// the damaged file: it stays byte for byte as it was, also once the program has closed.
TEST(DamageFoundAndSaved, ADamagedBoxOpenedAndClickedIsToldAndLeftAsItWas)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedWxPrompt prompt;
    CLarderonDlg* frame = panlark::test::StartMainWindow(wxSize(1200, 800), true);
    ASSERT_TRUE(frame);
    CAppContext& app = frame->GetContext();
    const wxString folder = panlark::JoinPath(app.Settings().GetRecipeBoxFolder(), "Family");
    ASSERT_TRUE(wxFileName::Mkdir(panlark::JoinPath(folder, "Pictures"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString path = panlark::JoinPath(folder, "Family.crb");
    ASSERT_TRUE(panlark::CreateRecipeBoxFile(path));
    panlark::test::MakeFullBox(path, 3000);
    ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(path, "Recipes"));
    const std::string bytes = panlark::test::ReadBytes(path);

    // Open, as the cook chooses the file in the Open dialog.
    prompt.fileToOpen = path;
    prompt.answers = {CUserPrompt::Answer::No};
    const size_t shownBefore = prompt.messages.size();
    panlark::test::SendCommand(*frame, panlark::cmd::BrowseRecipeBox);
    ASSERT_TRUE(panlark::SamePath(app.RecipeBox().GetDatabasePath(), path)) << "it opens as whole";
    ASSERT_TRUE(WaitFor([&] { return prompt.messages.size() > shownBefore; }, 60000)) << "the cook is told";
    const wxString told = prompt.messages[shownBefore];
    EXPECT_TRUE(told.StartsWith("The recipe box " + path + " is damaged")) << told;
    EXPECT_TRUE(told.Contains("What Panlark found:\n")) << told;
    EXPECT_TRUE(told.Contains("Shall Panlark copy every recipe it can still read into a new recipe box?"))
        << told;
    EXPECT_TRUE(panlark::SamePath(app.RecipeBox().GetDatabasePath(), path)) << "declined, the box stays open";

    // The cook clicks a recipe of the list.
    frame->SelectView(1);
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    ASSERT_TRUE(WaitFor([&] { return list.RowCount() > 0; }));
    int row = 0;
    while (row < list.RowCount() && list.GetRow(row).recipeId > 100)
        ++row;
    ASSERT_LT(row, list.RowCount());
    const wxString title = list.GetRow(row).title;
    panlark::test::PointAt(frame);
    panlark::test::CSimulatedUser user;
    ASSERT_TRUE(user.ClickAt(&list, panlark::test::ResultRowPoint(list, row)));
    EXPECT_TRUE(WaitFor([&] { return app.CurrentRecipe().Title == title; }, 5000)) << "the recipe is shown";
    RunEventLoop(200);
    EXPECT_EQ(prompt.messages.size(), shownBefore + 1) << "told once";
    EXPECT_TRUE(panlark::test::ReadBytes(path) == bytes) << "nothing was written into the damaged box";

    frame->Close();
    RunEventLoop(200);
    EXPECT_TRUE(panlark::test::ReadBytes(path) == bytes) << "nor at the close";
}

} // namespace damaged_box_ui_test
