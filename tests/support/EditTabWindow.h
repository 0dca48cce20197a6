#pragma once

#include "support/InputWatch.h"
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
#include <functional>

namespace panlark::test
{

// The user double-clicks the picture of the Edit tab's grid row; the Ingredient Details dialog's
// answer runs meanwhile. True once the dialog has been shown and closed. A double click that
// reached the row and opened no dialog fails the test.
inline bool DoubleClickGridRow(CLarderonDlg& frame, int row, CModalDialogAnswers& dialogs)
{
    CTabRecipeMain& page = *frame.GetRecipeEditTab();
    wxWindow* cells = page.GetGrid()->GetGridWindow();
    CSimulatedUser user;
    const size_t shownBefore = dialogs.Shown().size();
    const auto shown = [&] { return dialogs.Shown().size() > shownBefore; };
    const auto pump = [&](const std::function<bool()>& done, int milliseconds)
    {
        wxStopWatch watch;
        while (!done() && watch.Time() < milliseconds)
        {
            PumpEvents(50);
            wxTheApp->ProcessPendingEvents();
        }
        return done();
    };
    // A loop made active but run by hand, with no timer to end it: the dialog runs its own modal
    // loop from inside, which a timed loop would be told to leave meanwhile.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int sent = 0; sent < CSimulatedUser::kSends && !shown(); ++sent)
    {
        // A page loading in the View tab takes the tab away from under the pointer: then the grid,
        // which the click did not reach, is shown again and clicked again.
        if (!page.IsShownOnScreen())
            frame.ShowRecipeTab(CLarderonDlg::TabEdit);
        // Scrolled to first, as the user does.
        page.GetGrid()->MakeCellVisible(row, 0);
        PumpEvents(200);
        if (!user.MoveTo(CSimulatedUser::CellPoint(*page.GetGrid(), row, 0, 6)))
            return false;
        PumpEvents(100);
        CInputWatch watch(cells);
        user.keys.MouseDblClick();
        if (pump([&] { return shown() || watch.Presses() >= 2; }, CSimulatedUser::kArrivalMs) && !shown() &&
            !pump(shown, CSimulatedUser::kArrivalMs))
        {
            ADD_FAILURE() << "the double click reached the grid's row " << row << ", yet no dialog came";
            return false;
        }
        if (shown())
            break;
        const bool tabTaken = !page.IsShownOnScreen();
        if (watch.Presses() > 0 || (watch.PressesTaken() > 0 && !tabTaken))
        {
            ADD_FAILURE() << "a double click on the grid's row " << row << ": " << watch.Presses()
                          << " of 2 button presses reached it; the others went to " << watch.Elsewhere();
            return false;
        }
    }
    if (!shown())
    {
        ADD_FAILURE() << "the display lost the input: a double click on the grid's row " << row << " (sent "
                      << CSimulatedUser::kSends << " times)";
        return false;
    }
    return pump(
        []
        {
            return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                [](wxWindow* window)
                                { return dynamic_cast<CIngredientDlg*>(window) != nullptr; });
        },
        20000);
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
