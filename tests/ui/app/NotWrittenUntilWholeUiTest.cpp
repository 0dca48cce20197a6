#include "core/recipebox/BoxSchema.h"
#include "support/BoxDamage.h"
#include "support/FileDigest.h"
#include "support/NewUserHome.h"
#include "support/ResultRowClicks.h"
#include "support/ScriptedWxPrompt.h"
#include "support/SimulatedUser.h"
#include "support/TempDir.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "TestPaths.h"

namespace not_written_until_whole_ui_test
{

using panlark::test::RunEventLoop;
using panlark::test::WaitFor;

namespace
{

// A box of this many recipes outside the data folder, as another program left it: 500 recipes
// pending for the word index, the title of recipe 2 changed without its key.
wxString BoxEditedElsewhere(const panlark::test::CTempDir& folder, int recipes)
{
    const wxString path = folder.File("Family/Family.crb");
    EXPECT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    EXPECT_TRUE(panlark::CreateRecipeBoxFile(path));
    panlark::test::MakeFullBox(path, recipes);
    panlark::test::EditAsAnotherProgram(path);
    return path;
}

// The program started as `panlark <box>` is; null when its start ended.
CLarderonDlg* StartOn(const wxString& box)
{
    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    panlark::CCommandLineFiles files;
    files.recipeBox = box;
    frame->SetCommandLineFiles(files);
    if (frame->OnInitDialog())
        return frame;
    frame->Destroy();
    return nullptr;
}

} // namespace

// The program started on a box of 12,000 recipes (larger than a check once turned a box's journal
// to a write-ahead log for), 500 of them left for the word index by another program, with pages of
// an index overwritten: the cook is told it is damaged and that nothing was written to it, declines
// the salvage, clicks a recipe and closes the program. The box and the files beside it are byte for
// byte as they were before the start.
TEST(NotWrittenUntilWhole, TheProgramStartedOnADamagedBoxLeavesItAsItWas)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedWxPrompt prompt;
    panlark::test::CTempDir elsewhere;
    const wxString path = BoxEditedElsewhere(elsewhere, 12000);
    ASSERT_TRUE(panlark::test::OverwriteThreePagesOf(path, "IngredientLines_Recipe"));
    const std::string before = panlark::test::DatabaseDigests(path);

    prompt.answers = {CUserPrompt::Answer::No};
    CLarderonDlg* frame = StartOn(path);
    ASSERT_TRUE(frame);
    CAppContext& app = frame->GetContext();
    ASSERT_EQ(app.RecipeBox().GetDatabasePath(), path) << "it opens: the damage is not met at once";
    ASSERT_TRUE(WaitFor([&] { return !prompt.messages.empty(); }, 120000)) << "the cook is told";
    const wxString told = prompt.messages.front();
    EXPECT_TRUE(told.StartsWith("The recipe box " + path + " is damaged")) << told;
    EXPECT_TRUE(told.Contains("Nothing has been written to it since it was opened")) << told;

    // The cook clicks a recipe of the list.
    frame->SelectView(1);
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    ASSERT_TRUE(WaitFor([&] { return list.RowCount() > 0; }));
    panlark::test::PointAt(frame);
    panlark::test::CSimulatedUser user;
    const wxString title = list.GetRow(0).title;
    ASSERT_TRUE(user.ClickAt(&list, panlark::test::ResultRowPoint(list, 0)));
    EXPECT_TRUE(WaitFor([&] { return app.CurrentRecipe().Title == title; }, 5000)) << "the recipe is shown";
    RunEventLoop(200);
    EXPECT_EQ(prompt.messages.size(), 1u) << "told once";

    frame->Close();
    RunEventLoop(300);
    EXPECT_EQ(panlark::test::DatabaseDigests(path), before);
}

// A box another program changed is listed as it opens, and its title keys are folded only once its
// check has found it whole: the list then follows, a title the other program changed taking its
// place in the order.
TEST(NotWrittenUntilWhole, TheListFollowsTheKeysFoldedOnceTheBoxIsFoundWhole)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedWxPrompt prompt;
    panlark::test::CTempDir elsewhere;
    CLarderonDlg* frame = StartOn(BoxEditedElsewhere(elsewhere, 3000));
    ASSERT_TRUE(frame);
    frame->SelectView(1);
    CDBResultCtrl& list = *frame->GetResultsTabPage()->GetList();
    ASSERT_TRUE(WaitFor([&] { return frame->GetContext().RecipeBox().IsKnownWhole(); }, 120000));
    EXPECT_TRUE(WaitFor([&] { return list.RowCount() == 3000 && list.GetRow(0).title == "Recipe 1"; }, 10000))
        << list.GetRow(0).title;
    EXPECT_EQ(list.GetRow(2999).title, "Renamed elsewhere");
    EXPECT_TRUE(prompt.messages.empty());
    frame->Close();
    RunEventLoop(300);
}

} // namespace not_written_until_whole_ui_test
