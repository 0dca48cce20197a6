/*
 * Sets up and drives the real main window for tests, on a fresh data folder inside a temporary
 * one. The constructor prepares settings, folder and support database; tests then show the window,
 * send commands and select rows, with events pumped after showing and after each command so that
 * queued work can run.
 */
#include "support/DataFolderWindow.h"

#include "TestPaths.h"
#include "core/boxes/DataFolderSkeleton.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/view/DBResultCtrl.h"
#include "ui/view/ResultsTabPage.h"

namespace panlark::test
{

// Members are built in declaration order, so the test's own settings store is in place before the
// window is made.
CDataFolderWindowTest::CDataFolderWindowTest()
    : store(OpenSettingsFile(temp.File("panlark.conf"))), storeScope(*store), frame(new CLarderonDlg())
{
    CAppContext& context = frame->GetContext();
    const wxString dataFolder = temp.File("My Panlark Recipes");
    wxString error;
    EXPECT_EQ(
        CreateDataFolderIfMissing(dataFolder, FindSkeletonDataFolder(PANLARK_BINARY_DIR "/panlark"), &error),
        EDataFolderSetup::Created)
        << error;
    context.Settings().MyPanlarkRecipes = dataFolder;
    EXPECT_TRUE(context.OpenSupportDatabase());
}

CDataFolderWindowTest::~CDataFolderWindowTest()
{
    // Destroy only queues a top-level window for deletion; pumping events lets it go while the
    // settings store and temporary folder, members destroyed after this body, still exist.
    frame->Destroy();
    PumpEvents(50);
}

void CDataFolderWindowTest::ShowListedByTitle()
{
    frame->SelectRecipesView();
    frame->FinishInitialisation();
    frame->Show();
    frame->Restore();
    frame->SetSize(1200, 800);
    frame->GetResultsTabPage()->ShowAllByTitle();
    PumpEvents(150);
}

void CDataFolderWindowTest::Command(int command)
{
    SendCommand(*frame, command);
    PumpEvents(50);
}

void CDataFolderWindowTest::SelectRows(const std::vector<int>& rows)
{
    CDBResultCtrl* list = frame->GetResultsTabPage()->GetList();
    list->UnselectAll();
    for (int row : rows)
        list->SelectRow(row);
}

} // namespace panlark::test
