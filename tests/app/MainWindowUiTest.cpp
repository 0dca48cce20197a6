/*
 * Opens the main window at a fixed size, fills its shortcut bar with sample content and saves a
 * picture of it. The saved file is the only thing expected; the printed rectangle is information.
 */
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/LarderonDlg.h"
#include "controls/ButtonST.h"
#include "controls/ShortcutBar.h"
#include "controls/TrueColorToolBar.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace
{

CLarderonDlg* OpenMainWindow()
{
    auto* frame = new CLarderonDlg();
    frame->Show();
    frame->Restore();
    frame->SetSize(1200, 800);
    panlark::test::PumpEvents(150);
    return frame;
}

} // namespace

TEST(MainWindow, Screenshot)
{
    CLarderonDlg* frame = OpenMainWindow();
    panlark::ShortcutBarContent content;
    // The sample holds an empty cuisine and one with an apostrophe beside plain names.
    content.cuisines = {"", "Cajun's Own", "Italian", "Mexican", "Thai"};
    content.mainIngredients = {"Beef", "Chicken"};
    content.recipeBoxFiles = {"/tmp/Rbox/Soups/Soups.crb"};
    frame->BuildShortcutBar(content);
    frame->Refresh();
    frame->Update();
    panlark::test::PumpEvents(1500);
    EXPECT_TRUE(panlark::test::SaveScreenshot(frame, PANLARK_BINARY_DIR "/main-window.png"));
    printf("rect %d %d %d %d shown %d\n", frame->GetScreenRect().x, frame->GetScreenRect().y,
           frame->GetScreenRect().width, frame->GetScreenRect().height, frame->IsShownOnScreen());
    // Destroying a frame is deferred to the event loop, so events are pumped once more to let it
    // go.
    frame->Destroy();
    panlark::test::PumpEvents(50);
}
