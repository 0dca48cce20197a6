#include "core/app/CommandIds.h"
#include "core/app/CommandTable.h"
#include "core/boxes/RecipeBoxCommands.h"
#include "core/db/DbTransaction.h"
#include "core/files/FileUtils.h"
#include "core/recipebox/RecipeDB.h"
#include "core/recipebox/SearchIndex.h"
#include "core/settings/ApplicationSettings.h"
#include "support/IndexStepGate.h"
#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include "TestPaths.h"

namespace index_progress_ui_test
{

namespace
{

using panlark::JoinPath;

// Starts the program on the data folder of the home; the window, shown, or null.
CLarderonDlg* Start(const std::function<void(CLarderonDlg&)>& beforeStart = {})
{
    auto* frame = new CLarderonDlg(CLarderonDlg::Build::BehindSplash);
    frame->SetProgramPath(PANLARK_BINARY_DIR "/panlark");
    if (beforeStart)
        beforeStart(*frame);
    if (!frame->OnInitDialog())
        return nullptr;
    panlark::test::PumpEvents(200);
    return frame;
}

void Exit(CLarderonDlg& frame)
{
    wxCommandEvent exit(wxEVT_MENU, panlark::WxIdForCommand(panlark::cmd::Exit));
    frame.ProcessWindowEvent(exit);
    panlark::test::PumpEvents(200);
}

// The status bar's pane of the word index, empty when it shows none.
wxString IndexPane(CLarderonDlg& frame)
{
    wxStatusBar* bar = frame.GetStatusBar();
    return bar && bar->GetFieldsCount() == 3 ? bar->GetStatusText(2) : wxString();
}

TEST(IndexInBackground, TheStatusBarSaysHowFarTheIndexBesideTheWindowHasCome)
{
    panlark::test::CNewUserHome home;
    panlark::test::CScriptedPrompt prompt;
    {
        wxWeakRef<CLarderonDlg> first(Start());
        ASSERT_TRUE(first);
        Exit(*first);
        ASSERT_FALSE(first);
    }
    // Recipes another program imported into the box, left pending.
    const wxString path = JoinPath(
        JoinPath(JoinPath(CApplicationSettings::GetDefaultDataFolder(), "Rbox"), "standard"), "standard.crb");
    {
        CRecipeDB box;
        box.SetDatabasePath(path);
        ASSERT_TRUE(box.Open(box.GetConnectionString()));
        CDbTransaction transaction(box);
        panlark::CBulkIndexing bulk(box);
        ASSERT_EQ(
            box.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                        "INSERT INTO Recipes (RecipeID, Title, Instructions) SELECT 1000 + i, 'Saffron "
                        "bun ' || i, 'Knead and bake.' FROM n"),
            1);
        ASSERT_TRUE(bulk.Finish(false));
        ASSERT_TRUE(transaction.Commit());
        ASSERT_EQ(panlark::PendingRecipes(box), 3000);
    }

    std::unique_ptr<panlark::test::CIndexStepGate> gate;
    wxWeakRef<CLarderonDlg> frame(Start(
        [&gate](CLarderonDlg& window)
        {
            panlark::CSearchIndexer& indexer = window.GetContext().RecipeBox().Indexer();
            indexer.SetStepSize(1000);
            gate = std::make_unique<panlark::test::CIndexStepGate>(
                indexer, [&window] { window.CallAfter(&CLarderonDlg::ShowIndexProgress); });
        }));
    ASSERT_TRUE(frame);
    // The box another program changed is checked before anything of the program's own is written
    // to it: the index is built once the check has found it whole.
    ASSERT_TRUE(
        panlark::test::WaitFor([&] { return frame->GetContext().RecipeBox().IsKnownWhole(); }, 120000));
    // A pane of its own, beside the messages and the recipe count, while the index is built.
    ASSERT_TRUE(gate->WaitForArrivals(1));
    ASSERT_TRUE(panlark::test::WaitFor([&] { return !IndexPane(*frame).empty(); }));
    EXPECT_EQ(IndexPane(*frame), "Indexing recipes for search: 0 of 3,000");
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(0).StartsWith("Recipe Box: " + path));
    ASSERT_TRUE(gate->Next());
    ASSERT_TRUE(panlark::test::WaitFor([&] { return IndexPane(*frame).Contains("1,000 of"); }));
    EXPECT_EQ(IndexPane(*frame), "Indexing recipes for search: 1,000 of 3,000");

    // Once the index is whole, the pane goes.
    gate->Open();
    ASSERT_TRUE(panlark::test::WaitFor([&] { return frame->GetStatusBar()->GetFieldsCount() == 2; }, 120000));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Time");
    EXPECT_EQ(frame->GetContext().RecipeBox().Indexer().GetProgress().indexed, 3000);
    gate.reset();
    Exit(*frame);
    EXPECT_FALSE(frame);
}

} // namespace

} // namespace index_progress_ui_test
