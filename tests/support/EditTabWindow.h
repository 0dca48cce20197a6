#pragma once

#include "support/NewUserHome.h"
#include "support/ScriptedPrompt.h"
#include "support/SimulatedUser.h"
#include "support/UiTestHelpers.h"
#include "ui/app/LarderonDlg.h"
#include "ui/edit/IngredientDlg.h"
#include "ui/edit/TabRecipeMain.h"
#include "ui/edit/gxListCtrl.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>

namespace panlark::test
{

// The user double-clicks the picture of the Edit tab's grid row; the Ingredient Details dialog's
// answer runs meanwhile. True once the dialog has been shown and closed.
inline bool DoubleClickGridRow(CLarderonDlg& frame, int row, CModalDialogAnswers& dialogs)
{
    CTabRecipeMain& page = *frame.GetRecipeEditTab();
    wxUIActionSimulator keys;
    const size_t shownBefore = dialogs.Shown().size();
    const auto shown = [&] { return dialogs.Shown().size() > shownBefore; };
    // A loop made active but run by hand, with no timer to end it: the dialog runs its own modal
    // loop from inside, which a timed loop would be told to leave meanwhile.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    // The start-up pages loading in the View tab may take the tab away from under the pointer:
    // then the grid is shown again and clicked again.
    for (int attempt = 0; attempt < 4 && !shown(); ++attempt)
    {
        if (!page.IsShownOnScreen())
            frame.ShowRecipeTab(CLarderonDlg::TabEdit);
        // Scrolled to first, as the user does.
        page.GetGrid()->MakeCellVisible(row, 0);
        PumpEvents(200);
        keys.MouseMove(CSimulatedUser::CellPoint(*page.GetGrid(), row, 0, 6));
        PumpEvents(100);
        keys.MouseDblClick();
        wxStopWatch watch;
        while (!shown() && watch.Time() < 3000)
        {
            PumpEvents(50);
            wxTheApp->ProcessPendingEvents();
        }
    }
    wxStopWatch watch;
    while (shown() && watch.Time() < 20000)
    {
        if (std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                         [](wxWindow* window) { return dynamic_cast<CIngredientDlg*>(window) != nullptr; }))
            return true;
        PumpEvents(50);
        wxTheApp->ProcessPendingEvents();
    }
    return false;
}

// A window test of the recipe editor, in a new user's home with a scripted prompt that fails the
// test on any message nobody expected: the test starts the main window into `frame`, which is
// closed at the end as the user closes it.
class CEditTabWindowTest : public testing::Test, protected CSimulatedUser
{
protected:
    ~CEditTabWindowTest() override
    {
        if (frame)
            frame->Close();
        RunEventLoop(100);
    }

    CRecipeDB& box() const { return frame->GetContext().RecipeBox(); }
    CTabRecipeMain& page() const { return *frame->GetRecipeEditTab(); }
    gxListCtrl& grid() const { return *page().GetGrid(); }

    CNewUserHome home;
    CScriptedPrompt prompt;
    wxWeakRef<CLarderonDlg> frame;
};

} // namespace panlark::test
